/*
 * Runs pdftotext as a child process and turns its bounding-box markup into positioned words that
 * tests can search. ReadPdfText fills the word list; Lines and First then work on that list alone,
 * without running the tool again. Lines squeezes each word as it joins a row, and FootCode expects
 * rows in that form, last row at the foot.
 */
#include "app/pdfwords.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

namespace {
QString unescaped(QString text)
{
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    text.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    text.replace(QStringLiteral("&#39;"), QStringLiteral("'"));
    // The ampersand goes last so that nothing is decoded twice: "&amp;lt;" ends as "&lt;", whereas
    // decoding it first would give "<".
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return text;
}
} // namespace

QString FootCode(const QStringList &lines)
{
    // With no lines the index is -1, for which value() gives an empty string, so the result is
    // empty too.
    const QString foot = lines.value(lines.size() - 1);
    const qsizetype mark = foot.indexOf(QStringLiteral("No."));
    return mark < 0 ? foot : foot.left(mark);
}

QString Squeezed(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

PdfText ReadPdfText(const QString &pdfPath, int page)
{
    PdfText result;
    QStringList arguments{QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    QProcess process;
    // The "-" sends the output to stdout, so no temporary file is needed.
    process.start(QStringLiteral("pdftotext"),
                  arguments + QStringList{pdfPath, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        result.Error = QStringLiteral("pdftotext failed: ")
                       + QString::fromUtf8(process.readAllStandardError());
        return result;
    }
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    // Counts the pages in the output, so asking for a single page gives 1, however long the file
    // is.
    result.Pages = static_cast<int>(html.count(QStringLiteral("<page ")));

    // [^<]* can take the whole word because a literal "<" arrives escaped.
    static const QRegularExpression word(
            QLatin1String("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                          "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
        const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
        result.Words.append(PdfWord{QRectF(topLeft, bottomRight), unescaped(m.captured(5))});
    }
    return result;
}

QStringList PdfText::Lines() const
{
    QList<PdfWord> sorted = Words;
    std::sort(sorted.begin(), sorted.end(), [](const PdfWord &a, const PdfWord &b) {
        return a.Box.top() < b.Box.top();
    });
    // Words of one line share their top to well within a point.
    QList<QList<PdfWord>> lines;
    for (const PdfWord &w : sorted) {
        // Measured from the line's first word, so small offsets can't add up: tops 10.0, 10.8 and
        // 11.5 give two lines, since 11.5 is 1.5 below 10.0.
        if (lines.isEmpty() || w.Box.top() - lines.last().first().Box.top() > 1.0)
            lines.append(QList<PdfWord>());
        lines.last().append(w);
    }
    QStringList texts;
    for (QList<PdfWord> &line : lines) {
        std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) {
            return a.Box.left() < b.Box.left();
        });
        QString text;
        for (const PdfWord &w : line)
            text += Squeezed(w.Text);
        texts.append(text);
    }
    return texts;
}

// The pointer refers into Words and is valid only while that list is unchanged; it is null when
// nothing matches.
const PdfWord *PdfText::First(const QString &text, qreal minTop) const
{
    const PdfWord *best = nullptr;
    for (const PdfWord &w : Words) {
        if (w.Text != text || w.Box.top() < minTop)
            continue;
        // Tops within one point count as level, and then the left edge decides: a word at top
        // 50.6, left 80 replaces one at top 50, left 200.
        if (!best || w.Box.top() < best->Box.top() - 1.0
            || (qAbs(w.Box.top() - best->Box.top()) <= 1.0 && w.Box.left() < best->Box.left()))
            best = &w;
    }
    return best;
}
