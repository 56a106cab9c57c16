#pragma once

// The open preview's drawing, as it paints itself, onto a PDF to read it back.
#include "app/previewwindow.h"

#include <QApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>

// Writes the visible preview into a one-page PDF at path and closes it; false when there
// was no preview, it was never shown, or the file could not be written.
inline bool WritePreviewPdf(const QString &path)
{
    PreviewWindow *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<PreviewWindow *>(w); p && p->isVisible())
            preview = p;
    }
    if (!preview || !QTest::qWaitForWindowExposed(preview))
        return false;
    bool written = false;
    {
        QPdfWriter writer(path);
        writer.setResolution(preview->logicalDpiX());
        writer.setPageSize(QPageSize(preview->size(), QPageSize::Point));
        writer.setPageMargins(QMarginsF());
        QPainter painter(&writer);
        preview->render(&painter);
        written = painter.end();
    }
    preview->close();
    return written;
}
