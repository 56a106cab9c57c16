#pragma once

#include "core/generationdriver.h"
#include "core/problemset.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

// Helpers for generator tests: scripted draws for one entry, seeded runs for invariants.
namespace GenTest {

// The fractions a scripted entry draws, in order.
using Draws = QList<double>;

// The fraction that makes RandomBelow(n) give k.
inline double below(int k, int n)
{
    return (k + 0.5) / n;
}

// The fraction of a digit drawn as RandomBelow(9) + 1.
inline double digit(int d)
{
    return below(d - 1, 9);
}

struct EntryRun
{
    QString problem;
    QString answer;
    ColumnProblem column;
    int consumed = 0;       // fractions drawn until the entry was kept
    bool exhausted = false; // the script ran out before an attempt was kept
};

// Draws one entry of (year, row) from the given fractions, redoing as the kind says.
EntryRun runEntry(int grade, int row, const Draws &fractions);

// Runs the whole kind on a production engine with a fixed seed.
ProblemSet runSeeded(int grade, int row, std::uint64_t seed);

// The column form an entry of (year, row) should carry, read back from its two texts: the
// numbers, the sign, the answer and any remainder after "…". Empty for a kind worked on
// one line; for a column kind whose texts cannot be read, a form no rule makes (shown as
// "<unread>"). The program never reads its texts back; only the tests do, to check it.
ColumnProblem expectedColumn(int grade, int row, const QString &problem, const QString &answer);

// Calls check(problem, answer) for every entry of `runs` seeded sets (seeds 1..runs, or
// more when NUKAPORU_SOAK_PRESSES asks for more), and checks that every entry's column
// form agrees with its texts (see expectedColumn).
// The check returns an empty text when the entry is fine, else what is wrong; the first
// failure is reported with its seed and entry.
void forEachSeededEntry(int grade,
                        int row,
                        int runs,
                        const std::function<QString(const QString &, const QString &)> &check);

// The first broken promise of a checked entry, or an empty text when all are kept.
QString firstFault(std::initializer_list<std::pair<bool, const char *>> promises);

} // namespace GenTest

// How QCOMPARE shows a column form: "＋ 34 42 = 76", "84 ÷ 4 = 21 … 0 (no あまり)".
char *toString(const ColumnProblem &form);
