#pragma once

#include "core/outcome.h"
#include "core/sheetpage.h"

#include <QPageLayout>
#include <QString>

#include <functional>
#include <vector>

class QIODevice;

// The PDF's page: exactly the paper of the settings (JIS B5 182 × 257 mm, JIS B6 128 × 182
// mm or A4 210 × 297 mm) in their orientation, with no margins, so that a millimetre of the
// sheet is a millimetre of the page.
QPageLayout SheetPageLayout(const WorksheetSettings &settings);

// Writes the pages into the open device as one PDF of the first page's paper, each sheet
// drawn by DrawSheet at s = 1 with its fonts embedded as subsets. The document's title is
// `title`, its creator ヌカポル. advance(pages done) is called after each page; when it
// returns false, writing stops. Returns whether the whole document was written.
bool WriteSheetPdf(QIODevice &device,
                   const QString &title,
                   const std::vector<SheetPage> &pages,
                   const std::function<bool(int)> &advance = {});

// Writes the PDF into the file at path as a WholeFile: the file is replaced only once the
// whole document is written and on the disk, so a failed or cancelled save leaves an
// existing file of that name as it was and no half-written file behind. A file that cannot
// be written is told before any drawing.
Outcome SaveSheetPdf(const QString &path,
                     const QString &title,
                     const std::vector<SheetPage> &pages,
                     const std::function<bool(int)> &advance = {});
