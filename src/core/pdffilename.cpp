/*
 * Turns a sheet's title and a date into a suggested PDF name: the title is made fit for a file
 * name first, then joined to the date, and the suffix goes on last.
 */
#include "core/pdffilename.h"

namespace {
bool unfitForFileName(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}

// The title as a file name can hold it.
QString fileNameOf(const QString &title)
{
    // Trimming comes first, so a title of blanks alone ends up empty and gets the fallback name
    // below.
    QString name = title.trimmed();
    for (QChar &c : name) {
        if (unfitForFileName(c))
            c = QLatin1Char('_');
    }
    // A name of dots alone would be the folder itself or its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        name = QStringLiteral("ヌカポル");
    return name;
}
} // namespace

QString SuggestedPdfFileName(const QString &title, const QDate &date)
{
    return WithPdfSuffix(fileNameOf(title) + QLatin1Char('_') + date.toString(Qt::ISODate));
}

QString SuggestedClassSetPdfFileName(const QString &title, int sheets, const QDate &date)
{
    return WithPdfSuffix(QStringLiteral("%1_%2枚組_%3")
                                 .arg(fileNameOf(title))
                                 .arg(sheets)
                                 .arg(date.toString(Qt::ISODate)));
}

QString WithPdfSuffix(const QString &path)
{
    // A path ending in .PDF is returned as it is, so no second suffix is added.
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}
