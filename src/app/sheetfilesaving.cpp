/*
 * Builds the default path for a sheet file and saves a sheet where the user chooses, reporting a
 * failed write.
 */
#include "app/sheetfilesaving.h"

#include "app/pdfsaving.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFileInfo>

QString SuggestedSheetPath(const QString &title)
{
    const QFileInfo pdf(SuggestedPdfPath(title));
    // completeBaseName() drops only the last suffix, so dots within the title survive: "a.b.pdf"
    // gives "a.b".
    return pdf.dir().filePath(pdf.completeBaseName() + QLatin1Char('.') + SheetFileSuffix);
}

QString SaveSheetAsFile(const SheetFile &sheet, const QString &suggested, WindowDialogs &dialogs)
{
    const QString chosen = dialogs.chooseSheetSavePath(suggested);
    if (chosen.isEmpty())
        return QString();
    const QString path = WithSheetFileSuffix(chosen);
    const Outcome written = WriteWholeFile(path, SheetFileBytes(sheet));
    if (!written.done()) {
        dialogs.showMessage(written.message);
        return QString();
    }
    return path;
}
