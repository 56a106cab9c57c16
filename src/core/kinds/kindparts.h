#pragma once

// The draws and texts the kinds of every year are built from.
//
// A draw bounded by an earlier draw, floor(bound × randomFraction()), is RandomBelow(bound):
// the same number for every bound of 0 or more, and one fraction drawn even for a bound
// of 0, so the draws that follow keep their places in the stream.
#include "core/kinds/kindrule.h"
#include "core/kinds/literals.h"
#include "core/numbertext.h"
#include "core/randomsource.h"

#include <QString>

#include <utility>

namespace Kinds {

// A digit from 1 to 9: RandomBelow(9) + 1.
inline int drawDigit(RandomSource &source)
{
    return RandomBelow(source, 9) + 1;
}

// A one-digit multiplier or divisor from 2 to 9: RandomBelow(8) + 2.
inline int drawFactor(RandomSource &source)
{
    return RandomBelow(source, 8) + 2;
}

// A digit that carries with `other`: from 10 − other to 8 (always 9 when other is 1).
inline int drawCarryingDigit(RandomSource &source, int other)
{
    return (10 - other) + RandomBelow(source, other - 1);
}

// A coin: a fraction above one half picks the first of two cases.
inline bool firstCase(RandomSource &source)
{
    return source.randomFraction() > 0.5;
}

inline int twoDigits(int tens, int units)
{
    return 10 * tens + units;
}

inline int threeDigits(int hundreds, int tens, int units)
{
    return 100 * hundreds + 10 * tens + units;
}

// " a ＋ b ＝", " a － b ＝", " a × b ＝": each number after its blank, then the sign and
// the closing "＝", each with a blank before it.
inline QString problemText(int a, const QString &sign, int b)
{
    return NumberText(a) + sign + NumberText(b) + Lit::Equals;
}

inline Attempt sum(int a, int b, QString answer)
{
    return {problemText(a, Lit::Plus, b), std::move(answer)};
}

inline Attempt sum(int a, int b)
{
    return sum(a, b, NumberText(a + b));
}

inline Attempt difference(int a, int b, QString answer)
{
    return {problemText(a, Lit::Minus, b), std::move(answer)};
}

inline Attempt difference(int a, int b)
{
    return difference(a, b, NumberText(a - b));
}

// The same texts as sum() and difference(), with the column form of the two whole numbers.
inline Attempt columnSum(int a, int b, QString answer)
{
    using N = ColumnNumber;
    Attempt attempt = sum(a, b, std::move(answer));
    attempt.Column.fillStacked(ColumnSign::Plus, N::Whole(a), N::Whole(b), N::Whole(a + b));
    return attempt;
}

inline Attempt columnSum(int a, int b)
{
    return columnSum(a, b, NumberText(a + b));
}

inline Attempt columnDifference(int a, int b, QString answer)
{
    using N = ColumnNumber;
    Attempt attempt = difference(a, b, std::move(answer));
    attempt.Column.fillStacked(ColumnSign::Minus, N::Whole(a), N::Whole(b), N::Whole(a - b));
    return attempt;
}

inline Attempt columnDifference(int a, int b)
{
    return columnDifference(a, b, NumberText(a - b));
}

// Two numbers below `Range` and both above `Limit`, then a coin: their sum, or the larger
// minus the smaller, worked in columns. Only the two numbers are drawn again when one is
// too small, never the coin, so the test sits inside the rule. The answer takes up to
// `Pad` blanks after it, cut to `Width` characters.
template<int Range, int Limit, int Pad, int Width>
Attempt sumOrDifference(RandomSource &source)
{
    int x = 0;
    int y = 0;
    do {
        x = RandomBelow(source, Range);
        y = RandomBelow(source, Range);
    } while (x <= Limit || y <= Limit);

    if (firstCase(source))
        return columnSum(x, y, PaddedNumberText(x + y, Pad, Width));
    if (x < y)
        std::swap(x, y);
    return columnDifference(x, y, PaddedNumberText(x - y, Pad, Width));
}

// A text right-aligned in `width` characters: blanks before it, and a number text that
// fills the width loses its own leading blank.
inline QString rightAligned(const QString &text, int width)
{
    return RightAlignedText(text, width, width);
}

// The last character of NumberText(d) for d of 0 or more: its units digit, without the
// blank NumberText puts before it.
inline QChar digitChar(int d)
{
    return QChar(u'0' + d % 10);
}

} // namespace Kinds
