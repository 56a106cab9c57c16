#pragma once

#include "web/drawgate.h"
#include "web/webreply.h"

#include <QStringList>

// The web edition's pages and sheets: every route, with its checks and limits, independent
// of the HTTP server that carries it. It keeps nothing between requests; Handle may be
// called from many threads at once.
class WebService
{
public:
    // The longest path and query taken, in bytes; settings need far fewer.
    static constexpr qsizetype MaximumTargetBytes = 4096;
    // A class set gives its turn at the gate back after each piece of this many pages.
    static constexpr int SetPiecePages = 4;
    // What a refused client is told to wait before asking again, in seconds.
    static constexpr int RetryAfterSeconds = 2;

    // fonts: the problem fonts offered; gate: where drawings wait for their turn.
    WebService(QStringList fonts, DrawGate &gate);

    WebReply Handle(const WebRequest &request) const;

    // The headers every reply carries, refusals and the server's own errors too.
    static QList<QPair<QByteArray, QByteArray>> CommonHeaders();

private:
    WebReply sheet(const WebRequest &request, bool classSet, bool image) const;

    QStringList m_fonts;
    DrawGate &m_gate;
    QByteArray m_page;
    QByteArray m_script;
    QByteArray m_style;
    QByteArray m_kinds;
    QByteArray m_options;
};
