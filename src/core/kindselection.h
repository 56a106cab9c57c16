#pragma once

#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

// A click on the year buttons 0, 1, 2 ("1年", "2年", "3年"). Sets the year and clears the
// chosen kind and any mix of kinds, so that 問題作成 never makes a kind of another year
// than the one shown. Returns the labels the kind list is refilled with (no row selected).
QStringList SelectGrade(WorksheetSettings &settings, int buttonIndex);

// A row chosen in the kind list. Stores the row (a mixed sheet goes back to one kind) and
// returns its label, which replaces the title text.
QString SelectKind(WorksheetSettings &settings, int row);
