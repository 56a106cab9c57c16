#pragma once

#include <QFont>
#include <QRect>
#include <QString>

// How a caption is drawn in its control. The layout was made for fonts whose widths the
// installed stand-ins only approach, so a caption that would not fit its control at its
// own size is drawn just small enough to fit, and never cut off. A control tall enough
// for two lines wraps its caption within its width first, as Japanese text breaks
// (JapaneseLines()).
struct FittedText
{
    QFont Font;
    int Flags;    // alignment
    QString Text; // as drawn: the lines of a wrapped caption joined by '\n'
};

FittedText FitText(const QFont &font, const QRect &area, int alignment, const QString &text);

// As FitText(), for a text whose runs of ideographic spaces (two or more U+3000) were written
// to end a line at some other width: a run that ends a line here stays, as the break it
// was meant to be, and one that falls inside a line is left out, so that no gap splits the
// line ("くだ　　さい。" is drawn "ください。").
FittedText
FitTextClosingSpaceRuns(const QFont &font, const QRect &area, int alignment, const QString &text);
