#include "core/problemvariety.h"

#include <array>

namespace {
struct Variety
{
    int Grade;
    int KindIndex;
    int Different;
};

// Counted by drawing each kind until no new problem turns up; the catalogue's tests count
// them again, so a kind that changes its ranges cannot leave this table behind.
constexpr std::array<Variety, 32> varieties{{
        {1, 0, 36},   {1, 1, 36},   {1, 2, 45},   {1, 3, 81},   {1, 4, 9},    {1, 5, 45},
        {2, 0, 72},   {2, 1, 296},  {2, 2, 63},   {2, 3, 259},  {2, 4, 162},  {2, 5, 81},
        {2, 6, 36},   {2, 22, 81},  {2, 23, 162}, {2, 24, 36},  {2, 25, 45},  {3, 0, 16},
        {3, 1, 162},  {3, 2, 81},   {3, 8, 80},   {3, 10, 34},  {3, 11, 184}, {3, 14, 306},
        {3, 19, 324}, {3, 20, 144}, {3, 21, 96},  {3, 22, 244}, {3, 23, 340}, {3, 27, 82},
        {3, 28, 81},  {3, 29, 81},
}};
} // namespace

std::optional<int> DifferentProblemCount(int grade, int kindIndex)
{
    for (const Variety &v : varieties) {
        if (v.Grade == grade && v.KindIndex == kindIndex)
            return v.Different;
    }
    return std::nullopt;
}
