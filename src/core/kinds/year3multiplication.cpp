// Year 3, rows 10-18: two- and three-digit numbers times a one-digit multiplier, sorted
// by where the written multiplication carries.
#include "core/kinds/families.h"
#include "core/kinds/literals.h"
#include "core/kinds/year3parts.h"
#include "core/numbertext.h"

#include <array>

using namespace Year3;

namespace {
// The answer is NumberText(n × m) followed by `blanks`, cut to `width` (0: not padded).
Attempt product(int n, int m, int blanks, int width, bool redo = false)
{
    if (redo)
        return Rejected();
    const QString value = NumberText(n * m);
    return {NumberText(n) + Lit::Times + NumberText(m) + Lit::Equals,
            width > 0 ? PaddedText(value, blanks, width) : value};
}

Attempt threeDigits(int h, int t, int u, int m, bool redo)
{
    return product(100 * h + 10 * t + u, m, 3, 5, redo);
}

// 10: digits 1 to 4 and no partial product carries.
Attempt noCarry(RandomSource &source)
{
    const int t = RandomBelow(source, 4) + 1;
    const int m = DrawFactor(source);
    const int u = RandomBelow(source, 4) + 1;
    const ColumnProduct c = MultiplyColumns(0, t, u, m);
    return product(10 * t + u, m, 0, 0, c.Pt > 9 || c.Pu > 9);
}

// 11: exactly one of the two partial products carries.
Attempt oneCarry(RandomSource &source)
{
    const int t = DrawDigit(source);
    const int m = DrawFactor(source);
    const int u = DrawDigit(source);
    const ColumnProduct c = MultiplyColumns(0, t, u, m);
    return product(10 * t + u, m, 2, 4, (c.Pt > 9) == (c.Pu > 9));
}

// 12: digits 2 to 9 and both partial products carry.
Attempt bothCarry(RandomSource &source)
{
    const int t = RandomBelow(source, 8) + 2;
    const int m = DrawFactor(source);
    const int u = RandomBelow(source, 8) + 2;
    const ColumnProduct c = MultiplyColumns(0, t, u, m);
    return product(10 * t + u, m, 0, 0, c.Pt <= 9 || c.Pu <= 9);
}

// 13: any number from 11 to 99.
Attempt anyTwoDigit(RandomSource &source)
{
    const int n = RandomBelow(source, 89) + 11;
    const int m = DrawFactor(source);
    return product(n, m, 0, 0);
}

// 14: nothing carries out of the units or the tens (the hundreds are free). A partial
// product of 10 carries too, so it is redone as well.
Attempt threeDigitNoCarry(RandomSource &source)
{
    const int h = DrawDigit(source);
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int m = DrawFactor(source);
    const ColumnProduct c = MultiplyColumns(h, t, u, m);
    return threeDigits(h, t, u, m, c.Pt > 9 || c.Pu > 9);
}

// 15: units and tens both carry, but adding the carries never carries again.
Attempt threeDigitCarry(RandomSource &source)
{
    const int h = DrawDigit(source);
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int m = DrawFactor(source);
    const ColumnProduct c = MultiplyColumns(h, t, u, m);
    return threeDigits(h, t, u, m, c.Pt < 10 || c.Pu < 10 || c.St > 9 || c.Sh > 9);
}

// 16: adding a carry to the next partial product carries again, in the tens or the
// hundreds column.
Attempt threeDigitCarryAgain(RandomSource &source)
{
    const int h = DrawDigit(source);
    const int t = DrawDigit(source);
    const int u = DrawDigit(source);
    const int m = DrawFactor(source);
    const ColumnProduct c = MultiplyColumns(h, t, u, m);
    return threeDigits(h, t, u, m, c.St < 10 && c.Sh < 10);
}

// 17: a zero in the tens, as in 102 × 4.
Attempt zeroTens(RandomSource &source)
{
    const int h = DrawDigit(source);
    const int u = DrawDigit(source);
    const int m = DrawFactor(source);
    return threeDigits(h, 0, u, m, false);
}

// 18: any number from 100 to 999.
Attempt anyThreeDigit(RandomSource &source)
{
    const int h = DrawDigit(source);
    const int t = RandomBelow(source, 10);
    const int u = RandomBelow(source, 10);
    const int m = DrawFactor(source);
    return threeDigits(h, t, u, m, false);
}

constexpr std::array<KindRule, 9> rules{
        noCarry,
        oneCarry,
        bothCarry,
        anyTwoDigit,
        threeDigitNoCarry,
        threeDigitCarry,
        threeDigitCarryAgain,
        zeroTens,
        anyThreeDigit,
};
} // namespace

KindRules Year3MultiplicationKinds()
{
    return rules;
}
