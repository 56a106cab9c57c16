#pragma once

#include "core/problemset.h"
#include "core/worksheetsettings.h"
#include "sheet/sheetsurface.h"

// The squares of a 百ます grid, in surface units: the corner square holds the sign, the
// top row and the left column the numbers, the rest the pupil's answers.
struct GridDrillPlaces
{
    float Left = 0;
    float Top = 0;
    float Side = 0;     // one square
    float FontSize = 0; // the numbers', in the problem font
    int Down = 0;
    int Across = 0;
};

// As large as the area allows, squares of equal sides, centred across it from its top.
GridDrillPlaces PlaceGridDrill(SheetSurface &surface,
                               const WorksheetSettings &settings,
                               float left,
                               float top,
                               float width,
                               float height);

// Draws the grid, its numbers and, with the answers on (an answer page), every square's
// answer in the answer colour. Leaves the current position under the grid.
void DrawGridDrill(SheetSurface &surface,
                   const WorksheetSettings &settings,
                   const ProblemSet &set,
                   const GridDrillPlaces &places);
