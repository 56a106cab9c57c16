#include "app/sheetprinter.h"

#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"

#include <QPainter>

namespace {
QString failureMessage(const QString &reason)
{
    return QStringLiteral("印刷できませんでした。\n") + reason;
}

// Without any printer Qt offers only PDF output, with no file to write to.
bool noPrinter(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty();
}

// Why QPainter::begin refused the printer, in the user's words.
QString startFailureReason(const QPrinter &printer)
{
    if (noPrinter(printer))
        return QStringLiteral("プリンターが見つかりません。"
                              "「プリンターの設定」でプリンターを確かめてください。");
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("ファイル「%1」に書き込めません。").arg(printer.outputFileName());
    return QStringLiteral("プリンター「%1」で印刷を始められません。").arg(printer.printerName());
}
} // namespace

SheetPrinter::SheetPrinter() = default;

SheetPrinter::~SheetPrinter() = default;

QPrinter &SheetPrinter::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(QStringLiteral("ヌカポル"));
    }
    return *m_printer;
}

bool SheetPrinter::PrintSheet(const WorksheetSettings &settings,
                              const ProblemSet &set,
                              const SheetTexts &texts,
                              Dialogs &dialogs)
{
    QPrinter &target = printer();
    // The origin is the printable area's top-left corner; the page itself clips whatever
    // runs past its edges, and the job never gets a second page.
    target.setFullPage(false);
    // A job begun without a printer leaves the QPrinter stuck as active, and it then
    // refuses the PDF file a later set-up chooses; so that case never begins a job.
    QPainter painter;
    if (noPrinter(target) || !painter.begin(&target)) {
        dialogs.ShowMessage(failureMessage(startFailureReason(target)));
        return false;
    }
    const QSizeF printable = target.pageRect(QPrinter::DevicePixel).size();
    PainterSurface surface = PainterSurface::SpanningArea(painter,
                                                          printable,
                                                          static_cast<float>(settings.PaperWidth),
                                                          static_cast<float>(settings.PaperHeight));
    DrawSheet(surface, 1, settings, set, texts);
    if (!painter.end() || target.printerState() == QPrinter::Error) {
        dialogs.ShowMessage(failureMessage(QStringLiteral("印刷ジョブを送れませんでした。")));
        return false;
    }
    return true;
}
