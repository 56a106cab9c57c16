#include "core/pdffilename.h"

namespace {
bool unfitForFileName(QChar c)
{
    static const QString forbidden = QStringLiteral("/\\:*?\"<>|");
    return c.category() == QChar::Other_Control || forbidden.contains(c);
}
} // namespace

QString SuggestedPdfFileName(const QString &title, const QDate &date)
{
    QString name = title.trimmed();
    for (QChar &c : name) {
        if (unfitForFileName(c))
            c = QLatin1Char('_');
    }
    // A name of dots alone would be the folder itself or its parent.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        name = QStringLiteral("ヌカポル");
    return WithPdfSuffix(name + QLatin1Char('_') + date.toString(Qt::ISODate));
}

QString WithPdfSuffix(const QString &path)
{
    if (path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".pdf");
}
