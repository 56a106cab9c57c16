#include "app/sheetprinter.h"

#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>

#include <algorithm>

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

// Whether the printer can take a page of that size: a file takes any, a system printer
// only the sizes its driver lists (CUPS would otherwise accept it as a custom size).
bool offersPageSize(const QPrinter &printer, const QPageSize &size)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return true;
    const QList<QPageSize> sizes = QPrinterInfo(printer).supportedPageSizes();
    return sizes.isEmpty() || std::any_of(sizes.begin(), sizes.end(), [&](const QPageSize &s) {
               return s.id() == size.id() || s.isEquivalentTo(size);
           });
}
} // namespace

SheetPrinter::SheetPrinter() = default;

SheetPrinter::~SheetPrinter() = default;

QPrinter &SheetPrinter::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(QStringLiteral("ヌカポル"));
        applyPaper();
    }
    return *m_printer;
}

void SheetPrinter::setPaper(int widthMm, int heightMm)
{
    m_paper = QSizeF(widthMm, heightMm);
    applyPaper();
}

void SheetPrinter::applyPaper()
{
    if (!m_printer || m_paper.isEmpty())
        return;
    const bool landscape = m_paper.width() > m_paper.height();
    // Sizes are named upright; 182 × 257 mm is JIS B5, not ISO B5.
    const QPageSize size(landscape ? m_paper.transposed() : m_paper, QPageSize::Millimeter);
    if (offersPageSize(*m_printer, size))
        m_printer->setPageSize(size);
    // Turned even on a printer's own size: a 横 sheet then loses less to the scaling.
    m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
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
