// Year 2, rows 22-29: the times table, whole hundreds and thousands, three-digit sums
// past 1000, four-digit minus three-digit, and mixed three- and four-digit columns.
#include "core/kinds/families.h"
#include "core/kinds/year2parts.h"

#include <array>
#include <utility>

using namespace Year2;

namespace {

// 22: 1 × 1 to 9 × 9, answered in three characters.
Attempt timesTable(RandomSource &source)
{
    const int x = RandomBelow(source, 9) + 1;
    const int y = RandomBelow(source, 9) + 1;
    return {NumberText(x) + Lit::Times + NumberText(y) + Lit::Equals,
            PaddedNumberText(x * y, 3, 3)};
}

// 23: hundreds or thousands in five-character fields, so both forms line up.
Attempt hundredsOrThousands(RandomSource &source)
{
    int x = (RandomBelow(source, 9) + 1) * 100;
    int y = (RandomBelow(source, 9) + 1) * 100;
    if (source.RandomFraction() > 0.5) {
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
    const int s = drawScaled(source, m - 1) + 1;
    return difference(1000 * m, 1000 * s);
}

// 25: " 1200 － 500 ＝"; differences above 1000 are redone.
Attempt thousandHundredsMinusHundreds(RandomSource &source)
{
    const int s = (RandomBelow(source, 9) + 1) * 100;
    const int m = (RandomBelow(source, 9) + 1) * 100 + 1000;
    if (m - s > 1000)
        return Rejected();
    return difference(m, s, PaddedNumberText(m - s, 1, 4));
}

// 26: three-digit sums of 1000 or more; smaller ones are redone.
Attempt sumPastThousand(RandomSource &source)
{
    const int x = RandomBelow(source, 900) + 100;
    const int y = RandomBelow(source, 900) + 100;
    if (x + y < 1000)
        return Rejected();
    return sum(x, y);
}

// 27: " 1254 － 732 ＝": the minuend stays below 1000 + s, so the difference is below 1000.
Attempt fourMinusThreeDigits(RandomSource &source)
{
    const int s = RandomBelow(source, 900) + 100;
    const int m = drawScaled(source, s) + 1000;
    return difference(m, s);
}

// 28 and 29: two numbers above `limit`, then a coin: a sum, or the difference of the
// larger minus the smaller. Only the two numbers are drawn again, never the coin.
template<int range, int limit, int width>
Attempt mixedColumns(RandomSource &source)
{
    int x = 0;
    int y = 0;
    do {
        x = RandomBelow(source, range);
        y = RandomBelow(source, range);
    } while (!(x > limit && y > limit));

    if (source.RandomFraction() > 0.5)
        return sum(x, y, PaddedNumberText(x + y, 3, width));
    if (x < y)
        std::swap(x, y);
    return difference(x, y, PaddedNumberText(x - y, 3, width));
}

constexpr std::array<KindRule, 8> rules{timesTable,
                                        hundredsOrThousands,
                                        thousandsMinusThousands,
                                        thousandHundredsMinusHundreds,
                                        sumPastThousand,
                                        fourMinusThreeDigits,
                                        mixedColumns<1000, 100, 5>,
                                        mixedColumns<10000, 1000, 6>};
} // namespace

KindRules Year2TimesThousandsKinds()
{
    return rules;
}
