#pragma once

#include "core/dialogs.h"
#include "core/kinds/kindrule.h"
#include "core/problemset.h"
#include "core/randomsource.h"
#include "core/worksheetsettings.h"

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

// The rule of (year, row), or nullptr when that year has no such row.
KindRule FindKindRule(int grade, int kindIndex);

// Draws one entry: the rule again and again until an attempt is kept.
Attempt GenerateEntry(KindRule rule, RandomSource &source);

// Runs the kind of (year, row) for entries 1 to 200 on the given source, without
// reseeding it: texts and column forms alike, so no form of an earlier kind stays behind.
// Returns false, and writes nothing, when the year has no such row.
bool RunKind(int grade, int kindIndex, RandomSource &source, ProblemSet &set);
