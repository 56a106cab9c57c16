/*
 * Joins the family tables into one list per year, built on the first call and kept until the
 * program ends, since the returned spans point into it.
 */
#include "core/kinds/families.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace {
std::vector<KindRow> joined(std::initializer_list<KindRows> families)
{
    std::vector<KindRow> kinds;
    for (KindRows family : families)
        kinds.insert(kinds.end(), family.begin(), family.end());
    return kinds;
}
} // namespace

KindRows YearKinds(int grade)
{
    // The order sets the row numbers: the short sums fill rows 0 to 6, so the two-digit columns
    // start at 7.
    static const std::array<std::vector<KindRow>, 3> years{
            joined({Year1Kinds()}),
            joined({Year2ShortSumKinds(),
                    Year2TwoDigitColumnKinds(),
                    Year2ThreeDigitColumnKinds(),
                    Year2TimesThousandsKinds()}),
            joined({Year3TensMentalKinds(),
                    Year3MultiplicationKinds(),
                    Year3DivisionKinds(),
                    Year3DecimalKinds()}),
    };
    if (grade < 1 || grade > 3)
        return {};
    return years[grade - 1];
}
