/*
 * Tests generator rows 0 to 5 in two ways. Scripted draws go through GenTest::runEntry, and the
 * texts, the number of draws used and the column data it returns are compared with a table shared
 * by two tests. Seeded entries are read back from their texts alone, so the operands and the
 * result can be held against the limits of their row without knowing the draws.
 */
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

using GenTest::below;
using GenTest::Draws;
using namespace Qt::Literals::StringLiterals;

class tst_Year1Kinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void columnForms_data();
    void columnForms();
    void invariants_data();
    void invariants();
};

// The values in a row must follow the order of the addColumn calls, and the draws the order in
// which the generator takes them. below(k, n) selects choice k, counted from 0, out of n: in "0: 3
// + 5", choice 2 of 8 gives 3, then choice 4 of the six addends that keep the sum below ten gives
// 5.
void tst_Year1Kinds::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("0: 3 + 5") << 0 << Draws{below(2, 8), below(4, 6)} << u" 3 ＋ 5 ＝"_s << u" 8"_s << 2;
    QTest::newRow("0: largest second operand") << 0 << Draws{below(0, 8), 0.999} << u" 1 ＋ 8 ＝"_s << u" 9"_s << 2;
    QTest::newRow("1: 7 - 3") << 1 << Draws{below(5, 8), below(2, 6)} << u" 7 － 3 ＝"_s << u" 4"_s << 2;
    QTest::newRow("1: 2 - 1 only") << 1 << Draws{below(0, 8), 0.999} << u" 2 － 1 ＝"_s << u" 1"_s << 2;
    QTest::newRow("2: 8 + 5") << 2 << Draws{below(7, 9), below(4, 9)} << u" 8 ＋ 5 ＝"_s << u" 13"_s << 2;
    // 4 + 5 is only 9, so both operands are drawn again, and the rejected pair still counts: 4
    // consumed, not 2.
    QTest::newRow("2: 4 + 5 redone, 5 + 5 kept") << 2 << Draws{below(3, 9), below(4, 9), below(4, 9), below(4, 9)} << u" 5 ＋ 5 ＝"_s << u" 10"_s << 4;
    QTest::newRow("3: 2 + 5") << 3 << Draws{below(1, 9), below(4, 9)} << u" 2 ＋ 5 ＝"_s << u" 7 "_s << 2;
    QTest::newRow("3: 9 + 4") << 3 << Draws{below(8, 9), below(3, 9)} << u" 9 ＋ 4 ＝"_s << u" 13"_s << 2;
    QTest::newRow("4: 3 + box") << 4 << Draws{below(2, 9)} << u" 3＋□＝10"_s << u" □= 7"_s << 1;
    QTest::newRow("4: 9 + box") << 4 << Draws{below(8, 9)} << u" 9＋□＝10"_s << u" □= 1"_s << 1;
    // The first draw sets the units of the minuend, here 3. The subtrahend starts one above them,
    // so choice 3 of the six values 4 to 9 is 7.
    QTest::newRow("5: 13 - 7") << 5 << Draws{below(3, 9), below(3, 6)} << u" 13 － 7 ＝"_s << u" 6"_s << 2;
    QTest::newRow("5: 18 - 9 only") << 5 << Draws{below(8, 9), 0.0} << u" 18 － 9 ＝"_s << u" 9"_s << 2;
    // 1 − 2⁻⁵³: the largest fraction below 1 still leaves the subtrahend at 9, a borrow.
    QTest::newRow("5: 18 - 9 at the largest fraction") << 5 << Draws{below(8, 9), std::nextafter(1.0, 0.0)} << u" 18 － 9 ＝"_s << u" 9"_s << 2;
    // clang-format on
}

void tst_Year1Kinds::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(1, row, draws);
    // QVERIFY leaves the function on failure, so the texts are compared only if the run did not
    // report exhausted.
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year1Kinds::columnForms_data()
{
    workedExamples_data();
}

void tst_Year1Kinds::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(1, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(1, row, problem, answer));
}

void tst_Year1Kinds::invariants_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row <= 5; ++row)
        QTest::addRow("row %d", row) << row;
}

void tst_Year1Kinds::invariants()
{
    QFETCH(int, row);
    // Anchors and single blanks make the spacing part of the test. The signs are the full-width
    // characters, not ASCII + and -.
    static const QRegularExpression sum(u"^ (\\d+) ([＋－]) (\\d+) ＝$"_s);
    static const QRegularExpression box(u"^ (\\d)＋□＝10$"_s);

    GenTest::forEachSeededEntry(1, row, 50, [row](const QString &problem, const QString &answer) {
        if (row == 4) {
            const auto m = box.match(problem);
            if (!m.hasMatch())
                return u"not of the form a＋□＝10"_s;
            const int a = m.captured(1).toInt();
            // The pattern lets 0 through, so the lower limit needs its own test.
            if (a < 1 || a > 9)
                return u"operand out of range"_s;
            return answer == u" □= %1"_s.arg(10 - a) ? QString() : u"wrong answer"_s;
        }
        const auto m = sum.match(problem);
        if (!m.hasMatch())
            return u"not of the form a op b ＝"_s;
        const int a = m.captured(1).toInt();
        const int b = m.captured(3).toInt();
        const bool plus = m.captured(2) == u"＋"_s;
        const int result = plus ? a + b : a - b;
        // Trimming lets padded answers such as " 7 " convert, but it would also hide a lost
        // leading blank, which is therefore tested separately.
        if (answer.trimmed().toInt() != result || !answer.startsWith(QLatin1Char(' ')))
            return u"wrong answer"_s;

        switch (row) {
        case 0:
            if (!plus || a < 1 || a > 8 || b < 1 || result > 9 || answer.size() != 2)
                return u"not a one-digit sum below ten"_s;
            break;
        case 1:
            if (plus || a < 2 || a > 9 || b < 1 || result < 1 || answer.size() != 2)
                return u"difference out of range"_s;
            break;
        case 2:
            if (!plus || a > 9 || b > 9 || result < 10 || answer.size() != 3)
                return u"kept a sum below ten"_s;
            break;
        case 3:
            if (!plus || a < 1 || a > 9 || b < 1 || b > 9 || answer.size() != 3)
                return u"answer not three characters"_s;
            break;
        case 5:
            // A b above the units of a forces the borrow and keeps the result to one digit: 13 - 7
            // is 6, whereas 13 - 3 would be 10.
            if (plus || a < 10 || a > 18 || b <= a % 10 || b > 9 || result < 1
                || answer.size() != 2)
                return u"no borrow"_s;
            break;
        }
        return QString();
    });
}

QTEST_APPLESS_MAIN(tst_Year1Kinds)
#include "tst_year1kinds.moc"
