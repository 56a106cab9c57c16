#pragma once

#include "web/sheetquery.h"

#include <QByteArray>
#include <QList>
#include <QPair>

// A request as the server hands it over: method, path and query, already split.
struct WebRequest
{
    QByteArray Method;
    QByteArray Path;
    RawQuery Query;
    qsizetype TargetSize = 0; // bytes of the path and query as sent
    QByteArray IfNoneMatch;   // the tags of the copies the client keeps, if any
};

// What goes back: status, body and the headers of this reply alone (the server adds those
// every reply carries).
struct WebReply
{
    int Status = 200;
    QByteArray ContentType;
    QByteArray Body;
    QList<QPair<QByteArray, QByteArray>> Headers;
};
