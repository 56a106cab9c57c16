/*
 * Builds a grid sheet from two setting strings, the sign and the size, each looked up by exact
 * text in a fixed table. The sign's row gives the range of numbers for each side, and the size is
 * then cut down to what those ranges can supply. FillGridDrill joins these steps: it shuffles the
 * ranges, keeps the printed part and writes one entry per square. Only the random source carries
 * state from call to call, so the order of its draws matters.
 */
#include "core/griddrill.h"

#include "core/distinctdraw.h"

#include <algorithm>
#include <numeric>

const std::vector<GridSign> &GridSigns()
{
    static const std::vector<GridSign> signs{
            {QStringLiteral("＋"),
             QStringLiteral("plus"),
             QStringLiteral("百ます計算（たし算）"),
             0,
             9,
             0,
             9},
            {QStringLiteral("－"),
             QStringLiteral("minus"),
             QStringLiteral("百ます計算（ひき算）"),
             10,
             19,
             0,
             9},
            {QStringLiteral("×"),
             QStringLiteral("times"),
             QStringLiteral("百ます計算（かけ算）"),
             0,
             9,
             0,
             9},
    };
    return signs;
}

const std::vector<GridSize> &GridSizes()
{
    static const std::vector<GridSize> sizes{
            {QStringLiteral("10×10"), 10, 10},
            {QStringLiteral("5×5"), 5, 5},
            {QStringLiteral("5×10"), 5, 10},
    };
    return sizes;
}

QStringList GridSizeCaptions()
{
    QStringList captions;
    for (const GridSize &size : GridSizes())
        captions.append(size.Caption);
    return captions;
}

std::optional<GridSign> FindGridSign(const QString &sign)
{
    for (const GridSign &row : GridSigns()) {
        if (row.Sign == sign)
            return row;
    }
    return std::nullopt;
}

std::optional<GridSign> FindGridSignWord(const QString &word)
{
    for (const GridSign &row : GridSigns()) {
        if (row.Word == word || row.Sign == word)
            return row;
    }
    return std::nullopt;
}

std::optional<GridSize> FindGridSize(const QString &caption)
{
    for (const GridSize &row : GridSizes()) {
        if (row.Caption == caption)
            return row;
    }
    return std::nullopt;
}

// A known sign with an unknown size is no drill, so both lookups must succeed.
bool IsGridDrill(const WorksheetSettings &settings)
{
    return FindGridSign(settings.GridSign).has_value()
           && FindGridSize(settings.GridSize).has_value();
}

namespace {
bool fromOne(const GridSign &sign, const WorksheetSettings &settings)
{
    return settings.GridFromOne && sign.Sign == QStringLiteral("×");
}

// The side's numbers, lowest first.
std::vector<int> numbersOf(const GridRange &range)
{
    // The range must not be empty: Count() goes straight in as the vector's size.
    std::vector<int> numbers(range.Count());
    std::iota(numbers.begin(), numbers.end(), range.Low);
    return numbers;
}
} // namespace

GridRange LeftRange(const GridSign &sign, const WorksheetSettings &settings)
{
    // Only a low end of 0 is raised: × becomes 1 to 9, nine numbers, while a low already above 1
    // would stay.
    return {fromOne(sign, settings) ? std::max(sign.LeftLow, 1) : sign.LeftLow, sign.LeftHigh};
}

GridRange TopRange(const GridSign &sign, const WorksheetSettings &settings)
{
    return {fromOne(sign, settings) ? std::max(sign.TopLow, 1) : sign.TopLow, sign.TopHigh};
}

int GridDown(const WorksheetSettings &settings)
{
    const std::optional<GridSign> sign = FindGridSign(settings.GridSign);
    const std::optional<GridSize> size = FindGridSize(settings.GridSize);
    if (!sign || !size)
        return 0;
    // For × from 1 at 10×10 this is min(10, 9) = 9.
    return std::min(size->Down, LeftRange(*sign, settings).Count());
}

int GridAcross(const WorksheetSettings &settings)
{
    const std::optional<GridSign> sign = FindGridSign(settings.GridSign);
    const std::optional<GridSize> size = FindGridSize(settings.GridSize);
    if (!sign || !size)
        return 0;
    return std::min(size->Across, TopRange(*sign, settings).Count());
}

int GridAnswer(const QString &sign, int left, int top)
{
    if (sign == QStringLiteral("－"))
        return left - top;
    if (sign == QStringLiteral("×"))
        return left * top;
    // Any sign other than － and × is added, an unknown one included.
    return left + top;
}

bool FillGridDrill(const WorksheetSettings &settings, RandomSource &source, ProblemSet &set)
{
    const std::optional<GridSign> sign = FindGridSign(settings.GridSign);
    if (!sign || !IsGridDrill(settings))
        return false;
    // The top first, then the left: the order of the draws is part of what a seed means.
    std::vector<int> top = numbersOf(TopRange(*sign, settings));
    std::vector<int> left = numbersOf(LeftRange(*sign, settings));
    // Whole ranges are shuffled before the cut, so a side never repeats a number, and for one
    // seed, sign and range a 5×5 sheet is the top left corner of the 10×10 one.
    ShuffleWith(source, top);
    ShuffleWith(source, left);
    // These calls only ever shorten: GridAcross and GridDown stay within the ranges' counts, so
    // resize adds no zeros.
    top.resize(GridAcross(settings));
    left.resize(GridDown(settings));

    ProblemSet fresh;
    fresh.GridTop = top;
    fresh.GridLeft = left;
    // Entries count from 1 along each row: with ten across, the second row starts at 11.
    int k = 1;
    for (const int l : left) {
        for (const int t : top) {
            fresh.ProblemTexts[k] = QStringLiteral("%1%2%3").arg(l).arg(sign->Sign).arg(t);
            fresh.AnswerTexts[k] = QString::number(GridAnswer(sign->Sign, l, t));
            ++k;
        }
    }
    // The whole set is replaced, so nothing of an earlier sheet stays beyond the last square.
    set = std::move(fresh);
    return true;
}
