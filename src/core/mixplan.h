#pragma once

#include "core/worksheetsettings.h"

#include <QString>

#include <vector>

// 問題を混ぜる: which kinds a mixed sheet has and how many cells each fills.

// The cells a sheet prints: 横に × 縦に, but never more than the entries a set holds.
int PrintedCells(const WorksheetSettings &settings);

// `cells` shared among `parts` kinds as evenly as they go, the first kinds taking one more.
std::vector<int> EvenSplit(int cells, int parts);

// Why these parts cannot make a mixed sheet of the year with `cells` printed cells (at
// least two different kinds of the year, every one with a cell or more, the cells adding
// up); empty when they can.
QString MixProblem(int grade, const std::vector<MixPart> &parts, int cells);

// The parts a press uses: the stored ones, or, when the grid has changed since they were
// chosen so that their cells no longer add up, the same kinds sharing the cells evenly.
std::vector<MixPart> MixInUse(const WorksheetSettings &settings);

// The title of a mixed sheet: the first kind's label followed by 「など」.
QString MixTitle(int grade, const std::vector<MixPart> &parts);

// Whether any kind of the sheet (the chosen one, or any of a mix) has a column form.
bool SheetHasColumnForm(const WorksheetSettings &settings);

// Stores a mix checked by MixProblem and makes its first kind the chosen one; returns the
// title, or a null string (storing nothing) when the mix is refused. An empty mix goes back
// to the one kind chosen before, and returns its label.
QString StoreMix(WorksheetSettings &settings, const std::vector<MixPart> &parts, bool shuffled);
