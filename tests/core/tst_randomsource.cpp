#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/scriptedrandomsource.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <cstdint>

class tst_RandomSource : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomBelowEdges_data();
    void randomBelowEdges();
    void engineVectors();
    void fractionOfBits_data();
    void fractionOfBits();
    void seedTable_data();
    void seedTable();
    void engineStaysInRange();
    void engineReseedChangesStream();
    void scriptedReplaysAndRunsOut();
    void seedReplaysStream();
    void pressDrawnAgainFromItsSeed();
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

void tst_RandomSource::engineVectors()
{
    // Known outputs of the two engines' published definitions, so that a slip in a shift,
    // a rotation or a constant shows here before it shows as a different sheet.
    std::uint64_t counter = 0;
    const std::array<std::uint64_t, 4> mixed{0xE220A8397B1DCDAFull,
                                             0x6E789E6AA1B965F4ull,
                                             0x06C45D188009454Full,
                                             0xF88BB8A8724C81ECull};
    for (std::uint64_t expected : mixed)
        QCOMPARE(Xoshiro256PlusPlus::splitMix64(counter), expected);
    QCOMPARE(Xoshiro256PlusPlus(0).state(), mixed);

    // From the state {1, 2, 3, 4}: the first is rotl(1 + 4, 23) + 1 = 5 × 2^23 + 1.
    Xoshiro256PlusPlus engine(std::array<std::uint64_t, 4>{1, 2, 3, 4});
    for (std::uint64_t expected :
         {41943041ull, 58720359ull, 3588806011781223ull, 3591011842654386ull})
        QCOMPARE(engine(), expected);
}

void tst_RandomSource::fractionOfBits_data()
{
    QTest::addColumn<qulonglong>("bits");
    QTest::addColumn<double>("fraction");

    // clang-format off
    QTest::newRow("zero") << 0ull << 0.0;
    QTest::newRow("low 11 bits are dropped") << 0x7FFull << 0.0;
    QTest::newRow("lowest kept bit") << 0x800ull << 0x1.0p-53;
    QTest::newRow("top bit") << 0x8000000000000000ull << 0.5;
    QTest::newRow("all ones stays below one") << ~0ull << 1.0 - 0x1.0p-53;
    QTest::newRow("a quarter and a bit") << 0x4000000000000800ull << 0.25 + 0x1.0p-53;
    // clang-format on
}

void tst_RandomSource::fractionOfBits()
{
    QFETCH(qulonglong, bits);
    QFETCH(double, fraction);
    // Exact equality: QCOMPARE on doubles would forgive a last-bit difference.
    QVERIFY(EngineRandomSource::fraction(bits) == fraction);
}

void tst_RandomSource::seedTable_data()
{
    // The fractions as whole numbers of 2^-53: draws 1, 2, 3 and 100 (after the source has
    // refilled its buffer). Worked out apart from this code, by the engines' definitions;
    // every build of the program, on every platform, must draw exactly these.
    QTest::addColumn<qulonglong>("seed");
    QTest::addColumn<qulonglong>("first");
    QTest::addColumn<qulonglong>("second");
    QTest::addColumn<qulonglong>("third");
    QTest::addColumn<qulonglong>("hundredth");

    // clang-format off
    QTest::newRow("0") << 0ull
        << 2923514112319844ull << 3442905506672666ull << 3239143844713295ull << 6242566541180349ull;
    QTest::newRow("1") << 1ull
        << 7310352432619640ull << 6729321042593788ull << 902079143671134ull << 688357382750075ull;
    QTest::newRow("42") << 42ull
        << 7334608696282829ull << 2871684634439142ull << 8862130818352285ull << 1672514735568232ull;
    QTest::newRow("2026") << 2026ull
        << 3846083288729203ull << 5531224394106038ull << 6502835418885857ull << 3380008890652360ull;
    QTest::newRow("123456789") << 123456789ull
        << 5414921600608228ull << 6833808526347873ull << 3555546376704754ull << 5926297790192808ull;
    QTest::newRow("2^64 - 1") << 18446744073709551615ull
        << 3054027123364292ull << 8110758116576075ull << 8018973258949433ull << 4901480693053258ull;
    // clang-format on
}

void tst_RandomSource::seedTable()
{
    QFETCH(qulonglong, seed);
    QFETCH(qulonglong, first);
    QFETCH(qulonglong, second);
    QFETCH(qulonglong, third);
    QFETCH(qulonglong, hundredth);

    EngineRandomSource source(seed);
    std::array<double, 100> draws{};
    for (double &draw : draws)
        draw = source.randomFraction();
    // Scaling by 2^53 is exact for these fractions, so the whole numbers compare exactly.
    const auto units = [&](int draw) {
        return qulonglong(draws[draw - 1] * 0x1.0p53);
    };
    QCOMPARE(units(1), first);
    QCOMPARE(units(2), second);
    QCOMPARE(units(3), third);
    QCOMPARE(units(100), hundredth);
    for (double draw : draws)
        QVERIFY(draw * 0x1.0p53 == double(qulonglong(draw * 0x1.0p53)));
}

void tst_RandomSource::engineStaysInRange()
{
    EngineRandomSource source(12345);
    double lowest = 1;
    double highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const double f = source.randomFraction();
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
    QCOMPARE(a.randomFraction(), b.randomFraction());
    a.reseedFromClock();
    b.reseedFromClock();
    // Two reseeds in a row, even within one clock tick, give different streams.
    QVERIFY(a.randomFraction() != b.randomFraction());
}

void tst_RandomSource::scriptedReplaysAndRunsOut()
{
    ScriptedRandomSource source({0.25, 0.75});
    QCOMPARE(source.randomFraction(), 0.25);
    source.reseedFromClock();
    QCOMPARE(source.randomFraction(), 0.75);
    QCOMPARE(source.consumed(), 2);
    QCOMPARE(source.reseedCount(), 1);
    QVERIFY_THROWS_EXCEPTION(RandomSourceExhausted, source.randomFraction());
}

void tst_RandomSource::seedReplaysStream()
{
    // A press's seed replays it: on a new source, and on a used one with draws buffered.
    EngineRandomSource pressed;
    const std::uint64_t seed = pressed.reseedFromClock();
    std::vector<double> stream(300);
    for (double &f : stream)
        f = pressed.randomFraction();
    EngineRandomSource fresh(seed);
    EngineRandomSource used;
    used.randomFraction();
    used.reseed(seed);
    for (const double f : stream) {
        QCOMPARE(fresh.randomFraction(), f);
        QCOMPARE(used.randomFraction(), f);
    }
    QVERIFY(pressed.reseedFromClock() != seed);
}

void tst_RandomSource::pressDrawnAgainFromItsSeed()
{
    WorksheetSettings settings;
    SelectGrade(settings, 1);
    SelectKind(settings, 13);
    EngineRandomSource source;
    ProblemSet pressed;
    std::uint64_t seed = 0;
    QCOMPARE(GenerateProblemSet(settings, pressed, source, &seed), GenerationOutcome::Generated);
    ProblemSet again;
    EngineRandomSource other;
    QVERIFY(DrawSeededSet(2, 13, seed, other, again));
    QCOMPARE(again.ProblemTexts, pressed.ProblemTexts);
    QCOMPARE(again.AnswerTexts, pressed.AnswerTexts);
    QVERIFY(again.ColumnForms == pressed.ColumnForms);
    QVERIFY(!DrawSeededSet(2, KindCount(2), seed, other, again));

    // No kind chosen: no seed given.
    settings.KindIndex = -1;
    std::uint64_t untouched = 7;
    QCOMPARE(GenerateProblemSet(settings, pressed, source, &untouched),
             GenerationOutcome::NoKindChosen);
    QCOMPARE(untouched, std::uint64_t(7));
}

QTEST_APPLESS_MAIN(tst_RandomSource)
#include "tst_randomsource.moc"
