/*
 * Shrinks a font step by step until the text's measured rectangle fits the area, and returns it
 * with the flags it was measured with.
 */
#include "fittedtext.h"

#include <QFontMetricsF>

namespace {
bool Fits(const QFont &font, const QRectF &area, int flags, const QString &text)
{
    const QRectF needed = QFontMetricsF(font).boundingRect(area, flags, text);
    return needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5;
}
} // namespace

FittedText FitText(const QFont &font, const QRect &area, int alignment, const QString &text)
{
    int flags = alignment;
    if (area.height() >= 2 * QFontMetricsF(font).lineSpacing())
        flags |= Qt::TextWordWrap;
    FittedText fitted{font, flags};
    // A font sized in pixels has point size -1, which leaves nothing to scale.
    if (text.isEmpty() || font.pointSizeF() <= 0)
        return fitted;
    // Down in small steps, to no less than half the size.
    const qreal size = font.pointSizeF();
    for (qreal scale = 1.0; scale >= 0.5; scale -= 0.025) {
        fitted.Font.setPointSizeF(size * scale);
        if (Fits(fitted.Font, area, flags, text))
            return fitted;
    }
    // Nothing fitted, so the smallest size tried is kept.
    return fitted;
}
