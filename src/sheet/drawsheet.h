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
// With ColumnsForm on, problems that have a column form are written as columns (see
// ColumnFrame), the cells spread evenly between the margins down to the bottom margin
// (as tall as the top one, above the sheet number's line), in the problem font or, where
// that would not fit, as much smaller as it takes; the answer key stays on lines, in the
// grid's font.
void DrawSheet(SheetSurface &surface,
               float s,
               const WorksheetSettings &settings,
               const ProblemSet &set,
               const SheetTexts &texts);
