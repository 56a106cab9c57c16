// Year 2, rows 7-13: column sums and differences of two-digit numbers. The operands are
// built digit by digit so that each column carries or borrows as the kind's label says.
// None of them redoes an entry.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {

// 7: no column reaches ten.
Attempt noCarry(RandomSource &source)
{
    const int pt = RandomBelow(source, 8) + 1;
    const int pu = RandomBelow(source, 8) + 1;
    const int qt = RandomBelow(source, 9 - pt) + 1;
    const int qu = RandomBelow(source, 9 - pu) + 1;
    return columnSum(twoDigits(pt, pu), twoDigits(qt, qu));
}

// 8: the units carry; pt + qt stays at most 8, so the tens do not.
Attempt unitsCarry(RandomSource &source)
{
    const int pt = RandomBelow(source, 7) + 1;
    const int pu = RandomBelow(source, 8) + 1;
    const int qt = RandomBelow(source, 8 - pt) + 1;
    const int qu = drawCarryingDigit(source, pu);
    return columnSum(twoDigits(pt, pu), twoDigits(qt, qu));
}

// 9: the tens carry, the units do not. The units bound follows pu (pu + qu ≤ 8): bounded
// by pt, as row 8 bounds the tens, the units would carry too in some problems.
Attempt tensCarry(RandomSource &source)
{
    const int pu = RandomBelow(source, 7) + 1;
    const int pt = RandomBelow(source, 8) + 1;
    const int qu = RandomBelow(source, 8 - pu) + 1;
    const int qt = drawCarryingDigit(source, pt);
    return columnSum(twoDigits(pt, pu), twoDigits(qt, qu));
}

// 10: both columns carry.
Attempt bothCarry(RandomSource &source)
{
    const int pu = RandomBelow(source, 7) + 1;
    const int pt = RandomBelow(source, 8) + 1;
    const int qu = drawCarryingDigit(source, pu);
    const int qt = drawCarryingDigit(source, pt);
    return columnSum(twoDigits(pt, pu), twoDigits(qt, qu));
}

// 11: three two-digit numbers, the sum in four characters.
Attempt threeAddends(RandomSource &source)
{
    const int x = RandomBelow(source, 90) + 10;
    const int y = RandomBelow(source, 90) + 10;
    const int z = RandomBelow(source, 90) + 10;
    using N = ColumnNumber;
    Attempt attempt(NumberText(x) + Lit::Plus + NumberText(y) + Lit::Plus + NumberText(z)
                            + Lit::Equals,
                    PaddedNumberText(x + y + z, 2, 4));
    attempt.Column.fillStacked(
            ColumnSign::Plus, N::Whole(x), N::Whole(y), N::Whole(z), N::Whole(x + y + z));
    return attempt;
}

// 12: no column borrows; a digit of 1 in P gives 1 in Q as well.
Attempt noBorrow(RandomSource &source)
{
    const int pu = RandomBelow(source, 9) + 1;
    const int pt = RandomBelow(source, 9) + 1;
    const int qu = RandomBelow(source, pu - 1) + 1;
    const int qt = RandomBelow(source, pt - 1) + 1;
    const int p = twoDigits(pt, pu);
    const int q = twoDigits(qt, qu);
    return columnDifference(p, q, PaddedNumberText(p - q, 1, 3));
}

// 13: the units borrow; Q's units digit is drawn first and bounds P's.
Attempt unitsBorrow(RandomSource &source)
{
    const int qu = RandomBelow(source, 8) + 2;
    const int pt = RandomBelow(source, 8) + 2;
    const int pu = RandomBelow(source, qu - 1) + 1;
    const int qt = RandomBelow(source, pt - 1) + 1;
    const int p = twoDigits(pt, pu);
    const int q = twoDigits(qt, qu);
    return columnDifference(p, q, PaddedNumberText(p - q, 1, 3));
}

constexpr std::array<KindRow, 7> kinds{{
        {u"二桁の足し算の筆算(繰り上がらない）", noCarry, Worked::InColumns},
        {u"二桁の足し算の筆算(１位数が繰り上がる）", unitsCarry, Worked::InColumns},
        {u"二桁の足し算の筆算(２位数が繰り上がる）", tensCarry, Worked::InColumns},
        {u"二桁の足し算の筆算(繰り上がる）", bothCarry, Worked::InColumns},
        {u"３つの二桁の足し算の筆算", threeAddends, Worked::InColumns},
        {u"二桁の引き算の筆算(繰り下がらない）", noBorrow, Worked::InColumns},
        {u"二桁の引き算の筆算(繰り下がる）", unitsBorrow, Worked::InColumns},
}};
} // namespace

KindRows Year2TwoDigitColumnKinds()
{
    return kinds;
}
