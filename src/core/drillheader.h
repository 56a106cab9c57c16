#pragma once

#include "core/problemset.h"
#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

#include <vector>

// The fields a drill sheet carries beside its title and name line: the date, the class and
// the pupil's number, the score out of the problems printed, and the time taken.
struct DrillHeaderField
{
    const char *Word; // the command line's and the web's word: date, class, score, time
    QString Caption;  // the window's and the sheet file's name for it
    bool WorksheetSettings::*Flag;
};

// In the order they are printed, left to right.
const std::vector<DrillHeaderField> &DrillHeaderFields();

// Whether any field is on: with none, the sheet is laid out as it always was.
bool HasDrillHeader(const WorksheetSettings &settings);

// The problems a sheet of these settings prints: the squares of a 百ます grid, or the
// cells of the grid that hold a problem (a mixed sheet's too).
int PrintedProblemCount(const WorksheetSettings &settings, const ProblemSet &set);

// The fields that are on, as printed, in order; the score as "　／n".
QStringList DrillHeaderTexts(const WorksheetSettings &settings, int printed);

// The line they are printed as: the fields with two full-width blanks between them.
QString DrillHeaderLine(const WorksheetSettings &settings, int printed);

// The words that are on, joined with commas ("date,score"), or "none".
QString DrillHeaderWords(const WorksheetSettings &settings);

// Sets the fields from a list of words joined with commas ("none" or empty for none);
// returns why it cannot, the settings untouched, or an empty text.
QString StoreDrillHeaderWords(WorksheetSettings &settings, const QString &words);
