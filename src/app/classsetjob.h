#pragma once

#include "app/windowdialogs.h"
#include "core/classset.h"
#include "core/outcome.h"
#include "core/randomsource.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

class SheetPrinter;

// まとめて作る from the main window: with no kind chosen nothing at all (telling the user is
// the window's part); otherwise the class-set dialog (opening on `choice`, which keeps what was
// chosen), the save dialog when the set goes to a PDF file, then the sheets with a progress dialog
// that can stop them. Fresh problem sets are drawn from the source, reseeded once; nothing
// of the window's own settings or problem set changes. A failure is told in a message; a
// cancelled dialog or job is no failure. Each page carries its answer code, and where the
// school's web address is given, the QR code of its own answer page.
Outcome MakeClassSet(const WorksheetSettings &settings,
                     const SheetTexts &texts,
                     const QString &answerAddress,
                     RandomSource &source,
                     WindowDialogs &dialogs,
                     SheetPrinter &printer,
                     ClassSetChoice &choice);
