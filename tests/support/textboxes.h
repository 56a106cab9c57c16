#pragma once

// Where a sheet's texts land, drawn by DrawSheet in the real fonts at a printer's
// resolution: each text that is not blank with its box in millimetres.
#include "core/problemset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"
#include "sheet/drawsheet.h"
#include "sheet/paintersurface.h"

#include <QImage>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QRectF>
#include <QString>

using TextBoxes = QList<QPair<QString, QRectF>>;

// A painter surface that also notes each text's box, in its own metrics.
class TextBoxRecorder : public PainterSurface
{
public:
    using PainterSurface::PainterSurface;
    TextBoxes boxes;

protected:
    void DrawText(float x, float y, const QString &text) override
    {
        if (!text.trimmed().isEmpty())
            boxes.append({text, QRectF(x, y, TextWidth(text), LineHeight())});
        PainterSurface::DrawText(x, y, text);
    }
};

// A strip of image as wide as the paper is enough: fonts measure as they would on paper.
inline TextBoxes
DrawnTextBoxes(const WorksheetSettings &settings, const ProblemSet &set, const SheetTexts &texts)
{
    constexpr double Dpi = 150;
    QImage image(int(settings.PaperWidth / 25.4 * Dpi), 8, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    QPainter painter(&image);
    const qreal perMm = Dpi / 25.4;
    TextBoxRecorder surface(painter, perMm, perMm, float(settings.PaperWidth));
    DrawSheet(surface, 1, settings, set, texts);
    return surface.boxes;
}
