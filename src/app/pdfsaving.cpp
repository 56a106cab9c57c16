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

Outcome SaveSheetAsPdf(const WorksheetSettings &settings,
                       const ProblemSet &set,
                       const SheetTexts &texts,
                       WindowDialogs &dialogs,
                       const QString &code)
{
    const QString chosen = dialogs.choosePdfPath(SuggestedPdfPath(texts.TitleText));
    if (chosen.isEmpty())
        return Outcome::cancelled();
    const Outcome saved = SaveSheetPdf(
            WithPdfSuffix(chosen), texts.TitleText, {{settings, texts, &set, 0, code}});
    if (saved.result == Outcome::Failed)
        dialogs.showMessage(saved.message);
    return saved;
}
