#include "app/pdfsaving.h"

#include "core/pdffilename.h"
#include "sheet/sheetpdf.h"

#include <QDate>
#include <QDir>
#include <QStandardPaths>

QString SuggestedPdfPath(const QString &title)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    return QDir(folder).filePath(SuggestedPdfFileName(title, QDate::currentDate()));
}

bool SaveSheetAsPdf(const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const SheetTexts &texts,
                    WindowDialogs &dialogs)
{
    const QString chosen = dialogs.ChoosePdfPath(SuggestedPdfPath(texts.TitleText));
    if (chosen.isEmpty())
        return false;
    const Outcome saved
            = SaveSheetPdf(WithPdfSuffix(chosen), texts.TitleText, {{settings, texts, &set, 0}});
    if (saved.result == Outcome::Failed)
        dialogs.ShowMessage(saved.message);
    return saved.done();
}
