// Year 3, rows 19-27: divisions by a one-digit divisor, with and without remainder. The
// remainder follows the quotient after "…".
#include "core/kinds/families.h"
#include "core/kinds/literals.h"
#include "core/kinds/year3parts.h"
#include "core/numbertext.h"

#include <array>

using namespace Year3;

namespace {
QString division(const QString &dividend, int s)
{
    return dividend + Lit::Divide + NumberText(s) + Lit::Equals;
}

// 19: times table plus a remainder of 1 to s − 1; dividend and divisor right-aligned in 2.
Attempt tableWithRemainder(RandomSource &source)
{
    const int q = DrawDigit(source);
    const int s = DrawFactor(source);
    const int r = DrawBelowBound(source, s - 1) + 1;
    const int n = q * s + r;
    return {RightAligned(NumberText(n), 2) + Lit::Divide + RightAligned(NumberText(s), 2)
                    + Lit::Equals,
            NumberText(n / s) + Lit::Ellipsis + Digit(n % s)};
}

// 20: tens or hundreds as the quotient, as in 60 ÷ 3 or 600 ÷ 3.
Attempt roundQuotient(RandomSource &source)
{
    const int q = DrawDigit(source);
    const int s = DrawFactor(source);
    int n = q * s * 10;
    if (FirstCase(source))
        n *= 10;
    return {RightAligned(NumberText(n), 4) + Lit::Divide + RightAligned(NumberText(s), 2)
                    + Lit::Equals,
            PaddedText(NumberText(n / s), 3, 4)};
}

// 21-23 share their draws: a quotient 10 to 39 and a divisor, then the remainder, and a
// redo unless the dividend has two digits.
struct TwoDigitDraw
{
    int q;
    int s;
    int r;
    int n;
};

template<typename Remainder>
TwoDigitDraw drawTwoDigit(RandomSource &source, Remainder remainder)
{
    const int q = RandomBelow(source, 30) + 10;
    const int s = DrawFactor(source);
    const int r = remainder(s);
    return {q, s, r, q * s + r};
}

// 21: exact.
Attempt twoDigitExact(RandomSource &source)
{
    const TwoDigitDraw d = drawTwoDigit(source, [](int) { return 0; });
    if (d.n > 99)
        return Rejected();
    return {division(NumberText(d.n), d.s), NumberText(d.q)};
}

// 22: always a remainder, written with its blank: " 12… 1".
Attempt twoDigitRemainder(RandomSource &source)
{
    const TwoDigitDraw d
            = drawTwoDigit(source, [&source](int s) { return DrawBelowBound(source, s - 1) + 1; });
    if (d.n > 99)
        return Rejected();
    return {division(NumberText(d.n), d.s), NumberText(d.q) + Lit::Ellipsis + NumberText(d.r)};
}

// 23: either; the remainder digit alone, or three blanks for an exact division.
Attempt twoDigitMixed(RandomSource &source)
{
    const TwoDigitDraw d
            = drawTwoDigit(source, [&source](int s) { return DrawBelowBound(source, s); });
    if (d.n > 99)
        return Rejected();
    const QString answer = d.r != 0 ? QString(NumberText(d.q) + Lit::Ellipsis + Digit(d.r))
                                    : QString(NumberText(d.q) + Blanks(3));
    return {division(NumberText(d.n), d.s), answer};
}

// Rows 24-26 write the remainder always, 0 included; a division that leaves one is kept
// only when a coin says so.
QString quotientAndRemainder(const QString &quotient, int n, int s)
{
    return quotient + Lit::Ellipsis + NumberText(n % s);
}

// 24: the leading digit is at least the divisor. The coin is drawn at every attempt.
Attempt leadingDigitDivides(RandomSource &source)
{
    const int h = DrawDigit(source);
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int s = DrawFactor(source);
    const int n = 100 * h + 10 * t + u;
    // The coin comes after the texts in the draw order; drawing it before building them
    // changes nothing, since building draws nothing.
    const bool rejectRemainder = FirstCase(source);
    if (h < s || (rejectRemainder && n % s != 0))
        return Rejected();
    return {division(NumberText(n), s), quotientAndRemainder(NumberText(n / s), n, s)};
}

// 25 and 26 share their texts and the closing coin.
Attempt longDivision(RandomSource &source, int n, int s)
{
    const bool rejectRemainder = FirstCase(source);
    if (rejectRemainder && n % s != 0)
        return Rejected();
    return {division(RightAligned(NumberText(n), 4), s),
            quotientAndRemainder(PaddedText(NumberText(n / s), 3, 4), n, s)};
}

// 25: the leading digit is below the divisor, with three or four digits.
Attempt leadingDigitBelow(RandomSource &source)
{
    const int s = DrawFactor(source);
    const int h = DrawBelowBound(source, s - 1) + 1;
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int v = DrawDigit(source);
    const int threeDigit = 100 * h + 10 * t + u;
    const int n = FirstCase(source) ? 10 * threeDigit + v : threeDigit;
    return longDivision(source, n, s);
}

// 26: any three digits, or a fourth one in front that is below the divisor.
Attempt threeOrFourDigits(RandomSource &source)
{
    const int s = DrawFactor(source);
    const int k = DrawBelowBound(source, s - 1) + 1;
    const int h = DrawDigit(source);
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int threeDigit = 100 * h + 10 * t + u;
    const int n = FirstCase(source) ? 1000 * k + threeDigit : threeDigit;
    return longDivision(source, n, s);
}

// 27: exact, with a two-digit quotient.
Attempt mentalExact(RandomSource &source)
{
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int s = DrawFactor(source);
    const int n = 10 * t + u;
    if (t < s || n % s != 0)
        return Rejected();
    return {division(NumberText(n), s), NumberText(n / s)};
}

constexpr std::array<KindRule, 9> rules{
        tableWithRemainder,
        roundQuotient,
        twoDigitExact,
        twoDigitRemainder,
        twoDigitMixed,
        leadingDigitDivides,
        leadingDigitBelow,
        threeOrFourDigits,
        mentalExact,
};
} // namespace

KindRules Year3DivisionKinds()
{
    return rules;
}
