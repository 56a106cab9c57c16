#pragma once

#include "core/dialogs.h"
#include "core/problemset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QPrinter>
#include <QSizeF>

#include <memory>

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
    // PaperWidth × PaperHeight units. When the job cannot start or fails, a message says
    // so and nothing else changes. Returns whether the page was printed.
    bool PrintSheet(const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const SheetTexts &texts,
                    Dialogs &dialogs);

private:
    void applyPaper();

    std::unique_ptr<QPrinter> m_printer;
    QSizeF m_paper; // millimetres; empty until a paper is chosen
};
