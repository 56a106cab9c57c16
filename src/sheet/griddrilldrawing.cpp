#include "sheet/griddrilldrawing.h"

#include "core/griddrill.h"
#include "core/sheetwords.h"

#include <algorithm>

namespace {
constexpr float ThinPen = 0.4f;     // points: between squares
constexpr float ThickPen = 1.0f;    // the frame, and under the top numbers and beside the left ones
constexpr float KeyThickPen = 0.6f; // the key's: it is smaller, yet prints
constexpr float KeyThinPen = 0.3f;
constexpr float TextHeight = 0.7f; // of a square, for a line of the numbers' font
constexpr float TextWidth = 0.85f; // of a square, for the widest text

void centred(SheetSurface &surface, const QString &text, float x, float y, float side)
{
    surface.CurrentX = x + (side - surface.MeasuredWidth(text)) / 2;
    surface.CurrentY = y + (side - surface.MeasuredLineHeight()) / 2;
    surface.PrintItem(text, PrintItemSeparator::SameLine);
}

// The problem font's size that fills a square of this side: its line a share of the
// square's height, the widest number inside its width.
float fontFor(SheetSurface &surface, const WorksheetSettings &settings, float side)
{
    const QString fontName = surface.FontName;
    const float fontSize = surface.FontSize;
    surface.FontName = settings.ProblemFontName;
    float size = std::max(settings.ProblemFontSize, 1.0f);
    for (int step = 0; step < 8; ++step) {
        surface.FontSize = size;
        const float line = surface.MeasuredLineHeight();
        const float wide = surface.MeasuredWidth(QStringLiteral("188"));
        if (line <= 0 || wide <= 0)
            break;
        const float scale = std::min(TextHeight * side / line, TextWidth * side / wide);
        if (scale > 0.99f && scale < 1.01f)
            break;
        size *= scale;
    }
    surface.FontName = fontName;
    surface.FontSize = fontSize;
    return size;
}

// One grid: its lines, the sign and the side numbers in black, and the squares' answers in
// `answerColor` when `answers` is on.
void drawGrid(SheetSurface &surface,
              const WorksheetSettings &settings,
              const ProblemSet &set,
              const GridDrillSquares &g,
              int down,
              int across,
              bool answers,
              quint32 answerColor,
              float thickPen,
              float thinPen)
{
    const float right = g.Left + g.Side * float(across + 1);
    const float bottom = g.Top + g.Side * float(down + 1);
    surface.ForeColor = 0;
    for (int r = 0; r <= down + 1; ++r) {
        const float y = g.Top + g.Side * float(r);
        const bool thick = r == 0 || r == 1 || r == down + 1;
        surface.DrawLine(g.Left, y, right, y, thick ? thickPen : thinPen);
    }
    for (int c = 0; c <= across + 1; ++c) {
        const float x = g.Left + g.Side * float(c);
        const bool thick = c == 0 || c == 1 || c == across + 1;
        surface.DrawLine(x, g.Top, x, bottom, thick ? thickPen : thinPen);
    }

    surface.FontName = settings.ProblemFontName;
    surface.FontSize = g.FontSize;
    centred(surface, settings.GridSign, g.Left, g.Top, g.Side);
    for (int c = 0; c < across; ++c)
        centred(surface,
                QString::number(set.GridTop[c]),
                g.Left + g.Side * float(c + 1),
                g.Top,
                g.Side);
    for (int r = 0; r < down; ++r)
        centred(surface,
                QString::number(set.GridLeft[r]),
                g.Left,
                g.Top + g.Side * float(r + 1),
                g.Side);

    if (answers) {
        surface.ForeColor = answerColor;
        for (int r = 0; r < down; ++r) {
            for (int c = 0; c < across; ++c) {
                const int k = r * across + c + 1;
                if (k > ProblemSet::ProblemSetSize)
                    continue;
                centred(surface,
                        set.AnswerTexts[k],
                        g.Left + g.Side * float(c + 1),
                        g.Top + g.Side * float(r + 1),
                        g.Side);
            }
        }
        surface.ForeColor = 0;
    }
    surface.CurrentX = g.Left;
    surface.CurrentY = bottom;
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
    const bool key = settings.AnswerMode == Mode::Below;
    const float down = float(p.Down + 1);
    const float across = float(p.Across + 1);
    // Down the page: the grid, the drop, the key; all in the pupil's squares.
    const float tall = key ? down * (1 + GridKeyShare) + GridKeyDrop : down;
    GridDrillSquares &g = p.Grid;
    g.Side = std::max(std::min(width / across, height / tall), 0.0f);
    g.Left = left + std::max(width - g.Side * across, 0.0f) / 2;
    g.Top = top;
    g.FontSize = fontFor(surface, settings, g.Side);
    if (key) {
        GridDrillSquares k;
        k.Side = g.Side * GridKeyShare;
        k.Left = left + std::max(width - k.Side * across, 0.0f) / 2;
        k.Top = g.Top + g.Side * (down + GridKeyDrop);
        k.FontSize = fontFor(surface, settings, k.Side);
        p.Key = k;
    }
    return p;
}

void DrawGridDrill(SheetSurface &surface,
                   const WorksheetSettings &settings,
                   const ProblemSet &set,
                   const GridDrillPlaces &p)
{
    const int down = std::min<int>(p.Down, int(set.GridLeft.size()));
    const int across = std::min<int>(p.Across, int(set.GridTop.size()));
    if (down < 1 || across < 1 || p.Grid.Side <= 0)
        return;
    drawGrid(surface,
             settings,
             set,
             p.Grid,
             down,
             across,
             settings.AnswerMode == Mode::On,
             settings.AnswerColor,
             ThickPen,
             ThinPen);
    // The key is the teacher's, in black as the kinds' key is.
    if (p.Key)
        drawGrid(surface, settings, set, *p.Key, down, across, true, 0, KeyThickPen, KeyThinPen);
}
