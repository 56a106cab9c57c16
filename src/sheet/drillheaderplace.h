#pragma once

#include "core/worksheetsettings.h"
#include "sheet/sheetheader.h"
#include "sheet/sheetsurface.h"

#include <QString>

// Where the drill header's fields go: on a line of their own under the title and the name
// line, ending at the right margin, in the name line's font (smaller, just enough, when the
// margins are too close for them). The instruction line and the grid move down by Drop.
// Without fields the line is empty and nothing moves.
struct DrillHeaderPlace
{
    QString Line;
    float X = 0;
    float Y = 0;
    float FontSize = 0;
    float Drop = 0;
};

// Measures on the surface; leaves its font as it was.
DrillHeaderPlace PlaceDrillHeader(SheetSurface &surface,
                                  float s,
                                  const WorksheetSettings &settings,
                                  const HeaderPlaces &header,
                                  const SheetTexts &texts,
                                  int printed);
