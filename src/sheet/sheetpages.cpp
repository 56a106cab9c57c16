#include "sheet/sheetpages.h"

#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"
#include "sheet/qrsymbol.h"
#include "sheet/sheetnumber.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {
// The QR code's size on paper, and the room it keeps from the paper's edge, in millimetres;
// below the smallest module a phone cannot read it and none is printed.
constexpr float LargestQrSide = 20;
constexpr float QrEdgeRoom = 5;
constexpr float SmallestQrModule = 0.25F;
constexpr int QrQuietModules = 4;

// The QR code of the page's answer page in the foot's free left part: from the top of the
// foot line down into the bottom margin, between left and right. Not drawn where there is
// no room for it at a readable size.
void DrawAnswerLink(
        SheetSurface &surface, float s, const SheetPage &page, float left, float right, float top)
{
    const std::vector<std::vector<bool>> symbol = QrSymbol(page.Link);
    if (symbol.empty())
        return;
    const float bottom = static_cast<float>((page.Settings.PaperHeight - QrEdgeRoom) * s);
    const float side = std::min({LargestQrSide * s, bottom - top, right - left});
    const int modules = int(symbol.size()) + 2 * QrQuietModules;
    const float module = side / float(modules);
    if (module < SmallestQrModule * s)
        return;
    // Each dark run of a row is one line as thick as a module (pen widths are in points).
    constexpr float PointsPerMillimetre = 72.0F / 25.4F;
    const float pen = module * PointsPerMillimetre;
    const float x0 = left + QrQuietModules * module;
    const float y0 = top + QrQuietModules * module;
    surface.ForeColor = 0;
    for (int y = 0; y < int(symbol.size()); ++y) {
        const float middle = y0 + (float(y) + 0.5F) * module;
        for (int x = 0; x < int(symbol.size());) {
            if (!symbol[y][x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < int(symbol.size()) && symbol[y][x])
                ++x;
            surface.DrawLine(
                    x0 + float(start) * module, middle, x0 + float(x) * module, middle, pen);
        }
    }
}
} // namespace

void DrawSheetPage(SheetSurface &surface, float s, const SheetPage &page)
{
    const WorksheetSettings &settings = page.Settings;
    surface.ForeColor = 0;
    DrawSheet(surface, s, settings, *page.Set, page.Texts);
    // The foot line: "No. n" in the bottom right corner, and the answer code to its left (in
    // the corner itself on a sheet without a number), both on the line the grid leaves free.
    surface.FontName = settings.InstructionFontName;
    surface.FontSize = SheetNumberFontSize * s;
    surface.ForeColor = 0;
    const auto left = static_cast<float>(settings.LeftMargin * s);
    float right = static_cast<float>((settings.PaperWidth - settings.LeftMargin) * s);
    const float line = static_cast<float>((settings.PaperHeight - settings.TopMargin) * s)
                       - surface.MeasuredLineHeight();
    const auto put = [&](const QString &text) {
        surface.CurrentX = std::max(left, right - surface.MeasuredWidth(text));
        surface.CurrentY = line;
        surface.PrintItem(text, PrintItemSeparator::NewLine);
        right -= surface.MeasuredWidth(text + FootGap);
    };
    if (page.Number > 0)
        put(SheetNumberText(page.Number));
    if (!page.Code.isEmpty())
        put(page.Code);
    if (!page.Link.isEmpty())
        DrawAnswerLink(surface, s, page, left, right - surface.MeasuredWidth(FootGap), line);
}

bool PaintSheetPages(QPainter &painter,
                     QPagedPaintDevice &device,
                     const QSizeF &areaPixels,
                     const std::vector<SheetPage> &pages,
                     const std::function<bool(int)> &advance)
{
    if (pages.empty())
        return true;
    const WorksheetSettings &paper = pages.front().Settings;
    // One surface for every page, so the fonts are looked up once for the whole document.
    PainterSurface surface = PainterSurface::SpanningArea(painter,
                                                          areaPixels,
                                                          static_cast<float>(paper.PaperWidth),
                                                          static_cast<float>(paper.PaperHeight));
    for (int i = 0; i < int(pages.size()); ++i) {
        if (i > 0 && !device.newPage())
            return false;
        DrawSheetPage(surface, 1, pages[i]);
        if (advance && !advance(i + 1))
            return false;
    }
    return true;
}
