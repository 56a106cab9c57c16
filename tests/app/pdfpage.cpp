/*
 * Measures a PDF's page by running pdfinfo and matching the text it prints, and converts
 * millimetres to the same unit so that the two can be compared.
 */
#include "app/pdfpage.h"

#include <QProcess>
#include <QRegularExpression>

QSizeF PdfPageSize(const QString &pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdfPath});
    if (!process.waitForFinished(15000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    const QString info = QString::fromLocal8Bit(process.readAllStandardOutput());
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+) pts"),
                                         QRegularExpression::MultilineOption);
    static const QRegularExpression rotation(QStringLiteral("^Page rot:\\s+(\\d+)"),
                                             QRegularExpression::MultilineOption);
    const QRegularExpressionMatch s = size.match(info);
    if (!s.hasMatch())
        return {};
    const QSizeF page(s.captured(1).toDouble(), s.captured(2).toDouble());
    const QRegularExpressionMatch r = rotation.match(info);
    // A quarter turn swaps width and height: 90 and 270 both leave 90 here, 0 and 180 leave 0. A
    // 516 x 729 page turned by 90 comes back as 729 x 516.
    const bool turned = r.hasMatch() && r.captured(1).toInt() % 180 == 90;
    return turned ? page.transposed() : page;
}

QSizeF MillimetresInPoints(const QSizeF &millimetres)
{
    // An inch is 72 points or 25.4 mm, so 210 mm gives about 595.3.
    return millimetres * 72.0 / 25.4;
}
