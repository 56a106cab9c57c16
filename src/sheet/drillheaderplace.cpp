/*
 * Measures text by switching the surface's font in turn to the title's, the name line's and the
 * fields' own, so each measurement depends on the font set just before it. The results give the
 * line's place and how far the content below must move. The caller's font goes back last.
 */
#include "sheet/drillheaderplace.h"

#include "core/drillheader.h"

#include <algorithm>

namespace {
constexpr float FieldsGap = 1.0f / 3; // of the fields' line, before the instruction
} // namespace

DrillHeaderPlace PlaceDrillHeader(SheetSurface &surface,
                                  float s,
                                  const WorksheetSettings &settings,
                                  const HeaderPlaces &header,
                                  const SheetTexts &texts,
                                  int printed)
{
    DrillHeaderPlace place;
    // Returns before the surface's font is touched, so nothing needs restoring here.
    if (!HasDrillHeader(settings))
        return place;
    const QString fontName = surface.FontName;
    const float fontSize = surface.FontSize;

    place.Line = DrillHeaderLine(settings, printed);
    const auto left = static_cast<float>(settings.LeftMargin * double(s));
    const float right = surface.ScaleWidth() - left;
    const float room = right - left;

    // Below whichever of the title and the name line reaches lower.
    surface.FontName = settings.TitleFontName;
    surface.FontSize = header.TitleFontSize;
    // An empty title takes no height, so the name line alone then usually decides Y.
    const float titleBottom = texts.TitleText.isEmpty()
                                      ? header.TitleY
                                      : header.TitleY + surface.MeasuredLineHeight();
    surface.FontName = settings.NameFontName;
    surface.FontSize = header.NameFontSize;
    const float nameBottom = header.NameY + surface.MeasuredLineHeight();
    place.Y = std::max(titleBottom, nameBottom);

    place.FontSize = settings.NameFontSize * s;
    surface.FontSize = place.FontSize;
    float width = surface.MeasuredWidth(place.Line);
    for (int step = 0; step < 8 && width > room && width > 0; ++step) {
        // Text width is only roughly proportional to font size, hence the repeated measuring. With
        // room 400 and width 401 the ratio 0.9975 gives way to 0.995, so each pass makes real
        // progress.
        place.FontSize *= std::min(room / width, 0.995f);
        surface.FontSize = place.FontSize;
        width = surface.MeasuredWidth(place.Line);
    }
    place.X = std::max(right - width, left);
    // A third of a line clear above the instruction, so that the two lines read apart.
    const float below = surface.MeasuredLineHeight() * (1.0f + FieldsGap);
    // With Y 50, a line of 12 and InstructionY 60, below is 16 and Drop 6; an instruction already
    // at 70 stays put.
    place.Drop = std::max(place.Y + below - header.InstructionY, 0.0f);

    surface.FontName = fontName;
    surface.FontSize = fontSize;
    return place;
}
