/*
 * Decides how many printed cells each kind of a mixed sheet fills, and guards the mix held in the
 * settings. MixProblem is the shared test: StoreMix refuses whatever it reports, and MixInUse uses
 * it to see whether stored counts still fit the grid. Counts are measured against PrintedCells, so
 * a mix that was accepted can stop fitting once the columns, rows or year change.
 */
#include "core/mixplan.h"

#include "core/kindcatalogue.h"
#include "core/problemset.h"

#include <algorithm>

int PrintedCells(const WorksheetSettings &settings)
{
    return std::min(settings.Columns * settings.Rows, ProblemSet::ProblemSetSize);
}

std::vector<int> EvenSplit(int cells, int parts)
{
    std::vector<int> split;
    // 20 cells among 3 parts give 7, 7 and 6: the remainder 2 goes to the first two. With no parts
    // the loop never runs, so nothing is divided by zero.
    for (int p = 0; p < parts; ++p)
        split.push_back(cells / parts + (p < cells % parts ? 1 : 0));
    return split;
}

QString MixProblem(int grade, const std::vector<MixPart> &parts, int cells)
{
    if (parts.size() < 2)
        return QStringLiteral("混ぜる問題の種類を 2 つ以上選んでください。");
    if (int(parts.size()) > cells)
        return QStringLiteral("問題の種類の数が、プリントの問題の数（%1）より多くなっています。"
                              "種類を %1 つまでに減らすか、1 枚の問題の数を増やしてください。")
                .arg(cells);
    int sum = 0;
    for (size_t p = 0; p < parts.size(); ++p) {
        // This range check has to come before the label lookup below, which indexes the list with
        // the same number.
        if (parts[p].KindIndex < 0 || parts[p].KindIndex >= KindCount(grade))
            return QStringLiteral("%1年の問題にない種類（%2）があります。")
                    .arg(grade)
                    .arg(parts[p].KindIndex);
        for (size_t q = 0; q < p; ++q) {
            if (parts[q].KindIndex == parts[p].KindIndex)
                return QStringLiteral("同じ問題の種類（%1）が 2 回選ばれています。")
                        .arg(parts[p].KindIndex);
        }
        if (parts[p].Cells < 1)
            return QStringLiteral("%1 が 0 問です。1 問以上にするか、選ぶのをやめてください。")
                    .arg(KindLabels(grade)[parts[p].KindIndex]);
        sum += parts[p].Cells;
    }
    if (sum != cells)
        return QStringLiteral("問題の数の合計を %1 にしてください"
                              "（1 枚に刷られる問題の数です。いまは %2）。")
                .arg(cells)
                .arg(sum);
    return QString();
}

std::vector<MixPart> MixInUse(const WorksheetSettings &settings)
{
    const int cells = PrintedCells(settings);
    std::vector<MixPart> parts = settings.Mix;
    // An empty mix means a sheet of one kind and passes through unchanged.
    if (parts.empty() || MixProblem(settings.Grade, parts, cells).isEmpty())
        return parts;
    // Fewer cells than kinds: the first kinds keep one cell each.
    if (int(parts.size()) > cells)
        parts.resize(cells);
    // The stored proportions are dropped: 10, 5 and 5 on a grid cut to 12 cells become 4, 4 and 4.
    // The settings themselves keep the old counts, since only the copy is changed.
    const std::vector<int> split = EvenSplit(cells, int(parts.size()));
    for (size_t p = 0; p < parts.size(); ++p)
        parts[p].Cells = split[p];
    return parts;
}

QString MixTitle(int grade, const std::vector<MixPart> &parts)
{
    if (parts.empty() || parts.front().KindIndex < 0 || parts.front().KindIndex >= KindCount(grade))
        return QString();
    return KindLabels(grade)[parts.front().KindIndex] + QStringLiteral("など");
}

QString StoreMix(WorksheetSettings &settings, const std::vector<MixPart> &parts, bool shuffled)
{
    if (parts.empty()) {
        settings.Mix.clear();
        settings.MixShuffled = false;
        // KindIndex still holds the row that storing a mix put there, so clearing the mix leaves
        // its first kind chosen unless another was picked since.
        if (settings.KindIndex < 0 || settings.KindIndex >= KindCount(settings.Grade))
            return QString();
        return KindLabels(settings.Grade)[settings.KindIndex];
    }
    // Tested before the first assignment, so a refused mix leaves the settings as they were. The
    // year and grid must already be set.
    if (!MixProblem(settings.Grade, parts, PrintedCells(settings)).isEmpty())
        return QString();
    settings.Mix = parts;
    settings.MixShuffled = shuffled;
    settings.KindIndex = parts.front().KindIndex;
    return MixTitle(settings.Grade, parts);
}

bool SheetHasColumnForm(const WorksheetSettings &settings)
{
    if (KindHasColumnForm(settings.Grade, settings.KindIndex))
        return true;
    return std::any_of(settings.Mix.begin(), settings.Mix.end(), [&](const MixPart &p) {
        return KindHasColumnForm(settings.Grade, p.KindIndex);
    });
}
