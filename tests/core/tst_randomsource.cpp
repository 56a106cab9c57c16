#include "core/enginerandomsource.h"
#include "core/scriptedrandomsource.h"

#include <QTest>

#include <algorithm>

class tst_RandomSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomBelowEdges_data();
    void randomBelowEdges();
    void engineStaysInRange();
    void engineReseedChangesStream();
    void scriptedReplaysAndRunsOut();
};

void tst_RandomSource::randomBelowEdges_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("value");

    // clang-format off
    QTest::newRow("zero") << 0.0 << 9 << 0;
    QTest::newRow("just below one") << 0.99999999999999989 << 9 << 8;
    QTest::newRow("just below one, large n") << 0.99999999999999989 << 1000000 << 999999;
    QTest::newRow("half of eight") << 0.5 << 8 << 4;
    QTest::newRow("n of one") << 0.7 << 1 << 0;
    // clang-format on
}

void tst_RandomSource::randomBelowEdges()
{
    QFETCH(double, fraction);
    QFETCH(int, n);
    QFETCH(int, value);
    ScriptedRandomSource source({fraction});
    QCOMPARE(RandomBelow(source, n), value);
}

void tst_RandomSource::engineStaysInRange()
{
    EngineRandomSource source(12345);
    double lowest = 1;
    double highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const double f = source.RandomFraction();
        QVERIFY(f >= 0.0 && f < 1.0);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    // Uniform over the whole interval, not a corner of it.
    QVERIFY(lowest < 0.001);
    QVERIFY(highest > 0.999);
}

void tst_RandomSource::engineReseedChangesStream()
{
    EngineRandomSource a(7);
    EngineRandomSource b(7);
    QCOMPARE(a.RandomFraction(), b.RandomFraction());
    a.ReseedFromClock();
    b.ReseedFromClock();
    // Two reseeds in a row, even within one clock tick, give different streams.
    QVERIFY(a.RandomFraction() != b.RandomFraction());
}

void tst_RandomSource::scriptedReplaysAndRunsOut()
{
    ScriptedRandomSource source({0.25, 0.75});
    QCOMPARE(source.RandomFraction(), 0.25);
    source.ReseedFromClock();
    QCOMPARE(source.RandomFraction(), 0.75);
    QCOMPARE(source.consumed(), 2);
    QCOMPARE(source.reseedCount(), 1);
    QVERIFY_THROWS_EXCEPTION(RandomSourceExhausted, source.RandomFraction());
}

QTEST_APPLESS_MAIN(tst_RandomSource)
#include "tst_randomsource.moc"
