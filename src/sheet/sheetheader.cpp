#include "sheet/sheetheader.h"

#include <algorithm>

namespace {
// The width of the text in the font, at most `room`: the size it is written in.
float sizeToFit(SheetSurface &surface, const QString &text, float size, float room)
{
    surface.FontSize = size;
    const float width = surface.MeasuredWidth(text);
    if (width <= room || width <= 0 || room <= 0)
        return size;
    // Widths grow with the size almost in proportion; a few steps settle the rest.
    for (int step = 0; step < 8; ++step) {
        size *= std::min(room / surface.MeasuredWidth(text), 0.995f);
        surface.FontSize = size;
        if (surface.MeasuredWidth(text) <= room)
            break;
    }
    return size;
}
} // namespace

HeaderPlaces PlaceHeader(SheetSurface &surface,
                         float s,
                         const WorksheetSettings &settings,
                         const SheetTexts &texts)
{
    const QString fontName = surface.FontName;
    const float fontSize = surface.FontSize;

    HeaderPlaces p;
    // Lengths are worked out in double and stored as float, the surface's own precision.
    const auto left = static_cast<float>(settings.LeftMargin * double(s));
    const float right = surface.ScaleWidth() - left;
    const float room = right - left;
    p.TitleX = left;
    p.TitleY = static_cast<float>(settings.TopMargin * double(s));
    p.NameX = static_cast<float>(surface.ScaleWidth() / 2.1);
    p.NameY = static_cast<float>((settings.TopMargin + 0.3 * settings.TitleFontSize) * s);
    p.InstructionY
            = static_cast<float>((settings.TopMargin + 0.3 * settings.TitleFontSize + 6) * s);

    surface.FontName = settings.TitleFontName;
    p.TitleFontSize = sizeToFit(surface, texts.TitleText, settings.TitleFontSize * s, room);
    const float titleEnd = left + surface.MeasuredWidth(texts.TitleText);
    const float titleBottom = p.TitleY + surface.MeasuredLineHeight();

    // Margins wider than half the paper leave no room between them: the name line then
    // only has to stay on the paper.
    const float paper = surface.ScaleWidth();
    surface.FontName = settings.NameFontName;
    p.NameFontSize = sizeToFit(
            surface, texts.NameText, settings.NameFontSize * s, room > 0 ? room : paper);
    const float nameWidth = surface.MeasuredWidth(texts.NameText);
    const float blank = surface.MeasuredWidth(QStringLiteral("　"));

    if (titleEnd > p.NameX || p.NameX + nameWidth > paper) {
        const float after = std::min(std::max(p.NameX, titleEnd + blank), right - nameWidth);
        if (after >= titleEnd + blank) {
            p.NameX = after;
        } else {
            // Under the title, and the instruction line under the name line.
            p.NameX = std::max(std::min(p.NameX, right - nameWidth), left);
            p.NameY = std::max(p.NameY, titleBottom);
            p.Drop = std::max(p.NameY + surface.MeasuredLineHeight() - p.InstructionY, 0.0f);
            p.InstructionY += p.Drop;
        }
        // Whole on the paper, its 「）」 too, wherever the margins put it.
        p.NameX = std::max(std::min(p.NameX, paper - nameWidth), 0.0f);
    }

    surface.FontName = fontName;
    surface.FontSize = fontSize;
    return p;
}
