#pragma once

#include "app/windowdialogs.h"
#include "core/outcome.h"
#include "core/sheetpage.h"

#include <QString>

// Where the save dialog opens: the user's documents folder (the home folder when there is
// none), with a name made of the title and today's date.
QString SuggestedPdfPath(const QString &title);

// The same folder, with a name that says the file holds a set of that many sheets.
QString SuggestedClassSetPdfPath(const QString &title, int sheets);

// PDFに保存: the save dialog, then the page as 印刷 would print it, as an exact-size PDF
// of the chosen paper, with its answer code and QR code at the foot when it has them. A
// failed write is told in a message; a cancelled dialog does nothing.
Outcome SaveSheetAsPdf(const SheetPage &page, WindowDialogs &dialogs);
