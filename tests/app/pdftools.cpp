/*
 * Runs the poppler command-line tools and zbarimg as child processes and turns what they print
 * into values. The poppler calls go through one helper that yields standard output or an error
 * text; zbarimg is run apart, since one of its nonzero exit codes is a valid result. Page sizes
 * are worked out on request from the fields parsed out of pdfinfo's output.
 */
#include "app/pdftools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {
// Writes `error` only on failure, so the caller passes in an empty string and tests it afterwards.
// The wait is bounded at 30 seconds.
QString run(const QString &tool, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        *error = tool + QStringLiteral(" failed: ")
                 + QString::fromUtf8(process.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

QStringList ReadQrCodes(const QString &pdfPath, int page, int dpi)
{
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("page"));
    const QString n = QString::number(page);
    QString error;
    // With -singlefile pdftoppm adds no page number to the name, so the image is exactly page.png,
    // as zbarimg is given it below.
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"),
         QString::number(dpi),
         QStringLiteral("-f"),
         n,
         QStringLiteral("-l"),
         n,
         QStringLiteral("-singlefile"),
         QStringLiteral("-png"),
         pdfPath,
         image},
        &error);
    // A failure is returned as the only entry, which keeps it apart from the empty list of a page
    // without codes.
    if (!error.isEmpty())
        return {error};
    // zbarimg exits with 4 when the image holds no symbol.
    QProcess read;
    read.start(
            QStringLiteral("zbarimg"),
            {QStringLiteral("--quiet"), QStringLiteral("--raw"), image + QStringLiteral(".png")});
    if (!read.waitForFinished(60000) || read.exitStatus() != QProcess::NormalExit
        || (read.exitCode() != 0 && read.exitCode() != 4))
        return {QStringLiteral("zbarimg failed: ")
                + QString::fromUtf8(read.readAllStandardError())};
    return QString::fromUtf8(read.readAllStandardOutput())
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool HavePopplerTools()
{
    for (const char16_t *tool : {u"pdfinfo", u"pdftotext", u"pdffonts"}) {
        if (QStandardPaths::findExecutable(QString::fromUtf16(tool)).isEmpty())
            return false;
    }
    return true;
}

PdfInfo ReadPdfInfo(const QString &pdfPath)
{
    PdfInfo info;
    const QString out = run(QStringLiteral("pdfinfo"),
                            {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath},
                            &info.Error);
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        // Only the first colon separates, so a value with colons of its own, such as a time, stays
        // whole.
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0)
            info.Fields.insert(line.left(colon), line.mid(colon + 1).trimmed());
    }
    return info;
}

QSizeF PdfInfo::PageSizePoints() const
{
    static const QRegularExpression size(QStringLiteral("^([0-9.]+) x ([0-9.]+) pts"));
    const QRegularExpressionMatch m = size.match(Fields.value(QStringLiteral("Page size")));
    return m.hasMatch() ? QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()) : QSizeF();
}

QSizeF PdfInfo::PageSizeMillimetres() const
{
    // 72 points make an inch of 25.4 mm: 595 x 842 points give about 209.9 x 297.0. An unread size
    // is negative and stays invalid when scaled.
    return PageSizePoints() * (25.4 / 72);
}

QList<PdfFont> ReadPdfFonts(const QString &pdfPath, QString *error)
{
    QList<PdfFont> fonts;
    const QString out = run(QStringLiteral("pdffonts"), {pdfPath}, error);
    // Two heading lines, then: name, type (may hold blanks), encoding, emb, sub, uni, object
    // number, generation; read from the right.
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (cells.size() < 7)
            continue;
        // With a two-word type such as "CID TrueType" n is 9, so emb is cell 4 and uni cell 6.
        const qsizetype n = cells.size();
        fonts.append({cells[0],
                      cells[n - 5] == QStringLiteral("yes"),
                      cells[n - 3] == QStringLiteral("yes")});
    }
    return fonts;
}
