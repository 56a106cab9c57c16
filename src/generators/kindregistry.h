#pragma once

#include "kindrule.h"
#include "problemset.h"
#include "randomsource.h"

// The rule of (year, row), or nullptr when that year has no such row.
KindRule FindKindRule(int grade, int kindIndex);

// Draws one entry: the rule again and again until an attempt is kept.
Attempt GenerateEntry(KindRule rule, RandomSource &source);

// Runs the kind of (year, row) for entries 1 to 200 on the given source, without
// reseeding it. Returns false, and writes nothing, when the year has no such row.
bool RunKind(int grade, int kindIndex, RandomSource &source, ProblemSet &set);
