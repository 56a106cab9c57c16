#pragma once

#include <QString>

// The number-to-text rules every problem and answer is built from. Every character
// counts as one here: ＋, □, …, the ideographic space and the ASCII blank alike.

// One blank (or "-") then the digits; whole numbers without a point, fractions rounded
// to seven significant digits with no zero before the point: " 8", " .7", "-1.3".
QString NumberText(double x);

// NumberText(x) followed by k blanks, cut to w characters, but never into the number.
QString PaddedNumberText(double x, int k, int w);

QString Blanks(int n);

// The first or last n characters; a shorter text is kept whole.
QString FirstChars(const QString &text, int n);
QString LastChars(const QString &text, int n);

// FirstChars(text + Blanks(k), w) and LastChars(Blanks(k) + text, w), made directly.
QString PaddedText(const QString &text, int k, int w);
QString RightAlignedText(const QString &text, int k, int w);
