#pragma once

#include "core/sheettexts.h"
#include "core/worksheetsettings.h"
#include "sheet/sheetsurface.h"

// Where the title and the name line go, in surface units. The name line keeps its place
// in the right half, ScaleWidth / 2.1 across and a little below the title's top, wherever
// the title ends before it and the line ends on the paper. Otherwise it moves: after the
// title on the same line when it fits there inside the right margin (as wide as the left
// one), else to the line below the title, and then the instruction line and the grid move
// down under it; wherever it goes, it stays whole on the paper. A title wider than the
// margins allow is written smaller, just enough to fit between them; so is a name line
// wider than that.
struct HeaderPlaces
{
    float TitleX = 0;
    float TitleY = 0;
    float TitleFontSize = 0;
    float NameX = 0;
    float NameY = 0;
    float NameFontSize = 0;
    float InstructionY = 0;
    float Drop = 0; // how far the instruction line and the grid moved down
};

// Measures the texts in the settings' fonts on the surface; leaves its font as it was.
HeaderPlaces PlaceHeader(SheetSurface &surface,
                         float s,
                         const WorksheetSettings &settings,
                         const SheetTexts &texts);
