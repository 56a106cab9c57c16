#include "app/sheetprinter.h"

#include "app/printerchoice.h"
#include "app/printfile.h"
#include "app/temporaryprint.h"
#include "sheet/sheetpages.h"

#include <QCursor>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <algorithm>

namespace {
// The title of the program's print jobs, as the queue lists them.
const QString JobTitle = QStringLiteral("ヌカポル");

QString failureMessage(const QString &reason)
{
    return QStringLiteral("印刷できませんでした。\n") + reason;
}

QString notFound(const QString &printerName)
{
    if (printerName.isEmpty())
        return QStringLiteral("プリンターが見つかりません。"
                              "「プリンターの設定」でプリンターを確かめてください。");
    return QStringLiteral("プリンター「%1」が見つかりません。"
                          "「プリンターの設定」でプリンターを確かめてください。")
            .arg(printerName);
}

// The print system cannot be asked: named after the printer when one was chosen.
QString unreachable(const QString &printerName)
{
    const QString which = printerName.isEmpty()
                                  ? QStringLiteral("プリンター")
                                  : QStringLiteral("プリンター「%1」").arg(printerName);
    return QStringLiteral("印刷システム（CUPS）に接続できないため、%1が見つかりません。"
                          "印刷システムが動いているか確かめてください。")
            .arg(which);
}

QString silent(const QString &printerName)
{
    const QString why = printerName.isEmpty()
                                ? QStringLiteral("印刷システム（CUPS）が応答しません。")
                                : QStringLiteral("印刷システム（CUPS）が応答しないため、"
                                                 "プリンター「%1」に印刷できません。")
                                          .arg(printerName);
    return why + QStringLiteral("しばらくしてから、もう一度お試しください。");
}

// Why a job must not be sent, empty when it may.
QString queueProblem(const PrinterStatus &status)
{
    switch (status.answer) {
    case PrintAnswer::Unreachable:
        return unreachable(status.name);
    case PrintAnswer::Silent:
        return silent(status.name);
    case PrintAnswer::Given:
        break;
    }
    if (!status.found)
        return notFound(status.name);
    if (!status.accepting)
        return QStringLiteral("プリンター「%1」は今、印刷を受け付けていません。").arg(status.name);
    return {};
}

#ifndef Q_OS_WIN // on Windows the spooler takes the job from Qt, which reports its refusal
// Why the job was not taken, empty when it was. Only what the print system said counts:
// a refusal, or the job listed as cancelled or aborted; a job it no longer lists (a
// finished job leaves its history) or does not answer about was taken in whole.
QString jobProblem(const QString &printerName, const JobReceipt &receipt, const JobStatus &after)
{
    if (receipt.answer == PrintAnswer::Silent)
        return silent(printerName);
    if (receipt.answer == PrintAnswer::Unreachable)
        return unreachable(printerName);
    const QString notTaken
            = QStringLiteral("プリンター「%1」に送った印刷ジョブが受け付けられませんでした。")
                      .arg(printerName);
    if (receipt.job == 0)
        return notTaken
               + (receipt.refusal.isEmpty()
                          ? QString()
                          : QStringLiteral("\n印刷システムの答え: %1").arg(receipt.refusal));
    if (JobDropped(after))
        return notTaken + QStringLiteral("印刷システムがジョブを取り消しました。");
    return {};
}
#endif

// Tells a failure and hands it on.
Outcome told(const QString &message, Dialogs &dialogs)
{
    dialogs.showMessage(message);
    return Outcome::failed(message);
}

// Several sheets as one job, each page as a single sheet prints. advance(pages done) after
// each page may stop the job; where the print system cannot take a job back (Qt's PDF
// output and CUPS), it then ends with the pages drawn so far.
Outcome::Result drawPagesJob(QPrinter &target,
                             const std::vector<SheetPage> &pages,
                             const std::function<bool(int)> &advance)
{
    target.setFullPage(false);
    QPainter painter;
    if (!painter.begin(&target))
        return Outcome::Failed;
    bool stopped = false;
    const auto counted = [&](int done) {
        stopped = advance && !advance(done);
        return !stopped;
    };
    const QSizeF printable = target.pageRect(QPrinter::DevicePixel).size();
    const bool painted = PaintSheetPages(painter, target, printable, pages, counted);
    if (stopped) {
        target.abort();
        painter.end();
        return Outcome::Cancelled;
    }
    if (!painter.end() || !painted || target.printerState() == QPrinter::Error)
        return Outcome::Failed;
    return Outcome::Done;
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

SheetPrinter::SheetPrinter(std::chrono::milliseconds timeout)
    : m_printSystem(timeout)
{}

SheetPrinter::~SheetPrinter() = default;

QPrinter &SheetPrinter::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(JobTitle);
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

template<typename Answer>
Answer SheetPrinter::waiting(const std::function<Answer()> &question)
{
    m_asking = true;
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    Answer answer = question();
    QGuiApplication::restoreOverrideCursor();
    m_asking = false;
    return answer;
}

PrinterStatus SheetPrinter::ask(const QString &printerName)
{
    return waiting<PrinterStatus>([&] { return m_printSystem.ask(printerName); });
}

Outcome SheetPrinter::printSheet(const WorksheetSettings &settings,
                                 const ProblemSet &set,
                                 const SheetTexts &texts,
                                 Dialogs &dialogs)
{
    return printSheet(SheetPage{settings, texts, &set, 0, QString(), QString()}, dialogs);
}

Outcome SheetPrinter::printSheet(const SheetPage &page, Dialogs &dialogs)
{
    // Copies: the print system is waited for with the window's loop running, and the job
    // is the sheet of the moment 印刷 was pressed, drawn as one page of a set would be.
    const auto draw = [page, set = *page.Set](QPrinter &target) {
        std::vector<SheetPage> pages{page};
        pages.front().Set = &set;
        return drawPagesJob(target, pages, {});
    };
    return printJob(draw, false, dialogs);
}

Outcome SheetPrinter::printPages(const std::vector<SheetPage> &pages,
                                 const std::function<bool(int)> &advance,
                                 Sides sides,
                                 Dialogs &dialogs)
{
    if (pages.empty())
        return {};
    const auto draw = [&](QPrinter &target) {
        return drawPagesJob(target, pages, advance);
    };
    return printJob(draw, sides == Sides::OneSided, dialogs);
}

Outcome SheetPrinter::printJob(const JobDrawing &draw, bool oneSided, Dialogs &dialogs)
{
    if (m_asking)
        return Outcome::failed(QString());
    m_lastJob = 0;
    // A print to a file needs no print system and never waits on one.
    if (m_printer && PrintsToFile(*m_printer))
        return printToFile(draw, dialogs);
    return printToQueue(draw, oneSided, dialogs);
}

Outcome SheetPrinter::printToFile(const JobDrawing &draw, Dialogs &dialogs)
{
    QPrinter &target = printer();
    const QString path = target.outputFileName();
    PrintFile file(path);
    if (const Outcome opened = file.open(); !opened.done())
        return told(failureMessage(opened.message), dialogs);
    target.setOutputFileName(file.temporaryPath());
    const Outcome::Result drawn = draw(target);
    target.setOutputFileName(path);
    // A stopped job leaves the target as it was: the temporary file goes with `file`.
    if (drawn == Outcome::Cancelled)
        return Outcome::cancelled();
    // A drawing that failed shows in the temporary file it left.
    if (const Outcome written = drawn == Outcome::Done ? file.commit() : file.drawingFailure();
        !written.done())
        return told(failureMessage(written.message), dialogs);
    return {};
}

Outcome SheetPrinter::printToQueue(const JobDrawing &draw, bool oneSided, Dialogs &dialogs)
{
    // The printer is looked up afresh for every job, so one that was removed and added
    // back, or added after the program started, is found again. Without one chosen (no
    // printer object yet, or none found when it was made) the default printer is asked for.
    const bool named = m_printer && m_printer->outputFormat() == QPrinter::NativeFormat;
    const PrinterStatus before = ask(named ? m_printer->printerName() : QString());
    if (const QString problem = queueProblem(before); !problem.isEmpty())
        return told(failureMessage(problem), dialogs);

    QPrinter &target = printer();
    if (target.outputFormat() != QPrinter::NativeFormat || target.printerName() != before.name) {
        target.setPrinterName(before.name);
        // Another printer starts on its own page; the chosen paper applies to it too.
        applyPaper();
    }
    const QString cannotStart
            = QStringLiteral("プリンター「%1」で印刷を始められません。").arg(before.name);
    if (target.outputFormat() != QPrinter::NativeFormat || target.printerName() != before.name)
        return told(failureMessage(cannotStart), dialogs);

#ifdef Q_OS_WIN
    // Windows' spooler takes the job from Qt's own print engine; 中止 aborts the document,
    // and a job the spooler refuses shows as QPrinter's error.
    Q_UNUSED(oneSided);
    Outcome::Result result = draw(target);
    // The engine does not report a document the spooler could not end; a print to a file
    // (the dialog's "print to file") that left no file has failed.
    if (result == Outcome::Done && !target.outputFileName().isEmpty()
        && QFileInfo(target.outputFileName()).size() <= 0)
        result = Outcome::Failed;
#else
    // The whole job is drawn before anything goes to the print system, so that 中止 sends
    // nothing and every failed write is seen. The printer's own engine draws it, with the
    // printer's page, margins and resolution, into a file of ours instead of its own.
    QTemporaryFile drawn;
    if (const Outcome opened = OpenTemporaryPrint(drawn); !opened.done())
        return told(failureMessage(opened.message), dialogs);
    target.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, drawn.fileName());
    const Outcome::Result result = draw(target);
    target.printEngine()->setProperty(QPrintEngine::PPK_OutputFileName, QString());
#endif
    if (result == Outcome::Cancelled) {
        const QString stopped
                = QStringLiteral("印刷を中止しました。プリンターには何も送っていません。");
        dialogs.showMessage(stopped);
        return {Outcome::Cancelled, stopped};
    }
#ifndef Q_OS_WIN
    QByteArray document;
    if (const Outcome read = ReadTemporaryPrint(drawn, document); !read.done())
        return told(failureMessage(read.message), dialogs);
#endif
    if (result == Outcome::Failed)
        return told(failureMessage(cannotStart), dialogs);
#ifndef Q_OS_WIN

    const QList<JobOption> options = JobOptions(target, oneSided);
    const JobReceipt receipt = waiting<JobReceipt>(
            [&] { return m_printSystem.send(before.name, target.docName(), document, options); });
    m_lastJob = receipt.job;
    // Looked up by its id: what became of this job, whatever else the queue holds.
    const JobStatus after = receipt.job > 0 ? waiting<JobStatus>([&] {
        return m_printSystem.jobStatus(before.name, receipt.job);
    })
                                            : JobStatus();
    if (const QString problem = jobProblem(before.name, receipt, after); !problem.isEmpty())
        return told(failureMessage(problem), dialogs);
#endif
    if (before.paused)
        dialogs.showMessage(QStringLiteral("プリンター「%1」は一時停止しています。"
                                           "印刷はプリンターが再開されるまで待機します。")
                                    .arg(before.name));
    return {};
}

void SheetPrinter::showPrinterSetup(WindowDialogs &dialogs)
{
    if (m_asking)
        return;
    // Qt's dialog lists the printers through the print system and would hang with it.
    // One that is not there at all answers at once, and the dialog still offers a file.
    if (ask(QString()).answer == PrintAnswer::Silent) {
        dialogs.showMessage(QStringLiteral("「プリンターの設定」を開けません。\n")
                            + silent(QString()));
        return;
    }
    QPrinter &target = printer();
    const PrinterChoice kept = KeepPrinterChoice(target);
    if (!dialogs.choosePrinter(target))
        RestorePrinterChoice(target, kept);
}
