#include "sheet/sheetpdf.h"

#include "core/filefailure.h"
#include "core/programinfo.h"
#include "core/wholefile.h"
#include "sheet/sheetpages.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {
constexpr qreal MillimetresPerInch = 25.4;
} // namespace

QPageLayout SheetPageLayout(const WorksheetSettings &settings)
{
    const int shortSide = std::min(settings.PaperWidth, settings.PaperHeight);
    const int longSide = std::max(settings.PaperWidth, settings.PaperHeight);
    // Qt matches these millimetres to its own JIS B5, JIS B6 and A4 (B5 alone would be ISO).
    const QPageSize size(QSizeF(shortSide, longSide), QPageSize::Millimeter);
    const QPageLayout::Orientation orientation = settings.PaperWidth > settings.PaperHeight
                                                         ? QPageLayout::Landscape
                                                         : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool WriteSheetPdf(QIODevice &device,
                   const QString &title,
                   const std::vector<SheetPage> &pages,
                   const std::function<bool(int)> &advance)
{
    if (pages.empty())
        return false;
    const WorksheetSettings &paper = pages.front().Settings;
    QPdfWriter writer(&device);
    writer.setTitle(title);
    writer.setCreator(ProgramName());
    if (!writer.setPageLayout(SheetPageLayout(paper)))
        return false;

    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The page is the paper itself, so a unit is exactly a millimetre.
    const qreal perMm = writer.resolution() / MillimetresPerInch;
    const QSizeF area(paper.PaperWidth * perMm, paper.PaperHeight * perMm);
    const bool painted = PaintSheetPages(painter, writer, area, pages, advance);
    return painter.end() && painted;
}

Outcome SaveSheetPdf(const QString &path,
                     const QString &title,
                     const std::vector<SheetPage> &pages,
                     const std::function<bool(int)> &advance)
{
    WholeFile file(path);
    if (const Outcome opened = file.open(); !opened.done())
        return opened;

    // The PDF writer does not look at what its device wrote, so the document is made in
    // memory and written in one piece whose every byte is checked.
    QBuffer document;
    document.open(QIODevice::WriteOnly);
    bool stopped = false;
    const auto counted = [&](int done) {
        stopped = advance && !advance(done);
        return !stopped;
    };
    const bool written = WriteSheetPdf(document, title, pages, counted);
    if (stopped)
        return Outcome::cancelled();
    if (!written)
        return Outcome::failed(
                FileFailureMessage(path, QStringLiteral("PDF を作れませんでした。")));
    return file.commit(document.data());
}
