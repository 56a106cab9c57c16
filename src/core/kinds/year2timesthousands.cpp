// Year 2, rows 22-29: the times table, whole hundreds and thousands, three-digit sums
// past 1000, four-digit minus three-digit, and mixed three- and four-digit columns (rows 28
// and 29: a sum, or the larger minus the smaller, of two numbers above 100 or 1000).
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {

// 22: 1 × 1 to 9 × 9, answered in three characters.
Attempt timesTable(RandomSource &source)
{
    const int x = RandomBelow(source, 9) + 1;
    const int y = RandomBelow(source, 9) + 1;
    return {problemText(x, Lit::Times, y), PaddedNumberText(x * y, 3, 3)};
}

// 23: hundreds or thousands in five-character fields, so both forms line up.
Attempt hundredsOrThousands(RandomSource &source)
{
    int x = (RandomBelow(source, 9) + 1) * 100;
    int y = (RandomBelow(source, 9) + 1) * 100;
    if (firstCase(source)) {
        x *= 10;
        y *= 10;
    }
    return {PaddedNumberText(x, 1, 5) + Lit::Plus + PaddedNumberText(y, 1, 5) + Lit::Equals,
            PaddedNumberText(x + y, 2, 5)};
}

// 24: whole thousands minus smaller whole thousands.
Attempt thousandsMinusThousands(RandomSource &source)
{
    const int m = RandomBelow(source, 8) + 2;
    const int s = RandomBelow(source, m - 1) + 1;
    return difference(1000 * m, 1000 * s);
}

// 25: " 1200 － 500 ＝"; differences above 1000 are redone.
Attempt thousandHundredsMinusHundreds(RandomSource &source)
{
    const int s = (RandomBelow(source, 9) + 1) * 100;
    const int m = (RandomBelow(source, 9) + 1) * 100 + 1000;
    if (m - s > 1000)
        return rejected();
    return difference(m, s, PaddedNumberText(m - s, 1, 4));
}

// 26: three-digit sums of 1000 or more; smaller ones are redone.
Attempt sumPastThousand(RandomSource &source)
{
    const int x = RandomBelow(source, 900) + 100;
    const int y = RandomBelow(source, 900) + 100;
    if (x + y < 1000)
        return rejected();
    return columnSum(x, y);
}

// 27: " 1254 － 732 ＝": the minuend stays below 1000 + s, so the difference is below 1000.
Attempt fourMinusThreeDigits(RandomSource &source)
{
    const int s = RandomBelow(source, 900) + 100;
    const int m = RandomBelow(source, s) + 1000;
    return columnDifference(m, s);
}

constexpr std::array<KindRow, 8> kinds{{
        {u"九九(1から9の段までランダムに）", timesTable, Worked::OnOneLine},
        {u"何百+何百、何千+何千", hundredsOrThousands, Worked::OnOneLine},
        {u"何千－何千", thousandsMinusThousands, Worked::OnOneLine},
        {u"千何百－何百", thousandHundredsMinusHundreds, Worked::OnOneLine},
        {u"三桁の足し算の筆算(繰り上がって1000より大きくなる）",
         sumPastThousand,
         Worked::InColumns},
        {u"四桁－三桁＝三桁の筆算(1254-732)", fourMinusThreeDigits, Worked::InColumns},
        {u"3けたの筆算＋－", sumOrDifference<1000, 100, 3, 5>, Worked::InColumns},
        {u"4けたの筆算＋－", sumOrDifference<10000, 1000, 3, 6>, Worked::InColumns},
}};
} // namespace

KindRows Year2TimesThousandsKinds()
{
    return kinds;
}
