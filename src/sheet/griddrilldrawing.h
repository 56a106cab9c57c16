#pragma once

#include "core/problemset.h"
#include "core/worksheetsettings.h"
#include "sheet/sheetsurface.h"

#include <optional>

// One drawing of a 百ます grid, in surface units: the corner square holds the sign, the top
// row and the left column the numbers, the rest the answers (or the pupil's empty squares).
struct GridDrillSquares
{
    float Left = 0;
    float Top = 0;
    float Side = 0;     // one square
    float FontSize = 0; // the numbers', in the problem font
};

// Where a 百ます sheet's grids go: the pupil's and, with the answers "下につける", a smaller
// copy under it that holds every square's answer, for the teacher.
struct GridDrillPlaces
{
    GridDrillSquares Grid;
    std::optional<GridDrillSquares> Key;
    int Down = 0;
    int Across = 0;
};

// The key's squares are this share of the pupil's, and it starts this many of the pupil's
// squares under the grid.
inline constexpr float GridKeyShare = 0.4f;
inline constexpr float GridKeyDrop = 0.5f;

// The pupil's squares of equal sides, as large as the area allows with the key (if any)
// under them; both centred across the area, the grid from its top.
GridDrillPlaces PlaceGridDrill(SheetSurface &surface,
                               const WorksheetSettings &settings,
                               float left,
                               float top,
                               float width,
                               float height);

// Draws the grid, its numbers and, with the answers on (an answer page), every square's
// answer in the answer colour; then the key, if placed, with its answers in black. Leaves the
// current position under the last of them.
void DrawGridDrill(SheetSurface &surface,
                   const WorksheetSettings &settings,
                   const ProblemSet &set,
                   const GridDrillPlaces &places);
