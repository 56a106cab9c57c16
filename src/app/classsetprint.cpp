#include "app/classsetprint.h"

#include "sheet/sheetpages.h"

#include <QPainter>
#include <QPrinter>

namespace {
QString failureMessage(const QString &reason)
{
    return QStringLiteral("印刷できませんでした。\n") + reason;
}
} // namespace

PrintOutcome PrintSheetPages(QPrinter &printer,
                             const std::vector<SheetPage> &pages,
                             const std::function<bool(int)> &advance,
                             Dialogs &dialogs)
{
    if (pages.empty())
        return PrintOutcome::Printed;
    printer.setFullPage(false);
    // Without any printer Qt offers only PDF output with no file; such a job never begins,
    // or the printer would refuse a PDF file chosen later.
    const bool noPrinter
            = printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
    QPainter painter;
    if (noPrinter || !painter.begin(&printer)) {
        dialogs.ShowMessage(failureMessage(
                noPrinter ? QStringLiteral("プリンターが見つかりません。"
                                           "「プリンターの設定」でプリンターを確かめてください。")
                          : QStringLiteral("印刷を始められません。")));
        return PrintOutcome::Failed;
    }
    bool stopped = false;
    const auto counted = [&](int done) {
        stopped = advance && !advance(done);
        return !stopped;
    };
    const QSizeF printable = printer.pageRect(QPrinter::DevicePixel).size();
    const bool painted = PaintSheetPages(painter, printer, printable, pages, counted);
    if (stopped) {
        // Where the print system cannot take a job back (Qt's PDF and CUPS printers), the
        // job ends with the pages drawn so far.
        printer.abort();
        painter.end();
        return PrintOutcome::Cancelled;
    }
    if (!painter.end() || !painted || printer.printerState() == QPrinter::Error) {
        dialogs.ShowMessage(failureMessage(QStringLiteral("印刷ジョブを送れませんでした。")));
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}
