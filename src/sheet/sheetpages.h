#pragma once

#include "core/sheetpage.h"

#include <QSizeF>

#include <functional>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class SheetSurface;

// One page as DrawSheet draws it at scale s (1 for paper, PreviewScale for the preview), with
// its foot line: "No. n" when the page has a number, right-aligned LeftMargin in from the
// right edge, its line ending TopMargin up from the bottom edge; the page's answer code on
// the same line, just left of the number (or in its place).
void DrawSheetPage(SheetSurface &surface, float s, const SheetPage &page);

// Paints the pages one after another on the painter's paged device, each as DrawSheetPage
// draws it at s = 1 in an area of areaPixels device pixels that spans PaperWidth ×
// PaperHeight units.
// After each page advance(pages done) is called; when it returns false, painting stops
// there. Returns whether every page was painted.
bool PaintSheetPages(QPainter &painter,
                     QPagedPaintDevice &device,
                     const QSizeF &areaPixels,
                     const std::vector<SheetPage> &pages,
                     const std::function<bool(int)> &advance);
