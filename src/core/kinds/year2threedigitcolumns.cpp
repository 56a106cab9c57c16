// Year 2, rows 14-21: column sums and differences of three-digit numbers. Where the
// digits cannot be drawn to fit the pattern directly, any digits are drawn and the
// entry is redone until the columns carry or borrow as the kind's label says.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {

struct Digits
{
    int pu = 0, pt = 0, ph = 0;
    int qu = 0, qt = 0, qh = 0;

    int p() const { return threeDigits(ph, pt, pu); }
    int q() const { return threeDigits(qh, qt, qu); }
};

// Rows 15 and 16: any units and tens; ph + qh stays at most 8, so a carry into the
// hundreds keeps the sum below 1000.
Digits drawSumDigits(RandomSource &source)
{
    Digits d;
    d.pu = RandomBelow(source, 9) + 1;
    d.pt = RandomBelow(source, 9) + 1;
    d.ph = RandomBelow(source, 7) + 1;
    d.qu = RandomBelow(source, 9) + 1;
    d.qt = RandomBelow(source, 9) + 1;
    d.qh = RandomBelow(source, 8 - d.ph) + 1;
    return d;
}

// Rows 18 and 19: any units and tens; qh below ph keeps the difference positive.
Digits drawDifferenceDigits(RandomSource &source)
{
    Digits d;
    d.pu = RandomBelow(source, 9) + 1;
    d.pt = RandomBelow(source, 9) + 1;
    d.ph = RandomBelow(source, 8) + 2;
    d.qu = RandomBelow(source, 9) + 1;
    d.qt = RandomBelow(source, 9) + 1;
    d.qh = RandomBelow(source, d.ph - 1) + 1;
    return d;
}

// 14: no column reaches ten.
Attempt noCarry(RandomSource &source)
{
    Digits d;
    d.pu = RandomBelow(source, 8) + 1;
    d.pt = RandomBelow(source, 8) + 1;
    d.ph = RandomBelow(source, 8) + 1;
    d.qu = RandomBelow(source, 9 - d.pu) + 1;
    d.qt = RandomBelow(source, 9 - d.pt) + 1;
    d.qh = RandomBelow(source, 9 - d.ph) + 1;
    return columnSum(d.p(), d.q());
}

// 15: exactly one carry, from the units or from the tens. The tens count the carry
// they receive: 155 + 145 carries twice and is redone.
Attempt oneCarry(RandomSource &source)
{
    const Digits d = drawSumDigits(source);
    const bool unitsCarry = d.pu + d.qu >= 10;
    const bool tensCarry = d.pt + d.qt + (unitsCarry ? 1 : 0) >= 10;
    if (unitsCarry == tensCarry)
        return rejected();
    return columnSum(d.p(), d.q());
}

// 16: the units carry and the tens, with that carry, reach ten.
Attempt twoCarries(RandomSource &source)
{
    const Digits d = drawSumDigits(source);
    if (d.pu + d.qu < 10 || d.pt + d.qt < 9)
        return rejected();
    return columnSum(d.p(), d.q());
}

// 17: no column borrows; Q may have a 0 in its units or tens.
Attempt noBorrow(RandomSource &source)
{
    Digits d;
    d.pu = RandomBelow(source, 9) + 1;
    d.pt = RandomBelow(source, 9) + 1;
    d.ph = RandomBelow(source, 8) + 2;
    d.qu = RandomBelow(source, d.pu);
    d.qt = RandomBelow(source, d.pt);
    d.qh = RandomBelow(source, d.ph - 1) + 1;
    return columnDifference(d.p(), d.q());
}

QString paddedDifference(const Digits &d, int blanks)
{
    return PaddedNumberText(d.p() - d.q(), blanks, 5);
}

// 18: exactly one borrow. A units borrow with equal tens digits would make the tens
// borrow as well, so it is redone.
Attempt oneBorrow(RandomSource &source)
{
    const Digits d = drawDifferenceDigits(source);
    if ((d.pu >= d.qu && d.pt >= d.qt) || (d.pu < d.qu && d.pt <= d.qt))
        return rejected();
    return columnDifference(d.p(), d.q(), paddedDifference(d, 2));
}

// 19: the units borrow and the tens, after lending, borrow too.
Attempt twoBorrows(RandomSource &source)
{
    const Digits d = drawDifferenceDigits(source);
    if (d.pu >= d.qu || d.pt > d.qt)
        return rejected();
    return columnDifference(d.p(), d.q(), paddedDifference(d, 2));
}

// 20: " 403 － 329 ＝": the units borrow across the 0 in P's tens, which is not drawn.
Attempt borrowAcrossZero(RandomSource &source)
{
    Digits d;
    d.pu = RandomBelow(source, 9) + 1;
    d.ph = RandomBelow(source, 8) + 2;
    d.qu = RandomBelow(source, 9) + 1;
    d.qt = RandomBelow(source, 9) + 1;
    d.qh = RandomBelow(source, d.ph - 1) + 1;
    if (d.pu >= d.qu)
        return rejected();
    return columnDifference(d.p(), d.q(), paddedDifference(d, 4));
}

// 21: " 300 － 152 ＝": whole hundreds minus 100 to p − 1.
Attempt hundredsMinusNumber(RandomSource &source)
{
    const int p = (RandomBelow(source, 8) + 2) * 100;
    const int q = RandomBelow(source, p - 100) + 100;
    return columnDifference(p, q, PaddedNumberText(p - q, 3, 4));
}

constexpr std::array<KindRow, 8> kinds{{
        {u"三桁の足し算の筆算(繰り上がらない）", noCarry, Worked::InColumns},
        {u"三桁の足し算の筆算(１度繰り上がる）", oneCarry, Worked::InColumns},
        {u"三桁の足し算の筆算(２度繰り上がる）", twoCarries, Worked::InColumns},
        {u"三桁の引き算の筆算(繰り下がらない）", noBorrow, Worked::InColumns},
        {u"三桁の引き算の筆算(１度繰り下がる）", oneBorrow, Worked::InColumns},
        {u"三桁の引き算の筆算(２度繰り下がる）", twoBorrows, Worked::InColumns},
        {u"三桁の引き算の筆算(403-329）", borrowAcrossZero, Worked::InColumns},
        {u"三桁の引き算の筆算(300-152)", hundredsMinusNumber, Worked::InColumns},
}};
} // namespace

KindRows Year2ThreeDigitColumnKinds()
{
    return kinds;
}
