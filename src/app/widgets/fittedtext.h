#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// How a caption is drawn in its control. The layout was made for fonts whose widths the
// installed stand-ins only approach, so a caption that would not fit its control at its
// own size is drawn just small enough to fit, and never cut off. A control tall enough
// for two lines wraps its caption within its width first.
struct FittedText
{
    QFont Font;
    int Flags; // alignment, with Qt::TextWordWrap where the caption wraps
};

FittedText FitText(const QFont &font, const QRect &area, int alignment, const QString &text);
