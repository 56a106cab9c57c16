#pragma once

#include "core/dialogs.h"
#include "core/problemset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QPrinter>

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

    // 印刷: one job of one page, the sheet at full size with the printable area spanning
    // PaperWidth × PaperHeight units. When the job cannot start or fails, a message says
    // so and nothing else changes. Returns whether the page was printed.
    bool PrintSheet(const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const SheetTexts &texts,
                    Dialogs &dialogs);

private:
    std::unique_ptr<QPrinter> m_printer;
};
