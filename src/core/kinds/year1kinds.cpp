// Year 1: one-digit sums and differences, completing ten, subtraction with a borrow.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {

// 0: sums up to 9; b is drawn from what a leaves.
Attempt sumBelowTen(RandomSource &source)
{
    const int a = RandomBelow(source, 8) + 1;
    const int b = RandomBelow(source, 9 - a) + 1;
    return sum(a, b);
}

// 1: differences 1 to 8.
Attempt smallDifference(RandomSource &source)
{
    const int a = RandomBelow(source, 8) + 2;
    const int b = RandomBelow(source, a - 1) + 1;
    return difference(a, b);
}

// 2: sums of 10 or more only.
Attempt carryingSum(RandomSource &source)
{
    const int a = RandomBelow(source, 9) + 1;
    const int b = RandomBelow(source, 9) + 1;
    if (a + b < 10)
        return rejected();
    return sum(a, b);
}

// 3: any sum; the answer is always three characters wide.
Attempt anySum(RandomSource &source)
{
    const int a = RandomBelow(source, 9) + 1;
    const int b = RandomBelow(source, 9) + 1;
    return sum(a, b, PaddedText(NumberText(a + b), 3, 3));
}

// 4: " 3＋□＝10", answered " □= 7".
Attempt makeTen(RandomSource &source)
{
    const int a = RandomBelow(source, 9) + 1;
    return {NumberText(a) + QStringLiteral("＋") + Lit::Box + QStringLiteral("＝10"),
            QStringLiteral(" □=") + NumberText(10 - a)};
}

// 5: 10 to 18 minus a subtrahend above the minuend's ones digit.
Attempt borrowingDifference(RandomSource &source)
{
    const int u = RandomBelow(source, 9);
    // The 1 is added after the floor: inside it, (9 − u) × f + 1 rounds up to 2 for u = 8
    // and the largest fraction below 1, and 18 − 10 does not borrow.
    const int b = RandomBelow(source, 9 - u) + 1 + u;
    const int a = u + 10;
    return difference(a, b);
}

constexpr std::array<KindRow, 6> kinds{{
        {u"一桁＋一桁＝一桁", sumBelowTen, Worked::OnOneLine},
        {u"一桁の引き算　　５－１", smallDifference, Worked::OnOneLine},
        {u"繰り上がる一桁の足し算", carryingSum, Worked::OnOneLine},
        {u"一桁の足し算(繰り上がりありなし）", anySum, Worked::OnOneLine},
        {u"足して１０", makeTen, Worked::OnOneLine},
        {u"繰り下がる引き算", borrowingDifference, Worked::OnOneLine},
}};
} // namespace

KindRows Year1Kinds()
{
    return kinds;
}
