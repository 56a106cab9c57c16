// Year 3, rows 0-9: times ten, the hidden factor, short division, five- and six-digit
// column sums, and mental sums and differences of two-digit numbers.
#include "core/kinds/families.h"
#include "core/kinds/literals.h"
#include "core/kinds/year3parts.h"
#include "core/numbertext.h"

#include <array>
#include <utility>

using namespace Year3;

namespace {
// These three kinds close with an ASCII "=", not the full-width sign.
const QString AsciiEquals = QStringLiteral(" =");

Attempt sum(int x, int y, QString answer)
{
    return {NumberText(x) + Lit::Plus + NumberText(y) + Lit::Equals, std::move(answer)};
}

Attempt difference(int x, int y, QString answer)
{
    return {NumberText(x) + Lit::Minus + NumberText(y) + Lit::Equals, std::move(answer)};
}

// 0: " 7 × 10 =" or " 10 × 7 =".
Attempt timesTen(RandomSource &source)
{
    const int n = RandomBelow(source, 8) + 2;
    const QString problem
            = FirstCase(source) ? NumberText(n) + Lit::Times + QStringLiteral(" 10") + AsciiEquals
                                : QStringLiteral(" 10") + Lit::Times + NumberText(n) + AsciiEquals;
    return {problem, NumberText(10 * n)};
}

// 1: one factor hidden in a box; the problem is padded to 14 characters.
Attempt hiddenFactor(RandomSource &source)
{
    const int s = RandomBelow(source, 9) + 1;
    const int u = RandomBelow(source, 9) + 1;
    const QString product = NumberText(s * u);
    const QString t
            = FirstCase(source)
                      ? NumberText(s) + Lit::Times + QStringLiteral(" □ ＝") + product
                      : QStringLiteral("□ ×") + NumberText(s) + QStringLiteral("　＝") + product;
    return {PaddedText(t, 7, 11) + QStringLiteral(" □＝"), NumberText(u)};
}

// 2: an exact division from the times table, right-aligned in 9 characters.
Attempt shortDivision(RandomSource &source)
{
    const int q = RandomBelow(source, 9) + 1;
    const int s = RandomBelow(source, 9) + 1;
    const QString t = NumberText(q * s) + Lit::Divide + NumberText(s) + AsciiEquals;
    return {RightAligned(t, 9), NumberText(q)};
}

// 3, 4: both operands above `threshold`; a subtraction puts the larger one first. Only the
// two operands are drawn again when one is too small, so the test sits inside the rule.
template<int Bound, int Threshold, int Width>
Attempt largeColumns(RandomSource &source)
{
    int x = 0;
    int y = 0;
    do {
        x = RandomBelow(source, Bound);
        y = RandomBelow(source, Bound);
    } while (x <= Threshold || y <= Threshold);

    if (FirstCase(source))
        return sum(x, y, PaddedText(NumberText(x + y), 5, Width));
    if (x < y)
        std::swap(x, y);
    return difference(x, y, PaddedText(NumberText(x - y), 5, Width));
}

// 5: sums up to 100.
Attempt mentalSumUpTo100(RandomSource &source)
{
    const int x = RandomBelow(source, 80) + 11;
    const int y = RandomBelow(source, 80) + 11;
    if (x + y > 100)
        return Rejected();
    return sum(x, y, NumberText(x + y));
}

// 6: sums from 100 up.
Attempt mentalSumFrom100(RandomSource &source)
{
    const int x = RandomBelow(source, 80) + 11;
    const int y = RandomBelow(source, 80) + 11;
    if (x + y < 100)
        return Rejected();
    return sum(x, y, NumberText(x + y));
}

// 7: two-digit differences of two-digit numbers.
Attempt mentalDifference(RandomSource &source)
{
    const int x = RandomBelow(source, 89) + 11;
    const int y = DrawBelowBound(source, x - 11) + 11;
    if (x - y < 10)
        return Rejected();
    return difference(x, y, NumberText(x - y));
}

// 8: "100 － 82 ＝", with no blank before the 100.
Attempt fromHundred(RandomSource &source)
{
    const int y = RandomBelow(source, 80) + 11;
    return {QStringLiteral("100") + Lit::Minus + NumberText(y) + Lit::Equals, NumberText(100 - y)};
}

// 9: either of the above without redo; every answer is 4 characters.
Attempt mentalMixed(RandomSource &source)
{
    if (RandomBelow(source, 2) == 0) {
        const int x = RandomBelow(source, 80) + 11;
        const int y = RandomBelow(source, 80) + 11;
        return sum(x, y, PaddedText(NumberText(x + y), 2, 4));
    }
    const int x = RandomBelow(source, 89) + 11;
    const int y = DrawBelowBound(source, x - 11) + 11;
    return difference(x, y, PaddedText(NumberText(x - y), 2, 4));
}

constexpr std::array<KindRule, 10> rules{
        timesTen,
        hiddenFactor,
        shortDivision,
        largeColumns<100000, 10000, 7>,
        largeColumns<1000000, 100000, 8>,
        mentalSumUpTo100,
        mentalSumFrom100,
        mentalDifference,
        fromHundred,
        mentalMixed,
};
} // namespace

KindRules Year3TensMentalKinds()
{
    return rules;
}
