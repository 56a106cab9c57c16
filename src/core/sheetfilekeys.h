#pragma once

#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The keys of a sheet file and how each is written and checked, with the ranges and
// choices of the window's own controls.

// One setting of WorksheetSettings in the file: its key, its name in messages, how it is
// written and how it is read back. Read stores the value, or says what is wrong with it.
struct SheetFileSetting
{
    const char *Key;
    QString Caption;
    std::function<QJsonValue(const WorksheetSettings &)> Write;
    std::function<QString(const QJsonValue &, WorksheetSettings &)> Read;
};

// The settings the file keeps under "settings", one row each. The year and the kind have
// keys of their own; the paper's height and width come with its name.
const std::vector<SheetFileSetting> &SheetFileSettings();

// One of the sheet's three texts, under its key at the top of the file.
struct SheetFileText
{
    const char *Key;
    QString Caption;
    QString SheetTexts::*Field;
};

const std::vector<SheetFileText> &SheetFileTexts();

// A value of the file as a message quotes it: a text cut short, a number in full.
QString ShownValue(const QJsonValue &value);

// A whole number in the range, or nothing.
std::optional<int> JsonWholeNumber(const QJsonValue &value, int minimum, int maximum);
