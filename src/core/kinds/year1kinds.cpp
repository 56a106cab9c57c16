// Year 1: one-digit sums and differences, completing ten, subtraction with a borrow.
#include "core/kinds/families.h"
#include "core/kinds/literals.h"
#include "core/numbertext.h"

#include <array>
#include <cmath>

namespace {
int drawUpTo(RandomSource &source, int bound)
{
    return static_cast<int>(std::floor(bound * source.RandomFraction()));
}

Attempt sum(int a, int b, QString answer)
{
    return {NumberText(a) + Lit::Plus + NumberText(b) + Lit::Equals, std::move(answer)};
}

Attempt difference(int a, int b)
{
    return {NumberText(a) + Lit::Minus + NumberText(b) + Lit::Equals, NumberText(a - b)};
}

// 0: sums up to 9; b is drawn from what a leaves.
Attempt sumBelowTen(RandomSource &source)
{
    const int a = RandomBelow(source, 8) + 1;
    const int b = drawUpTo(source, 9 - a) + 1;
    return sum(a, b, NumberText(a + b));
}

// 1: differences 1 to 8.
Attempt smallDifference(RandomSource &source)
{
    const int a = RandomBelow(source, 8) + 2;
    const int b = drawUpTo(source, a - 1) + 1;
    return difference(a, b);
}

// 2: sums of 10 or more only.
Attempt carryingSum(RandomSource &source)
{
    const int a = RandomBelow(source, 9) + 1;
    const int b = RandomBelow(source, 9) + 1;
    if (a + b < 10)
        return Rejected();
    return sum(a, b, NumberText(a + b));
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
    const int b = static_cast<int>(std::floor((9 - u) * source.RandomFraction() + 1)) + u;
    const int a = u + 10;
    return difference(a, b);
}

constexpr std::array<KindRule, 6> rules{
        sumBelowTen, smallDifference, carryingSum, anySum, makeTen, borrowingDifference};
} // namespace

KindRules Year1Kinds()
{
    return rules;
}
