// 百ます計算 and the drill header's fields: the grid's numbers and answers for every sign and
// size, the seeded shuffle, class sets, and the fields' texts and words.
#include "core/classset.h"
#include "core/drillheader.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
WorksheetSettings drill(const QString &sign, const QString &size, bool fromOne = false)
{
    WorksheetSettings s;
    s.GridSign = sign;
    s.GridSize = size;
    s.GridFromOne = fromOne;
    return s;
}

QList<int> listOf(const std::vector<int> &numbers)
{
    return QList<int>(numbers.begin(), numbers.end());
}
} // namespace

class tst_GridDrill : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everySquare_data();
    void everySquare();
    void seedsReproduced_data();
    void seedsReproduced();
    void notADrill_data();
    void notADrill();
    void classSetsDiffer();
    void headerTexts_data();
    void headerTexts();
    void headerWords_data();
    void headerWords();
    void printedCount();
};

void tst_GridDrill::everySquare_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("fromOne");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("leftLow");
    QTest::addColumn<int>("leftHigh");
    QTest::addColumn<int>("topLow");

    // clang-format off
    QTest::newRow("＋ 10×10") << u"＋"_s << u"10×10"_s << false << 10 << 10 << 0 << 9 << 0;
    QTest::newRow("＋ 5×5") << u"＋"_s << u"5×5"_s << false << 5 << 5 << 0 << 9 << 0;
    QTest::newRow("＋ 5×10") << u"＋"_s << u"5×10"_s << false << 5 << 10 << 0 << 9 << 0;
    QTest::newRow("－ 10×10") << u"－"_s << u"10×10"_s << false << 10 << 10 << 10 << 19 << 0;
    QTest::newRow("－ 5×5") << u"－"_s << u"5×5"_s << false << 5 << 5 << 10 << 19 << 0;
    QTest::newRow("－ 5×10") << u"－"_s << u"5×10"_s << false << 5 << 10 << 10 << 19 << 0;
    QTest::newRow("× 10×10") << u"×"_s << u"10×10"_s << false << 10 << 10 << 0 << 9 << 0;
    QTest::newRow("× 5×10") << u"×"_s << u"5×10"_s << false << 5 << 10 << 0 << 9 << 0;
    // From 1 a side has nine numbers: the 10 × 10 grid is the 九九 table.
    QTest::newRow("× from 1, 10×10") << u"×"_s << u"10×10"_s << true << 9 << 9 << 1 << 9 << 1;
    QTest::newRow("× from 1, 5×5") << u"×"_s << u"5×5"_s << true << 5 << 5 << 1 << 9 << 1;
    // The choice only changes ×.
    QTest::newRow("＋ ignores from 1") << u"＋"_s << u"10×10"_s << true << 10 << 10 << 0 << 9 << 0;
    // clang-format on
}

// Over many seeds: the sides hold different numbers of their ranges (all of them when the
// grid is as wide as the range), and every square is the problem and answer of its row's
// and column's numbers.
void tst_GridDrill::everySquare()
{
    QFETCH(QString, sign);
    QFETCH(QString, size);
    QFETCH(bool, fromOne);
    QFETCH(int, down);
    QFETCH(int, across);
    QFETCH(int, leftLow);
    QFETCH(int, leftHigh);
    QFETCH(int, topLow);
    const int topHigh = 9;

    const WorksheetSettings s = drill(sign, size, fromOne);
    QVERIFY(IsGridDrill(s));
    QCOMPARE(GridDown(s), down);
    QCOMPARE(GridAcross(s), across);
    EngineRandomSource source;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        ProblemSet set;
        QVERIFY(DrawSeededSet(s, seed, source, set));
        QCOMPARE(int(set.GridLeft.size()), down);
        QCOMPARE(int(set.GridTop.size()), across);
        for (const auto &[numbers, low, high] : {std::tuple{set.GridLeft, leftLow, leftHigh},
                                                 std::tuple{set.GridTop, topLow, topHigh}}) {
            const QSet<int> distinct(numbers.begin(), numbers.end());
            QCOMPARE(int(distinct.size()), int(numbers.size()));
            for (const int n : numbers)
                QVERIFY2(n >= low && n <= high, qPrintable(QString::number(n)));
        }
        for (int r = 0; r < down; ++r) {
            for (int c = 0; c < across; ++c) {
                const int l = set.GridLeft[r];
                const int t = set.GridTop[c];
                const int answer = sign == u"＋"_s ? l + t : sign == u"－"_s ? l - t : l * t;
                const int k = r * across + c + 1;
                QCOMPARE(set.ProblemTexts[k], QString::number(l) + sign + QString::number(t));
                QCOMPARE(set.AnswerTexts[k], QString::number(answer));
                QVERIFY(answer >= 0);
            }
        }
        QVERIFY(set.ProblemTexts[down * across + 1].isEmpty());
    }
}

void tst_GridDrill::seedsReproduced_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<QList<int>>("top");
    QTest::addColumn<QList<int>>("left");

    // What these seeds make, on every platform the program is built for: the Windows build
    // runs this table too.
    // clang-format off
    QTest::newRow("＋ seed 1") << u"＋"_s << quint64(1) << QList<int>{4, 7, 9, 3, 2, 1, 5, 0, 6, 8} << QList<int>{5, 3, 9, 4, 6, 7, 0, 2, 8, 1};
    QTest::newRow("－ seed 20270102") << u"－"_s << quint64(20270102) << QList<int>{5, 9, 7, 6, 3, 4, 1, 0, 2, 8} << QList<int>{13, 11, 17, 15, 19, 18, 12, 16, 14, 10};
    QTest::newRow("× seed 2^64-1") << u"×"_s << quint64(18446744073709551615ULL) << QList<int>{0, 4, 6, 5, 2, 9, 1, 7, 8, 3} << QList<int>{9, 7, 2, 4, 1, 0, 6, 5, 3, 8};
    // clang-format on
}

void tst_GridDrill::seedsReproduced()
{
    QFETCH(QString, sign);
    QFETCH(quint64, seed);
    QFETCH(QList<int>, top);
    QFETCH(QList<int>, left);

    EngineRandomSource source;
    ProblemSet set;
    QVERIFY(DrawSeededSet(drill(sign, u"10×10"_s), seed, source, set));
    QCOMPARE(listOf(set.GridTop), top);
    QCOMPARE(listOf(set.GridLeft), left);
}

void tst_GridDrill::notADrill_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("size");

    QTest::newRow("no sign") << QString() << u"10×10"_s;
    QTest::newRow("unknown sign") << u"÷"_s << u"10×10"_s;
    QTest::newRow("unknown size") << u"＋"_s << u"7×7"_s;
}

// Anything but a known sign and size is a sheet of the kinds, which needs its kind.
void tst_GridDrill::notADrill()
{
    QFETCH(QString, sign);
    QFETCH(QString, size);

    const WorksheetSettings s = drill(sign, size);
    QVERIFY(!IsGridDrill(s));
    QVERIFY(!KindChosen(s));
    EngineRandomSource source(3);
    ProblemSet set;
    QVERIFY(!FillGridDrill(s, source, set));
    QVERIFY(!set.isGenerated());
    QCOMPARE(GenerateProblemSet(s, set, source), GenerationOutcome::NoKindChosen);
}

// Thirty pupils, thirty different orders, and the same class again from the same seed.
void tst_GridDrill::classSetsDiffer()
{
    for (const QString &size : GridSizeCaptions()) {
        const WorksheetSettings s = drill(u"×"_s, size);
        QVERIFY(KindChosen(s)); // no kind is needed
        EngineRandomSource source(11);
        const std::vector<ProblemSet> sets = GenerateClassSet(s, 30, source);
        QCOMPARE(int(sets.size()), 30);
        QSet<QList<int>> orders;
        for (const ProblemSet &set : sets)
            orders.insert(listOf(set.GridTop) + listOf(set.GridLeft));
        QCOMPARE(int(orders.size()), 30);

        EngineRandomSource again(11);
        const std::vector<ProblemSet> repeated = GenerateClassSet(s, 30, again);
        for (size_t i = 0; i < sets.size(); ++i) {
            QCOMPARE(listOf(repeated[i].GridTop), listOf(sets[i].GridTop));
            QCOMPARE(listOf(repeated[i].GridLeft), listOf(sets[i].GridLeft));
        }
    }
}

void tst_GridDrill::headerTexts_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("line");

    // clang-format off
    QTest::newRow("none") << u"none"_s << QString();
    QTest::newRow("date") << u"date"_s << u"　月　日"_s;
    QTest::newRow("class") << u"class"_s << u"　年　組　番"_s;
    QTest::newRow("score") << u"score"_s << u"　／20"_s;
    QTest::newRow("time") << u"time"_s << u"かかった時間　　分　　秒"_s;
    // Printed in one order, whatever order they were asked in.
    QTest::newRow("all, in another order") << u"time,score,class,date"_s
            << u"　月　日　　　年　組　番　　　／20　　かかった時間　　分　　秒"_s;
    // clang-format on
}

void tst_GridDrill::headerTexts()
{
    QFETCH(QString, words);
    QFETCH(QString, line);

    WorksheetSettings s;
    QCOMPARE(StoreDrillHeaderWords(s, words), QString());
    QCOMPARE(HasDrillHeader(s), !line.isEmpty());
    QCOMPARE(DrillHeaderLine(s, 20), line);
}

void tst_GridDrill::headerWords_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("stored"); // empty when refused

    QTest::newRow("all") << u"date,class,score,time"_s << u"date,class,score,time"_s;
    QTest::newRow("blanks around") << u" score , date "_s << u"date,score"_s;
    QTest::newRow("empty") << QString() << u"none"_s;
    QTest::newRow("unknown word") << u"date,grade"_s << QString();
    QTest::newRow("empty word") << u"date,,time"_s << QString();
    QTest::newRow("Japanese caption") << u"日付"_s << QString();
}

// A refused list names the words there are and leaves every field as it was.
void tst_GridDrill::headerWords()
{
    QFETCH(QString, words);
    QFETCH(QString, stored);

    WorksheetSettings s;
    s.HeaderTime = true;
    const QString fault = StoreDrillHeaderWords(s, words);
    if (stored.isEmpty()) {
        QVERIFY(fault.contains(u"date、class、score、time"_s));
        QCOMPARE(DrillHeaderWords(s), u"time"_s);
    } else {
        QCOMPARE(fault, QString());
        QCOMPARE(DrillHeaderWords(s), stored);
    }
}

// The score counts what is printed: the grid's squares, a sheet's filled cells, a mixed one's.
void tst_GridDrill::printedCount()
{
    ProblemSet empty;
    QCOMPARE(PrintedProblemCount(drill(u"＋"_s, u"5×10"_s), empty), 50);
    QCOMPARE(PrintedProblemCount(drill(u"×"_s, u"10×10"_s, true), empty), 81);

    EngineRandomSource source;
    WorksheetSettings s;
    s.Grade = 1;
    s.KindIndex = 0;
    s.Columns = 3;
    s.Rows = 7;
    ProblemSet set;
    QVERIFY(DrawSeededSet(s, 5, source, set));
    QCOMPARE(PrintedProblemCount(s, set), 21);
    s.Columns = 15;
    s.Rows = 100; // more cells than the 200 entries
    QCOMPARE(PrintedProblemCount(s, set), 200);

    s.Columns = 4;
    s.Rows = 5;
    s.Mix = {{0, 12}, {1, 8}};
    QVERIFY(DrawSeededSet(s, 5, source, set));
    QCOMPARE(PrintedProblemCount(s, set), 20);
    QCOMPARE(PrintedProblemCount(s, ProblemSet{}), 0);
}

QTEST_GUILESS_MAIN(tst_GridDrill)
#include "tst_griddrill.moc"
