// Year 3, rows 0-9: times ten, the hidden factor, short division, five- and six-digit
// column sums, and mental sums and differences of two-digit numbers.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {
// These three kinds close with an ASCII "=", not the full-width sign.
const QString AsciiEquals = QStringLiteral(" =");

// 0: " 7 × 10 =" or " 10 × 7 =".
Attempt timesTen(RandomSource &source)
{
    const int n = RandomBelow(source, 8) + 2;
    const QString problem
            = firstCase(source) ? NumberText(n) + Lit::Times + QStringLiteral(" 10") + AsciiEquals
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
            = firstCase(source)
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
    return {rightAligned(t, 9), NumberText(q)};
}

// 5: sums up to 100.
Attempt mentalSumUpTo100(RandomSource &source)
{
    const int x = RandomBelow(source, 80) + 11;
    const int y = RandomBelow(source, 80) + 11;
    if (x + y > 100)
        return rejected();
    return sum(x, y);
}

// 6: sums from 100 up.
Attempt mentalSumFrom100(RandomSource &source)
{
    const int x = RandomBelow(source, 80) + 11;
    const int y = RandomBelow(source, 80) + 11;
    if (x + y < 100)
        return rejected();
    return sum(x, y);
}

// 7: two-digit differences of two-digit numbers.
Attempt mentalDifference(RandomSource &source)
{
    const int x = RandomBelow(source, 89) + 11;
    const int y = RandomBelow(source, x - 11) + 11;
    if (x - y < 10)
        return rejected();
    return difference(x, y);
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
    const int y = RandomBelow(source, x - 11) + 11;
    return difference(x, y, PaddedText(NumberText(x - y), 2, 4));
}

constexpr std::array<KindRow, 10> kinds{{
        {u"10の掛け算　＊×10　10×＊", timesTen, Worked::OnOneLine},
        {u"□×＊＝＊　　＊×□＝＊", hiddenFactor, Worked::OnOneLine},
        {u"わり算", shortDivision, Worked::OnOneLine},
        {u"5けたの筆算", sumOrDifference<100000, 10000, 5, 7>, Worked::InColumns},
        {u"6けたの筆算", sumOrDifference<1000000, 100000, 5, 8>, Worked::InColumns},
        {u"暗算　23＋45", mentalSumUpTo100, Worked::OnOneLine},
        {u"暗算　39＋84", mentalSumFrom100, Worked::OnOneLine},
        {u"暗算　30－16", mentalDifference, Worked::OnOneLine},
        {u"暗算　100－82", fromHundred, Worked::OnOneLine},
        {u"暗算(足し算・引き算）", mentalMixed, Worked::OnOneLine},
}};
} // namespace

KindRows Year3TensMentalKinds()
{
    return kinds;
}
