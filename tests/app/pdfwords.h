#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

// What poppler's pdftotext reads back from a PDF: pages, and words with their boxes in
// points from the page's top-left corner.
struct PdfWord
{
    QRectF Box;
    QString Text;
};

struct PdfText
{
    QString Error; // empty when the file was read
    int Pages = 0;
    QList<PdfWord> Words;

    // The words grouped into lines from top to bottom, each line's words joined left to
    // right with all white space (U+3000 included) removed.
    QStringList Lines() const;
    // The topmost, then leftmost, word with this text whose top is at least minTop.
    const PdfWord *First(const QString &text, qreal minTop) const;
};

// Runs `pdftotext -bbox` on the file, or on its one page `page` (counted from 1); Error says
// why when it could not.
PdfText ReadPdfText(const QString &pdfPath, int page = 0);

// Whether pdftotext can be run here.
bool HavePdfToText();

// The text with every white-space character removed.
QString Squeezed(const QString &text);

// The answer code on a sheet's foot read back from its lines: the last line, without the
// "No. n" after it.
QString FootCode(const QStringList &lines);
