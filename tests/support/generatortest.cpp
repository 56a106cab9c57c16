#include "support/generatortest.h"

#include "core/enginerandomsource.h"
#include "core/scriptedrandomsource.h"

#include <QTest>

namespace GenTest {

EntryRun runEntry(int grade, int row, const QList<double> &fractions)
{
    EntryRun run;
    const KindRule rule = FindKindRule(grade, row);
    if (!rule) {
        run.exhausted = true;
        run.problem = QStringLiteral("<no such kind>");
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

void addExampleColumns()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<double>>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");
}

void addKindRows(int first, int last)
{
    QTest::addColumn<int>("row");
    for (int row = first; row <= last; ++row)
        QTest::addRow("row %d", row) << row;
}

void addRow(const char *name,
            int row,
            const QList<double> &draws,
            const QString &problem,
            const QString &answer,
            int consumed)
{
    QTest::newRow(name) << row << draws << problem << answer << consumed;
}

void checkExample(int grade)
{
    QFETCH(int, row);
    QFETCH(QList<double>, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const EntryRun run = runEntry(grade, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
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
                        QStringLiteral("year %1 row %2, seed %3, entry %4: \"%5\" → \"%6\": %7")
                                .arg(grade)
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
