/*
 * Packs colours into integers and back, without alpha.
 */
#include "sheet/colorvalue.h"

quint32 ColorValue(const QColor &color)
{
    // Pure blue gives 0xFF0000, pure red 0x0000FF.
    return quint32(color.red()) | quint32(color.green()) << 8 | quint32(color.blue()) << 16;
}

QColor ColorFromValue(quint32 value)
{
    return QColor(int(value & 0xFF), int(value >> 8 & 0xFF), int(value >> 16 & 0xFF));
}
