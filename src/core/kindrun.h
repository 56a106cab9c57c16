#pragma once

#include "core/kinds/kindrule.h"
#include "core/problemset.h"
#include "core/randomsource.h"

// Running one kind: the steps a press and the ways of filling a sheet are made of.

// The rule of (year, row), or nullptr when that year has no such row.
KindRule FindKindRule(int grade, int kindIndex);

// Draws one entry: the rule again and again until an attempt is kept.
Attempt GenerateEntry(KindRule rule, RandomSource &source);

// Runs the kind of (year, row) for entries 1 to 200 on the given source, without
// reseeding it: texts and column forms alike, so no form of an earlier kind stays behind.
// Returns false, and writes nothing, when the year has no such row.
bool RunKind(int grade, int kindIndex, RandomSource &source, ProblemSet &set);
