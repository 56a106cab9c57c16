#include "sheet/griddrilldrawing.h"

#include "core/griddrill.h"
#include "core/sheetwords.h"

#include <algorithm>

namespace {
constexpr float ThinPen = 0.4f;    // points: between squares
constexpr float ThickPen = 1.0f;   // the frame, and under the top numbers and beside the left ones
constexpr float TextHeight = 0.7f; // of a square, for a line of the numbers' font
constexpr float TextWidth = 0.85f; // of a square, for the widest text

void centred(SheetSurface &surface, const QString &text, float x, float y, float side)
{
    surface.CurrentX = x + (side - surface.MeasuredWidth(text)) / 2;
    surface.CurrentY = y + (side - surface.MeasuredLineHeight()) / 2;
    surface.PrintItem(text, PrintItemSeparator::SameLine);
}
} // namespace

GridDrillPlaces PlaceGridDrill(SheetSurface &surface,
                               const WorksheetSettings &settings,
                               float left,
                               float top,
                               float width,
                               float height)
{
    GridDrillPlaces p;
    p.Down = GridDown(settings);
    p.Across = GridAcross(settings);
    if (p.Down < 1 || p.Across < 1)
        return p;
    p.Side = std::max(std::min(width / float(p.Across + 1), height / float(p.Down + 1)), 0.0f);
    p.Left = left + std::max(width - p.Side * float(p.Across + 1), 0.0f) / 2;
    p.Top = top;

    // The font grows or shrinks with the squares: its line a share of a square's height, the
    // widest number inside a square's width.
    const QString fontName = surface.FontName;
    const float fontSize = surface.FontSize;
    surface.FontName = settings.ProblemFontName;
    p.FontSize = std::max(settings.ProblemFontSize, 1.0f);
    for (int step = 0; step < 8; ++step) {
        surface.FontSize = p.FontSize;
        const float line = surface.MeasuredLineHeight();
        const float wide = surface.MeasuredWidth(QStringLiteral("188"));
        if (line <= 0 || wide <= 0)
            break;
        const float scale = std::min(TextHeight * p.Side / line, TextWidth * p.Side / wide);
        if (scale > 0.99f && scale < 1.01f)
            break;
        p.FontSize *= scale;
    }
    surface.FontName = fontName;
    surface.FontSize = fontSize;
    return p;
}

void DrawGridDrill(SheetSurface &surface,
                   const WorksheetSettings &settings,
                   const ProblemSet &set,
                   const GridDrillPlaces &p)
{
    const int down = std::min<int>(p.Down, int(set.GridLeft.size()));
    const int across = std::min<int>(p.Across, int(set.GridTop.size()));
    if (down < 1 || across < 1 || p.Side <= 0)
        return;
    const float right = p.Left + p.Side * float(across + 1);
    const float bottom = p.Top + p.Side * float(down + 1);

    surface.ForeColor = 0;
    for (int r = 0; r <= down + 1; ++r) {
        const float y = p.Top + p.Side * float(r);
        const bool thick = r == 0 || r == 1 || r == down + 1;
        surface.DrawLine(p.Left, y, right, y, thick ? ThickPen : ThinPen);
    }
    for (int c = 0; c <= across + 1; ++c) {
        const float x = p.Left + p.Side * float(c);
        const bool thick = c == 0 || c == 1 || c == across + 1;
        surface.DrawLine(x, p.Top, x, bottom, thick ? ThickPen : ThinPen);
    }

    surface.FontName = settings.ProblemFontName;
    surface.FontSize = p.FontSize;
    centred(surface, settings.GridSign, p.Left, p.Top, p.Side);
    for (int c = 0; c < across; ++c)
        centred(surface,
                QString::number(set.GridTop[c]),
                p.Left + p.Side * float(c + 1),
                p.Top,
                p.Side);
    for (int r = 0; r < down; ++r)
        centred(surface,
                QString::number(set.GridLeft[r]),
                p.Left,
                p.Top + p.Side * float(r + 1),
                p.Side);

    if (settings.AnswerMode == Mode::On) {
        surface.ForeColor = settings.AnswerColor;
        for (int r = 0; r < down; ++r) {
            for (int c = 0; c < across; ++c) {
                const int k = r * across + c + 1;
                if (k > ProblemSet::ProblemSetSize)
                    continue;
                centred(surface,
                        set.AnswerTexts[k],
                        p.Left + p.Side * float(c + 1),
                        p.Top + p.Side * float(r + 1),
                        p.Side);
            }
        }
        surface.ForeColor = 0;
    }
    surface.CurrentX = p.Left;
    surface.CurrentY = bottom;
}
