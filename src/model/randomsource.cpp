#include "randomsource.h"

#include <algorithm>
#include <cmath>

int RandomBelow(RandomSource &source, int n)
{
    const int value = static_cast<int>(std::floor(source.RandomFraction() * n));
    // The product stays below n for every fraction below 1; the clamp only guards
    // against a source that breaks its own contract.
    return std::clamp(value, 0, std::max(n - 1, 0));
}
