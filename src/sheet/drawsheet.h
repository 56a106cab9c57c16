#pragma once

#include "core/problemset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"
#include "sheet/sheetsurface.h"

// The preview draws at half size.
inline constexpr float PreviewScale = 0.5f;

// ① for cell 1 up to ⑳ for cell 20; an empty text for any other cell.
QString NumberMark(int cell);

// Composes one sheet on the surface: title, name line, instruction, the grid of problems
// with optional numbers and answers, and the answer key. Positions and font sizes are
// multiplied by s (1 for the printer, PreviewScale for the preview). Cells past the
// problem set's 200 entries are drawn like entries never generated: nothing, no blanks.
// Every problem stays between the margins (the right one as wide as the left, the bottom
// one as tall as the top, above the sheet number's line): a grid that fits in the problem
// font is written as it always is, one that would not is written just as much smaller as
// it takes. With ColumnsForm on, problems that have a column form are written as columns
// (see ColumnFrame), the cells spread evenly over that part of the page, each row in the
// size its own kind of cells allows; the answer key stays on lines, in the grid's font.
// The smallest size, in printed points (whatever s), that DrawSheet writes a problem of
// the sheet in on this surface: the problem font, or less where the grid must shrink (on a
// 百ます sheet, that of the numbers of the pupil's grid).
// Leaves the surface as it was.
float SheetProblemPoints(SheetSurface &surface,
                         float s,
                         const WorksheetSettings &settings,
                         const ProblemSet &set,
                         const SheetTexts &texts);

void DrawSheet(SheetSurface &surface,
               float s,
               const WorksheetSettings &settings,
               const ProblemSet &set,
               const SheetTexts &texts);
