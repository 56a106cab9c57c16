// Year 3, rows 19-27: divisions by a one-digit divisor, with and without remainder. The
// remainder follows the quotient after "…".
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {
QString division(const QString &dividend, int s)
{
    return dividend + Lit::Divide + NumberText(s) + Lit::Equals;
}

// A long division's texts with its column form: n under the bracket, s before it, the
// quotient over it, and あまり r when the answer text writes a remainder.
Attempt longDivisionAttempt(QString problem, QString answer, int n, int s, bool showsRemainder)
{
    Attempt attempt(std::move(problem), std::move(answer));
    attempt.Column.fillLongDivision(n, s, n / s, n % s, showsRemainder);
    return attempt;
}

// 19: times table plus a remainder of 1 to s − 1; dividend and divisor right-aligned in 2.
Attempt tableWithRemainder(RandomSource &source)
{
    const int q = drawDigit(source);
    const int s = drawFactor(source);
    const int r = RandomBelow(source, s - 1) + 1;
    const int n = q * s + r;
    return {rightAligned(NumberText(n), 2) + Lit::Divide + rightAligned(NumberText(s), 2)
                    + Lit::Equals,
            NumberText(n / s) + Lit::Ellipsis + digitChar(n % s)};
}

// 20: tens or hundreds as the quotient, as in 60 ÷ 3 or 600 ÷ 3.
Attempt roundQuotient(RandomSource &source)
{
    const int q = drawDigit(source);
    const int s = drawFactor(source);
    int n = q * s * 10;
    if (firstCase(source))
        n *= 10;
    return {rightAligned(NumberText(n), 4) + Lit::Divide + rightAligned(NumberText(s), 2)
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
    const int s = drawFactor(source);
    const int r = remainder(s);
    return {q, s, r, q * s + r};
}

// 21: exact.
Attempt twoDigitExact(RandomSource &source)
{
    const TwoDigitDraw d = drawTwoDigit(source, [](int) { return 0; });
    if (d.n > 99)
        return rejected();
    return longDivisionAttempt(division(NumberText(d.n), d.s), NumberText(d.q), d.n, d.s, false);
}

// 22: always a remainder, written with its blank: " 12… 1".
Attempt twoDigitRemainder(RandomSource &source)
{
    const TwoDigitDraw d
            = drawTwoDigit(source, [&source](int s) { return RandomBelow(source, s - 1) + 1; });
    if (d.n > 99)
        return rejected();
    return longDivisionAttempt(division(NumberText(d.n), d.s),
                               NumberText(d.q) + Lit::Ellipsis + NumberText(d.r),
                               d.n,
                               d.s,
                               true);
}

// 23: either; the remainder digit alone, or three blanks for an exact division.
Attempt twoDigitMixed(RandomSource &source)
{
    const TwoDigitDraw d
            = drawTwoDigit(source, [&source](int s) { return RandomBelow(source, s); });
    if (d.n > 99)
        return rejected();
    const QString answer = d.r != 0 ? QString(NumberText(d.q) + Lit::Ellipsis + digitChar(d.r))
                                    : QString(NumberText(d.q) + Blanks(3));
    return longDivisionAttempt(division(NumberText(d.n), d.s), answer, d.n, d.s, d.r != 0);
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
    const int h = drawDigit(source);
    const int t = drawDigit(source);
    const int u = drawDigit(source);
    const int s = drawFactor(source);
    const int n = threeDigits(h, t, u);
    // The coin comes after the texts in the draw order; drawing it before building them
    // changes nothing, since building draws nothing.
    const bool rejectRemainder = firstCase(source);
    if (h < s || (rejectRemainder && n % s != 0))
        return rejected();
    return longDivisionAttempt(
            division(NumberText(n), s), quotientAndRemainder(NumberText(n / s), n, s), n, s, true);
}

// 25 and 26 share their texts and the closing coin.
Attempt longDivision(RandomSource &source, int n, int s)
{
    const bool rejectRemainder = firstCase(source);
    if (rejectRemainder && n % s != 0)
        return rejected();
    return longDivisionAttempt(division(rightAligned(NumberText(n), 4), s),
                               quotientAndRemainder(PaddedText(NumberText(n / s), 3, 4), n, s),
                               n,
                               s,
                               true);
}

// 25 and 26 draw alike: the divisor, a digit below it, three more digits, then a coin
// that asks for four digits.
struct LongDraw
{
    int s;
    int lead; // 1 to s − 1
    int a;
    int b;
    int c;
    bool fourDigits;
};

LongDraw drawLong(RandomSource &source)
{
    LongDraw d{};
    d.s = drawFactor(source);
    d.lead = RandomBelow(source, d.s - 1) + 1;
    d.a = drawDigit(source);
    d.b = drawDigit(source);
    d.c = drawDigit(source);
    d.fourDigits = firstCase(source);
    return d;
}

// 25: the leading digit is below the divisor, with three or four digits.
Attempt leadingDigitBelow(RandomSource &source)
{
    const LongDraw d = drawLong(source);
    const int threeDigit = threeDigits(d.lead, d.a, d.b);
    return longDivision(source, d.fourDigits ? 10 * threeDigit + d.c : threeDigit, d.s);
}

// 26: any three digits, or a fourth one in front that is below the divisor.
Attempt threeOrFourDigits(RandomSource &source)
{
    const LongDraw d = drawLong(source);
    const int threeDigit = threeDigits(d.a, d.b, d.c);
    return longDivision(source, d.fourDigits ? 1000 * d.lead + threeDigit : threeDigit, d.s);
}

// 27: exact, with a two-digit quotient.
Attempt mentalExact(RandomSource &source)
{
    const int t = drawDigit(source);
    const int u = drawDigit(source);
    const int s = drawFactor(source);
    const int n = 10 * t + u;
    if (t < s || n % s != 0)
        return rejected();
    return {division(NumberText(n), s), NumberText(n / s)};
}

constexpr std::array<KindRow, 9> kinds{{
        {u"九九を使った余りのある割り算　56÷9", tableWithRemainder, Worked::OnOneLine},
        {u"答えが何十、何百になる割り算(60÷3)", roundQuotient, Worked::OnOneLine},
        {u"2桁÷1桁の筆算(割りきれる　84÷4)", twoDigitExact, Worked::InColumns},
        {u"2桁÷1桁の筆算(割りきれない　73÷6）", twoDigitRemainder, Worked::InColumns},
        {u"2桁÷1桁の筆算色々", twoDigitMixed, Worked::InColumns},
        {u"3桁÷1桁の筆算(はじめの位に答えがたつ 354÷2)", leadingDigitDivides, Worked::InColumns},
        {u"3，4桁÷1桁の筆算(はじめの位に答えがたたない　156÷4)",
         leadingDigitBelow,
         Worked::InColumns},
        {u"3，4桁÷1桁の筆算　色々", threeOrFourDigits, Worked::InColumns},
        {u"2桁÷1桁の暗算（割りきれる　36÷3)", mentalExact, Worked::OnOneLine},
}};
} // namespace

KindRows Year3DivisionKinds()
{
    return kinds;
}
