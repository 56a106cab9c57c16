#pragma once

#include "core/problemset.h"
#include "core/readablesize.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

// How large the sheet's problems print, measured in the printing fonts as on paper, and,
// where that is below what the year reads well, the largest grid that prints at least
// that: the sheet's own across with fewer rows down, or failing that fewer across too.
// The grids are tried with the set's first problems.
Readability MeasureReadability(const WorksheetSettings &settings,
                               const ProblemSet &set,
                               const SheetTexts &texts);

// The settings with the grid of the readability put in; the same settings when it has none.
WorksheetSettings WithReadableGrid(WorksheetSettings settings, const Readability &readability);
