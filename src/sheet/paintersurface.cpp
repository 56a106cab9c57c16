/*
 * Turns positions in surface units into device pixels for a QPainter, with one factor across and
 * one down, both fixed at construction. Text is measured and drawn with one cached font, which
 * metrics() rebuilds when FontName or FontSize has changed since its last call. Measurements are
 * divided by the factors that drawing multiplies by, so a measured width can be added straight to
 * a position.
 */
#include "sheet/paintersurface.h"

#include "sheet/colorvalue.h"

#include <QColor>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

namespace {
constexpr qreal MillimetresPerInch = 25.4;
constexpr qreal PointsPerInch = 72;
} // namespace

PainterSurface::PainterSurface(QPainter &painter,
                               qreal pixelsPerUnitX,
                               qreal pixelsPerUnitY,
                               float scaleWidth)
    : m_painter(painter)
    , m_pixelsPerUnitX(pixelsPerUnitX)
    , m_pixelsPerUnitY(pixelsPerUnitY)
    , m_scaleWidth(scaleWidth)
{}

PainterSurface PainterSurface::InMillimetres(QPainter &painter)
{
    const QPaintDevice *device = painter.device();
    // At 254 logical DPI this gives 10 pixels per millimetre, so a device 2100 pixels wide has a
    // ScaleWidth of 210.
    const qreal perMmX = device->logicalDpiX() / MillimetresPerInch;
    const qreal perMmY = device->logicalDpiY() / MillimetresPerInch;
    return PainterSurface(painter, perMmX, perMmY, static_cast<float>(device->width() / perMmX));
}

PainterSurface PainterSurface::SpanningArea(QPainter &painter,
                                            const QSizeF &areaPixels,
                                            float unitsAcross,
                                            float unitsDown)
{
    return PainterSurface(painter,
                          areaPixels.width() / unitsAcross,
                          areaPixels.height() / unitsDown,
                          unitsAcross);
}

const QFontMetricsF &PainterSurface::metrics()
{
    // The first call finds m_metrics empty and so builds the font whatever the names and sizes
    // are.
    if (!m_metrics || FontName != m_fontName || FontSize != m_fontSize) {
        m_fontName = FontName;
        m_fontSize = FontSize;
        // The family goes through Qt's font matching, so the substitutes for the
        // Windows names apply. No hinting keeps advances linear in the size.
        m_font = QFont(FontName);
        // Qt rejects a point size of zero or less with a warning; the font then keeps its default
        // size.
        if (FontSize > 0)
            m_font.setPointSizeF(FontSize);
        m_font.setHintingPreference(QFont::PreferNoHinting);
        m_metrics.emplace(m_font, m_painter.device());
    }
    return *m_metrics;
}

float PainterSurface::TextWidth(const QString &text)
{
    return static_cast<float>(metrics().horizontalAdvance(text) / m_pixelsPerUnitX);
}

float PainterSurface::LineHeight()
{
    return static_cast<float>(metrics().lineSpacing() / m_pixelsPerUnitY);
}

void PainterSurface::DrawText(float x, float y, const QString &text)
{
    if (text.isEmpty())
        return;
    // metrics() has to run before setFont, since it brings m_font up to date. The ascent turns y,
    // the top of the line, into the baseline drawText expects.
    const qreal ascent = metrics().ascent();
    m_painter.setFont(m_font);
    m_painter.setPen(ColorFromValue(ForeColor));
    m_painter.drawText(QPointF(x * m_pixelsPerUnitX, y * m_pixelsPerUnitY + ascent), text);
}

void PainterSurface::DrawLine(float x1, float y1, float x2, float y2, float penWidth)
{
    // Points of the device, like the fonts, whatever the surface unit.
    const qreal width = penWidth * m_painter.device()->logicalDpiY() / PointsPerInch;
    // The flat cap ends the stroke exactly at its end points.
    QPen pen(ColorFromValue(ForeColor), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.drawLine(QPointF(x1 * m_pixelsPerUnitX, y1 * m_pixelsPerUnitY),
                       QPointF(x2 * m_pixelsPerUnitX, y2 * m_pixelsPerUnitY));
}
