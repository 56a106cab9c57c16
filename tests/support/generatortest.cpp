#include "support/generatortest.h"

#include "core/enginerandomsource.h"
#include "core/scriptedrandomsource.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace GenTest {

EntryRun runEntry(int grade, int row, const Draws &fractions)
{
    EntryRun run;
    const KindRule rule = FindKindRule(grade, row);
    if (!rule) {
        run.exhausted = true;
        run.problem = u"<no such kind>"_s;
        return run;
    }
    ScriptedRandomSource source(std::vector<double>(fractions.begin(), fractions.end()));
    try {
        const Attempt kept = GenerateEntry(rule, source);
        run.problem = kept.Problem;
        run.answer = kept.Answer;
    } catch (const RandomSourceExhausted &) {
        run.exhausted = true;
    }
    run.consumed = source.consumed();
    return run;
}

ProblemSet runSeeded(int grade, int row, std::uint64_t seed)
{
    EngineRandomSource source(seed);
    ProblemSet set;
    RunKind(grade, row, source, set);
    return set;
}

void forEachSeededEntry(int grade,
                        int row,
                        int runs,
                        const std::function<QString(const QString &, const QString &)> &check)
{
    // The soak run asks for many more presses through the environment.
    bool ok = false;
    const int soakPresses = qEnvironmentVariableIntValue("NUKAPORU_SOAK_PRESSES", &ok);
    if (ok && soakPresses > runs)
        runs = soakPresses;
    for (int seed = 1; seed <= runs; ++seed) {
        const ProblemSet set = runSeeded(grade, row, std::uint64_t(seed));
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
            const QString problem = set.ProblemTexts[i];
            const QString answer = set.AnswerTexts[i];
            const QString fault = check(problem, answer);
            if (!fault.isEmpty()) {
                QFAIL(qPrintable(
                        u"year %1 row %2, seed %3, entry %4: \"%5\" → \"%6\": %7"_s.arg(grade)
                                .arg(row)
                                .arg(seed)
                                .arg(i)
                                .arg(problem, answer, fault)));
            }
        }
    }
}

QString firstFault(std::initializer_list<std::pair<bool, const char *>> promises)
{
    for (const auto &[kept, what] : promises) {
        if (!kept)
            return QString::fromLatin1(what);
    }
    return QString();
}

} // namespace GenTest
