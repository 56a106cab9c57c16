/*
 * Lists and describes the kinds from the rows YearKinds returns, so a row number here picks the
 * same kind as in the rule lookup.
 */
#include "core/kindcatalogue.h"

#include "core/kinds/families.h"

#include <array>

namespace {
QStringList labelsOf(int grade)
{
    QStringList labels;
    for (const KindRow &kind : YearKinds(grade))
        labels.append(kind.Label.toString());
    return labels;
}
} // namespace

const QStringList &KindLabels(int grade)
{
    // Built once, on the first call, because callers are handed references; year 1 sits at index
    // 0.
    static const std::array<QStringList, 3> years{labelsOf(1), labelsOf(2), labelsOf(3)};
    static const QStringList none;
    return grade >= 1 && grade <= 3 ? years[grade - 1] : none;
}

int KindCount(int grade)
{
    return int(YearKinds(grade).size());
}

bool KindHasColumnForm(int grade, int kindIndex)
{
    const KindRows kinds = YearKinds(grade);
    // A missing year has an empty span, so even row 0 is turned away before the unchecked index.
    if (kindIndex < 0 || kindIndex >= int(kinds.size()))
        return false;
    return kinds[kindIndex].Form == Worked::InColumns;
}

QList<ProblemKind> AllKinds()
{
    QList<ProblemKind> kinds;
    for (int grade = 1; grade <= 3; ++grade) {
        const QStringList &labels = KindLabels(grade);
        for (int row = 0; row < labels.size(); ++row)
            kinds.append({grade, row, labels[row]});
    }
    return kinds;
}
