// Year 3, rows 10-18: two- and three-digit numbers times a one-digit multiplier, sorted
// by where the written multiplication carries.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {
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

ColumnProduct multiplyColumns(int h, int t, int u, int m)
{
    ColumnProduct c;
    c.Pu = u * m;
    c.Pt = t * m;
    c.Ph = h * m;
    c.St = c.Pu / 10 + c.Pt % 10;
    c.Sh = c.Pt / 10 + c.Ph % 10;
    return c;
}

// " n × m ＝" with its answer text, and n over m in columns.
Attempt product(int n, int m, QString answer)
{
    using N = ColumnNumber;
    Attempt attempt(problemText(n, Lit::Times, m), std::move(answer));
    attempt.Column.fillStacked(ColumnSign::Times, N::Whole(n), N::Whole(m), N::Whole(n * m));
    return attempt;
}

// The answer is NumberText(n × m) followed by `blanks`, cut to `width`.
Attempt product(int n, int m, int blanks, int width)
{
    return product(n, m, PaddedNumberText(n * m, blanks, width));
}

Attempt product(int n, int m)
{
    return product(n, m, NumberText(n * m));
}

Attempt threeDigitProduct(int h, int t, int u, int m)
{
    return product(threeDigits(h, t, u), m, 3, 5);
}

// 10: digits 1 to 4 and no partial product carries.
Attempt noCarry(RandomSource &source)
{
    const int t = RandomBelow(source, 4) + 1;
    const int m = drawFactor(source);
    const int u = RandomBelow(source, 4) + 1;
    const ColumnProduct c = multiplyColumns(0, t, u, m);
    if (c.Pt > 9 || c.Pu > 9)
        return rejected();
    return product(10 * t + u, m);
}

// 11: exactly one of the two partial products carries.
Attempt oneCarry(RandomSource &source)
{
    const int t = drawDigit(source);
    const int m = drawFactor(source);
    const int u = drawDigit(source);
    const ColumnProduct c = multiplyColumns(0, t, u, m);
    if ((c.Pt > 9) == (c.Pu > 9))
        return rejected();
    return product(10 * t + u, m, 2, 4);
}

// 12: digits 2 to 9 and both partial products carry.
Attempt bothCarry(RandomSource &source)
{
    const int t = RandomBelow(source, 8) + 2;
    const int m = drawFactor(source);
    const int u = RandomBelow(source, 8) + 2;
    const ColumnProduct c = multiplyColumns(0, t, u, m);
    if (c.Pt <= 9 || c.Pu <= 9)
        return rejected();
    return product(10 * t + u, m);
}

// 13: any number from 11 to 99.
Attempt anyTwoDigit(RandomSource &source)
{
    const int n = RandomBelow(source, 89) + 11;
    const int m = drawFactor(source);
    return product(n, m);
}

// 14: nothing carries out of the units or the tens (the hundreds are free). A partial
// product of 10 carries too, so it is redone as well.
Attempt threeDigitNoCarry(RandomSource &source)
{
    const int h = drawDigit(source);
    const int t = drawDigit(source);
    const int u = drawDigit(source);
    const int m = drawFactor(source);
    const ColumnProduct c = multiplyColumns(h, t, u, m);
    if (c.Pt > 9 || c.Pu > 9)
        return rejected();
    return threeDigitProduct(h, t, u, m);
}

// 15: units and tens both carry, but adding the carries never carries again.
Attempt threeDigitCarry(RandomSource &source)
{
    const int h = drawDigit(source);
    const int t = drawDigit(source);
    const int u = drawDigit(source);
    const int m = drawFactor(source);
    const ColumnProduct c = multiplyColumns(h, t, u, m);
    if (c.Pt < 10 || c.Pu < 10 || c.St > 9 || c.Sh > 9)
        return rejected();
    return threeDigitProduct(h, t, u, m);
}

// 16: adding a carry to the next partial product carries again, in the tens or the
// hundreds column.
Attempt threeDigitCarryAgain(RandomSource &source)
{
    const int h = drawDigit(source);
    const int t = drawDigit(source);
    const int u = drawDigit(source);
    const int m = drawFactor(source);
    const ColumnProduct c = multiplyColumns(h, t, u, m);
    if (c.St < 10 && c.Sh < 10)
        return rejected();
    return threeDigitProduct(h, t, u, m);
}

// 17: a zero in the tens, as in 102 × 4.
Attempt zeroTens(RandomSource &source)
{
    const int h = drawDigit(source);
    const int u = drawDigit(source);
    const int m = drawFactor(source);
    return threeDigitProduct(h, 0, u, m);
}

// 18: any number from 100 to 999.
Attempt anyThreeDigit(RandomSource &source)
{
    const int h = drawDigit(source);
    const int t = RandomBelow(source, 10);
    const int u = RandomBelow(source, 10);
    const int m = drawFactor(source);
    return threeDigitProduct(h, t, u, m);
}

constexpr std::array<KindRow, 9> kinds{{
        {u"筆算(21×4)", noCarry, Worked::InColumns},
        {u"筆算(13×4)", oneCarry, Worked::InColumns},
        {u"筆算(43×6)", bothCarry, Worked::InColumns},
        {u"2桁×1桁の筆算色々", anyTwoDigit, Worked::InColumns},
        {u"3桁×1桁の筆算(繰り上がりなし、511×6）", threeDigitNoCarry, Worked::InColumns},
        {u"3桁×1桁の筆算(繰り上がる　287×7)", threeDigitCarry, Worked::InColumns},
        {u"3桁×1桁の筆算(部分積の和が繰り上がる 239×6)", threeDigitCarryAgain, Worked::InColumns},
        {u"3桁×1桁の筆算(空位がある　102×4）", zeroTens, Worked::InColumns},
        {u"3桁×1桁の筆算色々", anyThreeDigit, Worked::InColumns},
}};
} // namespace

KindRows Year3MultiplicationKinds()
{
    return kinds;
}
