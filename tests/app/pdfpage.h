#pragma once

#include <QSizeF>
#include <QString>

// The first page's size as a reader sees it, in points, from poppler's pdfinfo (its
// rotation applied); empty while the file is not a whole PDF or pdfinfo cannot be run.
QSizeF PdfPageSize(const QString &pdfPath);

// A size in millimetres, in points.
QSizeF MillimetresInPoints(const QSizeF &millimetres);
