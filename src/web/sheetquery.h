#pragma once

#include "core/commandlineoptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// A request's query as it arrived: names and values percent-decoded, still bytes.
using RawQuery = QList<QPair<QByteArray, QByteArray>>;

// The problem font's size in points: the page offers whole and half points in this range.
struct ProblemFontSizes
{
    static constexpr double Minimum = 6;
    static constexpr double Maximum = 72;
};

// A sheet's settings read from a query: the command line's options under their own names,
// and the problem font (font, font-size), which only the page chooses.
struct SheetQuery
{
    CommandLineRequest Request; // Settings, Texts, Sheets, Answers, Seed
    QString Parameter;          // the parameter at fault, when refused
    QString Message;            // what is wrong with it, in the user's words; empty when good

    bool Good() const { return Message.isEmpty(); }
};

// Reads and checks the query: every name and value must be UTF-8 without control
// characters, and the problem font one of `fonts`.
SheetQuery ReadSheetQuery(const RawQuery &query, const QStringList &fonts);
