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

#include <chrono>

#include <functional>
#include <memory>
#include <vector>

// The system printer, one for the program's lifetime, so that what the set-up dialog
// chose (printer, paper, orientation, printing to a PDF file) holds for later prints.
// It is made when first needed: reaching the print system costs the start-up dearly.
class SheetPrinter
{
public:
    // Whether a job of several pages may print on both sides of the paper.
    enum class Sides { AsChosen, OneSided };

    explicit SheetPrinter(std::chrono::milliseconds timeout = PrintSystem::DefaultTimeout);
    ~SheetPrinter();

    QPrinter &printer();

    // The paper chosen under 用紙サイズ, in millimetres as the paper table gives it. The
    // printer takes that size (JIS B5, JIS B6, A4) and its orientation now, or when it is
    // made; what the set-up dialog chooses after that stands until the next call. A printer
    // that does not offer the size keeps its own, and the sheet is scaled into it.
    void setPaper(int widthMm, int heightMm);

    // 印刷: one job of one page, the sheet at full size with the printable area spanning
    // PaperWidth × PaperHeight units, as the settings, set and texts are when it is called.
    // Before a job on a printer the print system is asked, afresh each time, whether the
    // printer is there and takes jobs; the job is drawn whole, then sent, then looked up by
    // its id. A print to a file replaces the file only when the new one is whole. Whatever
    // fails, a message says so and nothing else changes.
    Outcome printSheet(const WorksheetSettings &settings,
                       const ProblemSet &set,
                       const SheetTexts &texts,
                       Dialogs &dialogs);
    // The same for a page: its answer code and QR code, when it has them, go on the foot
    // line as PDFに保存 puts them.
    Outcome printSheet(const SheetPage &page, Dialogs &dialogs);

    // Several sheets as one job, each page as printSheet prints a sheet, with the same
    // checks. advance(pages done) is called after each page; when it returns false the job
    // is stopped: no file is written and nothing goes to the printer, and for a printer a
    // message says so. Failures are told in a message; a stop is not a failure. OneSided
    // prints on one side whatever the printer is set to.
    Outcome printPages(const std::vector<SheetPage> &pages,
                       const std::function<bool(int)> &advance,
                       Sides sides,
                       Dialogs &dialogs);

    // プリンターの設定: the print dialog on this printer. A cancelled dialog leaves the
    // printer as it was; a print system that does not answer gets a message instead of
    // the dialog (which would hang on it).
    void showPrinterSetup(WindowDialogs &dialogs);

    // The id of the job the last print sent to the print system, 0 when it sent none.
    int lastJob() const { return m_lastJob; }

private:
    void applyPaper();
    // Draws the job on the printer, as the printer stands when it is called.
    using JobDrawing = std::function<Outcome::Result(QPrinter &)>;
    Outcome printJob(const JobDrawing &draw, bool oneSided, Dialogs &dialogs);
    Outcome printToFile(const JobDrawing &draw, Dialogs &dialogs);
    Outcome printToQueue(const JobDrawing &draw, bool oneSided, Dialogs &dialogs);
    PrinterStatus ask(const QString &printerName);
    template<typename Answer>
    Answer waiting(const std::function<Answer()> &question);

    std::unique_ptr<QPrinter> m_printer;
    QSizeF m_paper; // millimetres; empty until a paper is chosen
    PrintSystem m_printSystem;
    // While the print system is waited for, the window's loop runs (with its input shut);
    // a second print meanwhile is let go rather than asking twice.
    bool m_asking = false;
    int m_lastJob = 0;
};
