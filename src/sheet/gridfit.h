#pragma once

#include "core/problemset.h"
#include "core/worksheetsettings.h"
#include "sheet/sheetsurface.h"

#include <vector>

// The part of the page the grid and its key may fill, in surface units: from the grid's
// start across to the right margin (as wide as the left one) and down to the bottom margin
// (as tall as the top one), above the sheet number's line.
struct GridArea
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// The sizes a grid is written in, in points on the surface. A grid that fits in the
// problem font keeps it; one that would not is written just as much smaller as it takes,
// down to a last floor for margins that leave no room at all.
struct GridFit
{
    bool InColumns = false;
    // On lines the whole grid's size; in columns that of the gaps, the pitches and the key,
    // which every row of the grid can be written in.
    float Points = 0;
    // In columns, each row's own: as large as its own cells allow, up to the problem font.
    std::vector<float> RowPoints;

    // The smallest size a problem of the grid is written in.
    float Smallest() const;
};

// The one-line grid: as it always is when it fits the area, else smaller. Leaves the
// surface's font size at the fit.
GridFit FitLineGrid(SheetSurface &surface,
                    const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const GridArea &area,
                    float chosenSize,
                    float smallestSize);

// The column grid's pitches in the surface's current font (the fit's Points): the cells
// spread evenly over the area, the key's lines taken off its height first.
float GridColumnPitch(SheetSurface &surface,
                      const WorksheetSettings &settings,
                      const GridArea &area);
float GridRowPitch(SheetSurface &surface, const WorksheetSettings &settings, const GridArea &area);

// The column grid, InColumns false (and nothing else set) when no cell of the grid has a
// column form. Its cells spread evenly over the area; the pitches come from Points.
GridFit FitColumnGrid(SheetSurface &surface,
                      const WorksheetSettings &settings,
                      const ProblemSet &set,
                      const GridArea &area,
                      float chosenSize,
                      float smallestSize);
