/*
 * Appends each drawn text and line to lists, stamped with the font and colour current at that
 * moment, and sums fixed character widths so measurements come out exact.
 */
#include "support/recordingsurface.h"

float RecordingSurface::CharWidth(QChar c, float fontSize)
{
    const char16_t u = c.unicode();
    const bool halfWidth = u < 0x100 || (u >= 0xFF61 && u <= 0xFF9F);
    return halfWidth ? fontSize / 8 : fontSize / 4;
}

float RecordingSurface::WidthOf(const QString &text, float fontSize)
{
    float width = 0;
    // The loop visits UTF-16 units, so a surrogate pair counts as two wide characters.
    for (const QChar c : text)
        width += CharWidth(c, fontSize);
    return width;
}

void RecordingSurface::DrawText(float x, float y, const QString &text)
{
    m_items.append({text, x, y, FontName, FontSize, ForeColor});
}

void RecordingSurface::DrawLine(float x1, float y1, float x2, float y2, float penWidth)
{
    m_lines.append({x1, y1, x2, y2, penWidth, ForeColor});
}
