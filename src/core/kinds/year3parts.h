#pragma once

// Pieces the year-3 kinds share: bounded draws, the column sums of a written
// multiplication, right-aligned numbers and texts of tenths.
#include "core/numbertext.h"
#include "core/randomsource.h"

#include <QString>

#include <cmath>

namespace Year3 {

// floor(bound × RandomFraction()), for a bound that was itself drawn: 0 to bound − 1.
inline int DrawBelowBound(RandomSource &source, int bound)
{
    return static_cast<int>(std::floor(bound * source.RandomFraction()));
}

// A digit from 1 to 9: RandomBelow(9) + 1.
inline int DrawDigit(RandomSource &source)
{
    return RandomBelow(source, 9) + 1;
}

// A one-digit multiplier or divisor from 2 to 9: RandomBelow(8) + 2.
inline int DrawFactor(RandomSource &source)
{
    return RandomBelow(source, 8) + 2;
}

// A coin: a fraction above one half picks the first of two cases.
inline bool FirstCase(RandomSource &source)
{
    return source.RandomFraction() > 0.5;
}

// Where the written multiplication of (h t u) by m carries. Each partial product is one
// digit times m; a column sum adds the carry from the column to its right.
struct ColumnProduct
{
    int Pu = 0; // units partial product
    int Pt = 0; // tens partial product
    int Ph = 0; // hundreds partial product
    int St = 0; // tens column: carry out of the units plus units digit of Pt
    int Sh = 0; // hundreds column: carry out of Pt plus units digit of Ph
};

inline ColumnProduct MultiplyColumns(int h, int t, int u, int m)
{
    ColumnProduct c;
    c.Pu = u * m;
    c.Pt = t * m;
    c.Ph = h * m;
    c.St = c.Pu / 10 + c.Pt % 10;
    c.Sh = c.Pt / 10 + c.Ph % 10;
    return c;
}

// A text right-aligned in `width` characters: blanks before it, and a number text that
// fills the width loses its own leading blank.
inline QString RightAligned(const QString &text, int width)
{
    return RightAlignedText(text, width, width);
}

// The last character of NumberText(d) for d of 0 or more: its units digit, without the
// blank NumberText puts before it.
inline QChar Digit(int d)
{
    return QChar(u'0' + d % 10);
}

// NumberText of a count of tenths: " 1.3" for 13, " .7" for 7, " 4" for 40. Values are
// kept in whole tenths until here so the text never shows a binary rounding error.
inline QString TenthsText(int tenths)
{
    return NumberText(tenths / 10.0);
}

} // namespace Year3
