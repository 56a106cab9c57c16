#pragma once

#include "core/sheetoption.h"

#include <QString>

#include <functional>
#include <optional>

struct OptionReading;
struct SheetTexts;
struct WorksheetSettings;

// The option table's rows of the common shapes, and the messages their readers share.

// "--NAME には MIN から MAX までの整数を指定してください…", naming the value given.
QString RangeMessage(const QString &option, int minimum, int maximum, const QString &given);
// A whole number within the range, or nothing.
std::optional<int> NumberWithin(const QString &given, int minimum, int maximum);
// A choice's words as help lists them: "なし（none）、あり（inline）".
QString ChoiceWordsText(const QString &option);
// For a choice of the window's: its Japanese words, then its English ones.
QString ChoiceMessage(const QString &option, const QString &given);

// A flag of every front end, read by `read`.
SheetOption
FlagOption(const QString &name, const QString &help, std::function<QString(OptionReading &)> read);
// A setting of a scroll bar, within the bar's range; `help` takes the range and the start
// value as %1, %2 and %3.
SheetOption BarOption(const QString &name,
                      const QString &valueName,
                      const QString &help,
                      int WorksheetSettings::*field);
// A choice of an option group, stored as its button stores it; `help` takes its words as %1.
SheetOption ChoiceOption(const QString &name,
                         const QString &valueName,
                         const QString &help,
                         bool (*store)(WorksheetSettings &, int));
// One of the sheet's texts, checked as the window's text boxes check it.
SheetOption TextOption(const QString &name, const QString &help, QString SheetTexts::*field);
// Options the command line answers itself, with no sheet.
SheetOption ActionOption(const QString &name, const QString &letter, const QString &help);
