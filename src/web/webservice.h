#pragma once

#include "web/drawpool.h"
#include "web/webreply.h"

#include <QStringList>

#include <functional>

// The web edition's pages and sheets: every route, with its checks and limits, independent
// of the HTTP server that carries it. It keeps nothing between requests; answer and handle
// may be called from many threads at once.
class WebService
{
public:
    // The longest path and query taken, in bytes; settings need far fewer.
    static constexpr qsizetype MaximumTargetBytes = 4096;
    // What a refused client is told to wait before asking again, in seconds.
    static constexpr int RetryAfterSeconds = 2;

    // fonts: the problem fonts offered; pool: the threads that draw.
    WebService(QStringList fonts, DrawPool &pool);

    // The server's public address: sheets carry a QR code of their answer page under it.
    void setAnswerAddress(const QString &address) { m_answerAddress = address; }

    using Done = std::function<void(WebReply)>;
    // Answers the request by calling `done` once: at once on this thread for a page, a
    // refusal or a busy pool, or later from a drawing thread once a sheet is drawn. The
    // calling thread never waits for a drawing.
    void answer(const WebRequest &request, Done done) const;
    // The same answer, waited for.
    WebReply handle(const WebRequest &request) const;

    // The headers every reply carries, refusals and the server's own errors too.
    static QList<QPair<QByteArray, QByteArray>> commonHeaders();
    // The reply to a client asked to come back later: the queue is full.
    static WebReply busy();

private:
    void sheet(const WebRequest &request, bool classSet, bool image, Done &done) const;
    // /api/readability: the note to the teacher for the sheet of the query, as JSON: its text
    // ("note", empty when the sheet reads well) and the grid that would read well
    // ("across", "down") when there is one.
    void readability(const WebRequest &request, Done &done) const;

    QStringList m_fonts;
    DrawPool &m_pool;
    QString m_answerAddress;
    QByteArray m_page;
    QByteArray m_script;
    QByteArray m_style;
    QByteArray m_icon;
    QByteArray m_kinds;
    QByteArray m_options;
};
