// Year 2, rows 0-6: a one-digit number with a two-digit one or a whole ten, whole tens
// and whole hundreds. None of them redoes an entry.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {

// 0: the sum is a whole ten, " 24 ＋ 6 ＝" → " 30".
Attempt sumToTen(RandomSource &source)
{
    const int s = RandomBelow(source, 9) + 1;
    const int t = (RandomBelow(source, 8) + 1) * 10 + 10;
    return sum(t - s, s);
}

// 1: the units carry; the one-digit addend bounds the units digit from below.
Attempt carryingSum(RandomSource &source)
{
    const int s = RandomBelow(source, 9) + 1;
    const int u = drawCarryingDigit(source, s);
    const int p = (RandomBelow(source, 8) + 1) * 10 + u;
    return sum(p, s);
}

// 2: a whole ten minus a one-digit number.
Attempt tenMinusDigit(RandomSource &source)
{
    const int s = RandomBelow(source, 9) + 1;
    const int m = (RandomBelow(source, 7) + 2) * 10;
    return difference(m, s);
}

// 3: the subtrahend is at least the minuend's units digit.
Attempt borrowingDifference(RandomSource &source)
{
    const int u = RandomBelow(source, 9) + 1;
    const int s = RandomBelow(source, 9 - u) + u;
    const int m = (RandomBelow(source, 7) + 2) * 10 + u;
    return difference(m, s);
}

// 4: tens or hundreds in four-character fields, the second draw standing first, so
// both forms line up on the sheet.
Attempt tensOrHundreds(RandomSource &source)
{
    int x = RandomBelow(source, 9) + 1;
    int y = RandomBelow(source, 9) + 1;
    const int scale = firstCase(source) ? 10 : 100;
    x *= scale;
    y *= scale;
    return {RightAlignedText(NumberText(y), 3, 4) + Lit::Plus + PaddedNumberText(x, 1, 4)
                    + Lit::Equals,
            PaddedNumberText(x + y, 3, 4)};
}

// 5: " 130 － 50 ＝", answered in four characters.
Attempt hundredTensMinusTens(RandomSource &source)
{
    const int s = (RandomBelow(source, 9) + 1) * 10;
    const int m = (RandomBelow(source, 9) + 1) * 10 + 100;
    return difference(m, s, PaddedNumberText(m - s, 1, 4));
}

// 6: whole hundreds minus smaller whole hundreds.
Attempt hundredsMinusHundreds(RandomSource &source)
{
    const int h = RandomBelow(source, 8) + 2;
    const int s = (RandomBelow(source, h - 1) + 1) * 100;
    return difference(100 * h, s);
}

constexpr std::array<KindRow, 7> kinds{{
        {u"二桁＋一桁は何十 24+6=30", sumToTen, Worked::OnOneLine},
        {u"二桁＋一桁で繰り上がる", carryingSum, Worked::OnOneLine},
        {u"何十－一桁", tenMinusDigit, Worked::OnOneLine},
        {u"二桁－一桁で繰り下がる", borrowingDifference, Worked::OnOneLine},
        {u"何十＋何十、何百＋何百", tensOrHundreds, Worked::OnOneLine},
        {u"百何十－何十", hundredTensMinusTens, Worked::OnOneLine},
        {u"何百－何百", hundredsMinusHundreds, Worked::OnOneLine},
}};
} // namespace

KindRows Year2ShortSumKinds()
{
    return kinds;
}
