/*
 * Builds dated default paths for the save dialog, and takes one page from that dialog through the
 * PDF writer to an outcome.
 */
#include "app/pdfsaving.h"

#include "core/pdffilename.h"
#include "sheet/sheetpdf.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

namespace {
QString documentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The empty test is needed by itself: QDir of an empty string means the current directory,
    // which exists.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return folder;
}
} // namespace

QString SuggestedPdfPath(const QString &title)
{
    return QDir(documentsFolder()).filePath(SuggestedPdfFileName(title, QDate::currentDate()));
}

QString SuggestedClassSetPdfPath(const QString &title, int sheets)
{
    return QDir(documentsFolder())
            .filePath(SuggestedClassSetPdfFileName(title, sheets, QDate::currentDate()));
}

Outcome SaveSheetAsPdf(const SheetPage &page, WindowDialogs &dialogs)
{
    const QString title = page.Texts.TitleText;
    const QString chosen = dialogs.choosePdfPath(SuggestedPdfPath(title));
    // An empty path means cancelled, and must be caught before a suffix is added to it.
    if (chosen.isEmpty())
        return Outcome::cancelled();
    const Outcome saved = SaveSheetPdf(WithPdfSuffix(chosen), title, {page});
    if (saved.result == Outcome::Failed)
        dialogs.showMessage(saved.message);
    // A failure has been shown by now; the caller still gets it.
    return saved;
}
