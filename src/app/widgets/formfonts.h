#pragma once

// The windows ask for fonts by the names in core/sheetwords.h (FontName::PGothic ...).
#include "core/sheetwords.h"

#include <QFont>
#include <QString>

class QWidget;

// A control's font as the layout tables give it; an empty family keeps the window's font.
struct FontLook
{
    QString Family;
    qreal Size = 0; // points
    bool Bold = false;
};

void ApplyFont(QWidget *control, const FontLook &font);

// A font of the given family and point size.
QFont FormFont(const QString &family, qreal points, bool bold = false);

// The font of every control that names none: ＭＳ Ｐゴシック 9.
QFont DefaultFormFont();
