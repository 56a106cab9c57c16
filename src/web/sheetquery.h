#pragma once

#include "core/fontchoice.h"
#include "core/sheetrequest.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A request's query as it arrived: names and values percent-decoded, still bytes.
using RawQuery = QList<QPair<QByteArray, QByteArray>>;

// A sheet's settings read from a query: the rows of the option table marked for the web,
// each under its own name (year=2&kind=13&across=3).
struct SheetQuery
{
    SheetRequest Request; // Settings, Texts, Sheets, Answers, Seed
    QString Parameter;    // the parameter at fault, when refused
    QString Message;      // what is wrong with it, in the user's words; empty when good

    bool Good() const { return Message.isEmpty(); }
};

// Reads and checks the query: every name and value must be UTF-8 without control
// characters, and the problem font one of `fonts`.
SheetQuery ReadSheetQuery(const RawQuery &query, const QStringList &fonts);
