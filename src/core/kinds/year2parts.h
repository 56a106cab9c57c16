#pragma once

// Pieces the four year-2 families share: draws bounded by an earlier draw, and the
// "a ＋ b ＝" / "a － b ＝" problems with their answers.
#include "core/kinds/kindrule.h"
#include "core/kinds/literals.h"
#include "core/numbertext.h"
#include "core/randomsource.h"

#include <cmath>
#include <utility>

namespace Year2 {

// floor(bound × fraction): 0 to bound − 1, and 0 when the bound is 0. A fraction is
// drawn even then, so the draws that follow keep their places in the stream.
inline int drawScaled(RandomSource &source, int bound)
{
    return static_cast<int>(std::floor(bound * source.RandomFraction()));
}

// A digit that carries with `other`: from 10 − other to 8 (always 9 when other is 1).
inline int drawCarryingDigit(RandomSource &source, int other)
{
    return (10 - other) + drawScaled(source, other - 1);
}

inline int twoDigits(int tens, int units)
{
    return 10 * tens + units;
}

inline int threeDigits(int hundreds, int tens, int units)
{
    return 100 * hundreds + 10 * tens + units;
}

inline QString sumText(int a, int b)
{
    return NumberText(a) + Lit::Plus + NumberText(b) + Lit::Equals;
}

inline QString differenceText(int a, int b)
{
    return NumberText(a) + Lit::Minus + NumberText(b) + Lit::Equals;
}

inline Attempt sum(int a, int b, QString answer, bool redo = false)
{
    return {sumText(a, b), std::move(answer), redo};
}

inline Attempt sum(int a, int b)
{
    return sum(a, b, NumberText(a + b));
}

inline Attempt difference(int a, int b, QString answer, bool redo = false)
{
    return {differenceText(a, b), std::move(answer), redo};
}

inline Attempt difference(int a, int b)
{
    return difference(a, b, NumberText(a - b));
}

} // namespace Year2
