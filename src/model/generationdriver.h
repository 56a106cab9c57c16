#pragma once

#include "dialogs.h"
#include "problemset.h"
#include "randomsource.h"
#include "worksheetsettings.h"

#include <QString>

// The message shown when 問題作成 is pressed before a kind is chosen.
QString NoKindChosenMessage();

// 問題作成: reseeds the source once and fills entries 1 to 200 with the chosen kind.
// With no kind chosen it only shows a message; when the year has no kind at KindIndex
// it does nothing at all. Returns whether the set was written.
bool GenerateProblemSet(const WorksheetSettings &settings,
                        ProblemSet &set,
                        RandomSource &source,
                        Dialogs &dialogs);
