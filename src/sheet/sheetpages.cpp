#include "sheet/sheetpages.h"

#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetnumber.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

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
