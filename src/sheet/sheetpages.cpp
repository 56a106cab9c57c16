/*
 * Paints a run of sheets on one paged device through a single surface that keeps its font and
 * colour from page to page. For each page the order is new page, sheet, number mark, then the
 * progress callback, and a failed new page or a refusal from the callback ends the run.
 */
#include "sheet/sheetpages.h"

#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetnumber.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace {
// The painter surface with its metrics in reach, for placing the number mark.
class PageSurface : public PainterSurface
{
public:
    // The copy draws on the same painter, which must outlive it.
    explicit PageSurface(const PainterSurface &surface)
        : PainterSurface(surface)
    {}

    using PainterSurface::LineHeight;
    using PainterSurface::TextWidth;
};

void drawNumber(PageSurface &surface, const WorksheetSettings &settings, int number)
{
    const QString mark = SheetNumberText(number);
    surface.FontName = settings.InstructionFontName;
    surface.FontSize = SheetNumberFontSize;
    surface.ForeColor = 0;
    // The font must be set before this measurement. With paper 182 wide, a left margin of 10 and a
    // mark 12 wide, the mark starts at 160.
    surface.CurrentX = static_cast<float>(settings.PaperWidth - settings.LeftMargin)
                       - surface.TextWidth(mark);
    surface.CurrentY
            = static_cast<float>(settings.PaperHeight - settings.TopMargin) - surface.LineHeight();
    surface.PrintItem(mark, PrintItemSeparator::NewLine);
}
} // namespace

bool PaintSheetPages(QPainter &painter,
                     QPagedPaintDevice &device,
                     const QSizeF &areaPixels,
                     const std::vector<SheetPage> &pages,
                     const std::function<bool(int)> &advance)
{
    // No pages counts as success, and front() below needs at least one.
    if (pages.empty())
        return true;
    const WorksheetSettings &paper = pages.front().Settings;
    // One surface for every page, so the fonts are looked up once for the whole document.
    PageSurface surface(PainterSurface::SpanningArea(painter,
                                                     areaPixels,
                                                     static_cast<float>(paper.PaperWidth),
                                                     static_cast<float>(paper.PaperHeight)));
    for (int i = 0; i < int(pages.size()); ++i) {
        // The painter already stands on the first page, so a new one is started only between
        // sheets.
        if (i > 0 && !device.newPage())
            return false;
        const SheetPage &page = pages[i];
        surface.ForeColor = 0;
        // Set is dereferenced unchecked, so each page must carry a problem set.
        DrawSheet(surface, 1, page.Settings, *page.Set, page.Texts);
        if (page.Number > 0)
            drawNumber(surface, page.Settings, page.Number);
        if (advance && !advance(i + 1))
            return false;
    }
    return true;
}
