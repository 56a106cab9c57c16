#pragma once

#include "core/dialogs.h"
#include "core/sheetpage.h"

#include <functional>
#include <vector>

class QPrinter;

enum class PrintOutcome { Printed, Failed, Cancelled };

// Prints the pages as one job, each page as 印刷 prints a sheet: the printable area spans
// PaperWidth × PaperHeight units. advance(pages done) is called after each page; when it
// returns false the job is aborted, so that nothing reaches the printer where the print
// system allows it. A job that cannot start or fails is told in a message.
PrintOutcome PrintSheetPages(QPrinter &printer,
                             const std::vector<SheetPage> &pages,
                             const std::function<bool(int)> &advance,
                             Dialogs &dialogs);
