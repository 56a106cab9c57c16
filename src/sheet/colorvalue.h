#pragma once

#include <QColor>
#include <QtGlobal>

// The settings keep a colour as one 32-bit value: red in the
// low byte, then green, then blue (0 is black).
quint32 ColorValue(const QColor &color);
QColor ColorFromValue(quint32 value);
