#pragma once

#include "sheet/sheetsurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>

#include <optional>

class QPainter;

// A surface over a QPainter whose origin is the top-left corner of the drawing area.
// Positions are in surface units, each unit a fixed number of device pixels across and
// down (the two may differ). Fonts are not scaled by the unit: a 16-point font is 16
// points on the device, and its metrics are converted back to surface units.
class PainterSurface : public SheetSurface
{
public:
    PainterSurface(QPainter &painter, qreal pixelsPerUnitX, qreal pixelsPerUnitY, float scaleWidth);

    // The millimetre of the device, from its logical DPI; the area is the whole device.
    static PainterSurface InMillimetres(QPainter &painter);

    // An area of the given size in device pixels that spans unitsAcross × unitsDown.
    static PainterSurface
    SpanningArea(QPainter &painter, const QSizeF &areaPixels, float unitsAcross, float unitsDown);

    float ScaleWidth() const override { return m_scaleWidth; }
    void DrawLine(float x1, float y1, float x2, float y2, float penWidth) override;

protected:
    float TextWidth(const QString &text) override;
    float LineHeight() override;
    void DrawText(float x, float y, const QString &text) override;

private:
    const QFontMetricsF &metrics();

    QPainter &m_painter;
    qreal m_pixelsPerUnitX;
    qreal m_pixelsPerUnitY;
    float m_scaleWidth;

    // The font for FontName and FontSize as they were last seen.
    QString m_fontName;
    float m_fontSize = -1;
    QFont m_font;
    std::optional<QFontMetricsF> m_metrics;
};
