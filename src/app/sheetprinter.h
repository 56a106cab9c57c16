#pragma once

#include "app/printsystem.h"
#include "app/windowdialogs.h"
#include "core/outcome.h"
#include "core/problemset.h"
#include "core/sheetpage.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QPrinter>
#include <QSizeF>

#include <functional>
#include <memory>
#include <vector>

// The system printer, one for the program's lifetime, so that what the set-up dialog
// chose (printer, paper, orientation, printing to a PDF file) holds for later prints.
// It is made when first needed: reaching the print system costs the start-up dearly.
class SheetPrinter
{
public:
    SheetPrinter();
    ~SheetPrinter();

    QPrinter &printer();

    // The paper chosen under 用紙サイズ, in millimetres as the paper table gives it. The
    // printer takes that size (JIS B5, JIS B6, A4) and its orientation now, or when it is
    // made; what the set-up dialog chooses after that stands until the next call. A printer
    // that does not offer the size keeps its own, and the sheet is scaled into it.
    void setPaper(int widthMm, int heightMm);

    // 印刷: one job of one page, the sheet at full size with the printable area spanning
    // PaperWidth × PaperHeight units. Before a job on a printer the print system is asked,
    // afresh each time, whether the printer is there and takes jobs; after it, whether the
    // job arrived. A print to a file replaces the file only when the new one is whole.
    // Whatever fails, a message says so and nothing else changes. Returns whether the
    // page went out.
    bool PrintSheet(const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const SheetTexts &texts,
                    Dialogs &dialogs);

    // Several sheets as one job, each page as PrintSheet prints a sheet, with the same checks
    // before and after. advance(pages done) is called after each page; when it returns
    // false the job is stopped: no file is written, and a printer gets at most the pages
    // drawn so far (Qt's PDF output and CUPS cannot take a job back). Failures are told in
    // a message; a stop is not a failure.
    Outcome PrintPages(const std::vector<SheetPage> &pages,
                       const std::function<bool(int)> &advance,
                       Dialogs &dialogs);

    // プリンターの設定: the print dialog on this printer. A cancelled dialog leaves the
    // printer as it was; a print system that does not answer gets a message instead of
    // the dialog (which would hang on it).
    void ShowPrinterSetup(WindowDialogs &dialogs);

private:
    void applyPaper();
    // Draws the job on the printer, as the printer stands when it is called.
    using JobDrawing = std::function<Outcome::Result(QPrinter &)>;
    Outcome printJob(const JobDrawing &draw, Dialogs &dialogs);
    Outcome printToFile(const JobDrawing &draw, Dialogs &dialogs);
    Outcome printToQueue(const JobDrawing &draw, Dialogs &dialogs);
    PrinterStatus ask(const QString &printerName);

    std::unique_ptr<QPrinter> m_printer;
    QSizeF m_paper; // millimetres; empty until a paper is chosen
    PrintSystem m_printSystem;
    // While the print system is asked the window keeps running; a second press meanwhile
    // is let go rather than asking twice.
    bool m_asking = false;
};
