/*
 * Tests the Year 3 rows 0-9, which cover several problem forms with their own spacing and ranges.
 * Fixed draws check known texts, draw counts and column numbers, with examples on both sides of
 * the limits where a draw is rejected. For seeded entries, invariants() picks a checker by row:
 * rows 0, 1 and 2 have one each, and rows 3-9 share checkSumOrDifference(). Each checker parses
 * the problem text, tests the row's limits, recomputes the answer and returns an empty string if
 * all is well or else a reason.
 */
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::below;
using GenTest::Draws;
using namespace Qt::Literals::StringLiterals;

// Year 3, rows 0-9: times ten, the hidden factor, short division, five- and six-digit
// columns, mental arithmetic.
class tst_Year3TensMental : public QObject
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

namespace {
// " 123" padded with blanks on the right to `width` characters.
QString leftJustified(qint64 value, int width)
{
    // The leading blank counts towards the width, so 68 at width 4 gives " 68 ". Longer text is
    // not cut.
    return u" %1"_s.arg(value).leftJustified(width, QLatin1Char(' '));
}
} // namespace

void tst_Year3TensMental::workedExamples_data()
{
    // Each example must supply its values in this order, since << fills the columns from left to
    // right.
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("0: 7 × 10") << 0 << Draws{below(5, 8), 0.8} << u" 7 × 10 ="_s << u" 70"_s << 2;
    QTest::newRow("0: 10 × 7") << 0 << Draws{below(5, 8), 0.3} << u" 10 × 7 ="_s << u" 70"_s << 2;
    // The digit is drawn less 2. A coin must be above 0.5 to put the digit first, so 0.5 itself
    // gives 10 × 2.
    QTest::newRow("0: a coin of exactly 0.5 picks the second form") << 0 << Draws{below(0, 8), 0.5} << u" 10 × 2 ="_s << u" 20"_s << 2;

    // Both factors are drawn less one, and the second is the hidden one whichever side the box is
    // on: offsets 2 and 3 give 3 and 4, and the answer is 4.
    QTest::newRow("1: 3 × □ = 12") << 1 << Draws{below(2, 9), below(3, 9), 0.7} << u" 3 × □ ＝ 12 □＝"_s << u" 4"_s << 3;
    QTest::newRow("1: □ × 3 = 12") << 1 << Draws{below(2, 9), below(3, 9), 0.2} << u"□ × 3　＝ 12  □＝"_s << u" 4"_s << 3;
    QTest::newRow("1: 1 × □ = 1 padded") << 1 << Draws{below(0, 9), below(0, 9), 0.7} << u" 1 × □ ＝ 1  □＝"_s << u" 1"_s << 3;
    QTest::newRow("1: □ × 9 = 81 padded") << 1 << Draws{below(8, 9), below(8, 9), 0.2} << u"□ × 9　＝ 81  □＝"_s << u" 9"_s << 3;
    // A one-digit product in this form needs three blanks before the final box to keep the text at
    // 14 characters.
    QTest::newRow("1: □ × 1 = 1, the shortest") << 1 << Draws{below(0, 9), below(0, 9), 0.2} << u"□ × 1　＝ 1   □＝"_s << u" 1"_s << 3;

    // Quotient and divisor are drawn, each less one, and the dividend is their product, 4 × 3 =
    // 12, so the division is exact by construction.
    QTest::newRow("2: 12 ÷ 3") << 2 << Draws{below(3, 9), below(2, 9)} << u" 12 ÷ 3 ="_s << u" 4"_s << 2;
    QTest::newRow("2: 6 ÷ 3 right-aligned") << 2 << Draws{below(1, 9), below(2, 9)} << u"  6 ÷ 3 ="_s << u" 2"_s << 2;
    QTest::newRow("2: 1 ÷ 1") << 2 << Draws{below(0, 9), below(0, 9)} << u"  1 ÷ 1 ="_s << u" 1"_s << 2;

    // The range of one operand draw in row 3. Offsets are the operands themselves, and values up
    // to 10000 are rejected.
    const int n5 = 100000;
    QTest::newRow("3: sum") << 3 << Draws{below(52817, n5), below(30456, n5), 0.9} << u" 52817 ＋ 30456 ＝"_s << u" 83273 "_s << 3;
    // The larger operand is written first, so the difference cannot be negative.
    QTest::newRow("3: difference swaps the operands") << 3 << Draws{below(30456, n5), below(52817, n5), 0.1} << u" 52817 － 30456 ＝"_s << u" 22361 "_s << 3;
    QTest::newRow("3: equal operands give 0") << 3 << Draws{below(12345, n5), below(12345, n5), 0.1} << u" 12345 － 12345 ＝"_s << u" 0     "_s << 3;
    QTest::newRow("3: largest sum fills the width") << 3 << Draws{below(99999, n5), below(99999, n5), 0.9} << u" 99999 ＋ 99999 ＝"_s << u" 199998"_s << 3;
    // The limit itself is refused. The coin is drawn only after both operands pass, so the count
    // is 2 + 3 = 5 and not 6.
    QTest::newRow("3: x at the threshold redraws both, before the coin") << 3 << Draws{below(10000, n5), below(50000, n5), below(10001, n5), below(20000, n5), 0.9} << u" 10001 ＋ 20000 ＝"_s << u" 30001 "_s << 5;
    QTest::newRow("3: y below the threshold redraws both") << 3 << Draws{below(60000, n5), below(42, n5), below(60000, n5), below(10001, n5), 0.3} << u" 60000 － 10001 ＝"_s << u" 49999 "_s << 5;

    const int n6 = 1000000;
    QTest::newRow("4: difference") << 4 << Draws{below(405120, n6), below(738004, n6), 0.2} << u" 738004 － 405120 ＝"_s << u" 332884 "_s << 3;
    // In row 4 a one-digit result is filled to 7 characters, the others to 8, so 0 and 42 get the
    // same number of trailing blanks.
    QTest::newRow("4: equal operands give 7 characters") << 4 << Draws{below(500000, n6), below(500000, n6), 0.2} << u" 500000 － 500000 ＝"_s << u" 0     "_s << 3;
    QTest::newRow("4: one-digit difference gives 7 characters") << 4 << Draws{below(100001, n6), below(100005, n6), 0.2} << u" 100005 － 100001 ＝"_s << u" 4     "_s << 3;
    QTest::newRow("4: two-digit difference is padded to 8") << 4 << Draws{below(100001, n6), below(100043, n6), 0.2} << u" 100043 － 100001 ＝"_s << u" 42     "_s << 3;
    QTest::newRow("4: largest sum") << 4 << Draws{below(999999, n6), below(999999, n6), 0.9} << u" 999999 ＋ 999999 ＝"_s << u" 1999998"_s << 3;
    QTest::newRow("4: y at the threshold redraws both") << 4 << Draws{below(200000, n6), below(100000, n6), below(100001, n6), below(100001, n6), 0.9} << u" 100001 ＋ 100001 ＝"_s << u" 200002 "_s << 5;

    // Both operands are drawn less 11 from a range of 80, so they run from 11 to 90.
    QTest::newRow("5: 23 + 45") << 5 << Draws{below(12, 80), below(34, 80)} << u" 23 ＋ 45 ＝"_s << u" 68"_s << 2;
    QTest::newRow("5: sum of exactly 100 kept") << 5 << Draws{below(34, 80), below(44, 80)} << u" 45 ＋ 55 ＝"_s << u" 100"_s << 2;
    QTest::newRow("5: 101 redone") << 5 << Draws{below(39, 80), below(40, 80), below(12, 80), below(34, 80)} << u" 23 ＋ 45 ＝"_s << u" 68"_s << 4;

    QTest::newRow("6: 39 + 84") << 6 << Draws{below(28, 80), below(73, 80)} << u" 39 ＋ 84 ＝"_s << u" 123"_s << 2;
    // A sum of 100 is accepted by both row 5 and row 6; they part at 101 and 99.
    QTest::newRow("6: sum of exactly 100 kept") << 6 << Draws{below(34, 80), below(44, 80)} << u" 45 ＋ 55 ＝"_s << u" 100"_s << 2;
    QTest::newRow("6: largest sum") << 6 << Draws{below(79, 80), below(79, 80)} << u" 90 ＋ 90 ＝"_s << u" 180"_s << 2;
    QTest::newRow("6: 99 redone") << 6 << Draws{below(34, 80), below(43, 80), below(28, 80), below(73, 80)} << u" 39 ＋ 84 ＝"_s << u" 123"_s << 4;

    // The second range depends on the first operand: x = 30 leaves 30 - 11 = 19 values, so y runs
    // from 11 to 29.
    QTest::newRow("7: 30 - 16") << 7 << Draws{below(19, 89), below(5, 19)} << u" 30 － 16 ＝"_s << u" 14"_s << 2;
    QTest::newRow("7: difference of exactly 10 kept") << 7 << Draws{below(19, 89), below(9, 19)} << u" 30 － 20 ＝"_s << u" 10"_s << 2;
    // With x = 11 the range for y is empty, yet a draw is still used and y becomes 11. The
    // difference 0 is below 10, so both are drawn again and 4 draws are used.
    QTest::newRow("7: x = 11 forces y = 11, redone") << 7 << Draws{below(0, 89), 0.99, below(19, 89), below(5, 19)} << u" 30 － 16 ＝"_s << u" 14"_s << 4;
    QTest::newRow("7: difference 9 redone") << 7 << Draws{below(19, 89), below(10, 19), below(88, 89), 0.0} << u" 99 － 11 ＝"_s << u" 88"_s << 4;

    // The minuend is fixed at 100, so one draw is enough: 71 + 11 = 82. This problem text has no
    // leading blank.
    QTest::newRow("8: 100 - 82") << 8 << Draws{below(71, 80)} << u"100 － 82 ＝"_s << u" 18"_s << 1;
    QTest::newRow("8: smallest answer") << 8 << Draws{below(79, 80)} << u"100 － 90 ＝"_s << u" 10"_s << 1;
    QTest::newRow("8: largest answer") << 8 << Draws{below(0, 80)} << u"100 － 11 ＝"_s << u" 89"_s << 1;

    // The first draw selects the operation, 0 for a sum and 1 for a difference. Answers are filled
    // to four characters.
    QTest::newRow("9: 57 + 68") << 9 << Draws{below(0, 2), below(46, 80), below(57, 80)} << u" 57 ＋ 68 ＝"_s << u" 125"_s << 3;
    QTest::newRow("9: 23 + 45 padded") << 9 << Draws{below(0, 2), below(12, 80), below(34, 80)} << u" 23 ＋ 45 ＝"_s << u" 68 "_s << 3;
    QTest::newRow("9: 90 + 90") << 9 << Draws{below(0, 2), below(79, 80), below(79, 80)} << u" 90 ＋ 90 ＝"_s << u" 180"_s << 3;
    QTest::newRow("9: 42 - 39") << 9 << Draws{below(1, 2), below(31, 89), below(28, 31)} << u" 42 － 39 ＝"_s << u" 3  "_s << 3;
    // Unlike row 7, row 9 sets no lower limit on the difference, so 11 - 11 stays after a single
    // attempt.
    QTest::newRow("9: 11 - 11 kept") << 9 << Draws{below(1, 2), below(0, 89), 0.5} << u" 11 － 11 ＝"_s << u" 0  "_s << 3;
    // clang-format on
}

void tst_Year3TensMental::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    // A failure here ends the test function, so the comparisons below run only on a completed
    // entry.
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year3TensMental::columnForms_data()
{
    // Sharing the table keeps the column test in step with every example added above.
    workedExamples_data();
}

void tst_Year3TensMental::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(3, row, problem, answer));
}

void tst_Year3TensMental::invariants_data()
{
    QTest::addColumn<int>("row");
    for (int row = 0; row <= 9; ++row)
        QTest::addRow("row %d", row) << row;
}

namespace {
QString checkTimesTen(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(u"^ (\\d+) × (\\d+) =$"_s);
    const auto m = form.match(problem);
    if (!m.hasMatch())
        return u"not a × b ="_s;
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    // Takes the factor that is not the fixed 10. For 10 × 10 this yields 10, which the range test
    // then refuses.
    const int n = a == 10 ? b : a;
    if ((a != 10 && b != 10) || n < 2 || n > 9)
        return u"not a digit 2-9 times 10"_s;
    return answer == u" %1"_s.arg(a * b) ? QString() : u"wrong product"_s;
}

QString checkHiddenFactor(const QString &problem, const QString &answer)
{
    static const QRegularExpression shownFirst(u"^ (\\d) × □ ＝ (\\d+) *$"_s);
    static const QRegularExpression boxFirst(u"^□ × (\\d)　＝ (\\d+) *$"_s);
    // Both layouts must come to 14 characters, whatever the length of the product.
    if (problem.size() != 14 || !problem.endsWith(u" □＝"_s))
        return u"not 14 characters ending in □＝"_s;
    // Drops the final three characters, already checked, and leaves the equation; the patterns
    // allow for the blanks that fill up a short product.
    const QString t = problem.left(11);
    auto m = shownFirst.match(t);
    if (!m.hasMatch())
        m = boxFirst.match(t);
    if (!m.hasMatch())
        return u"no factor with a box"_s;
    const int s = m.captured(1).toInt();
    const int p = m.captured(2).toInt();
    // The s < 1 test comes first so that p % s is not evaluated with zero.
    if (s < 1 || p % s != 0 || p / s < 1 || p / s > 9)
        return u"hidden factor not a digit 1-9"_s;
    return answer == u" %1"_s.arg(p / s) ? QString() : u"wrong factor"_s;
}

QString checkShortDivision(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(u"^ +(\\d+) ÷ (\\d) =$"_s);
    const auto m = form.match(problem);
    // The pattern accepts several leading blanks, and the length of nine then fixes how many: one
    // before 12, two before 6.
    if (problem.size() != 9 || !m.hasMatch())
        return u"not n ÷ s = in 9 characters"_s;
    const int n = m.captured(1).toInt();
    const int s = m.captured(2).toInt();
    if (s < 1 || n % s != 0 || n / s < 1 || n / s > 9)
        return u"not an exact division with a digit quotient"_s;
    return answer == u" %1"_s.arg(n / s) ? QString() : u"wrong quotient"_s;
}

QString checkSumOrDifference(int row, const QString &problem, const QString &answer)
{
    static const QRegularExpression form(u"^ (\\d+) ([＋－]) (\\d+) ＝$"_s);
    static const QRegularExpression fromHundred(u"^(100) (－) (\\d+) ＝$"_s);
    // Row 8 starts without a blank. Its pattern captures the fixed 100 and the minus sign too, so
    // the group numbers below fit both patterns.
    const auto m = (row == 8 ? fromHundred : form).match(problem);
    if (!m.hasMatch())
        return u"not x ± y ＝"_s;
    const qint64 x = m.captured(1).toLongLong();
    const qint64 y = m.captured(3).toLongLong();
    const bool plus = m.captured(2) == u"＋"_s;
    const qint64 r = plus ? x + y : x - y;
    if (r < 0)
        return u"negative difference"_s;

    switch (row) {
    case 3:
    case 4: {
        const qint64 threshold = row == 3 ? 10000 : 100000;
        // Above the threshold and below ten times the threshold means 10001 to 99999 for row 3 and
        // 100001 to 999999 for row 4.
        if (x <= threshold || y <= threshold || x >= 10 * threshold || y >= 10 * threshold)
            return u"operand not above the threshold"_s;
        // Row 4 gives a one-digit result one character less: 4 is filled to 7 characters, 42 to 8.
        const int width = row == 3 ? 7 : (r < 10 ? 7 : 8);
        return answer == leftJustified(r, width) ? QString() : u"wrong answer text"_s;
    }
    case 5:
    case 6:
        if (!plus || x < 11 || x > 90 || y < 11 || y > 90)
            return u"operands not 11-90"_s;
        if (row == 5 ? r > 100 : r < 100)
            return u"sum on the wrong side of 100"_s;
        break;
    case 7:
        // With y at least 11 and a difference of at least 10, x is 21 or more.
        if (plus || x > 99 || y < 11 || y >= x || r < 10)
            return u"not a two-digit difference"_s;
        break;
    case 8:
        if (y < 11 || y > 90)
            return u"subtrahend not 11-90"_s;
        break;
    case 9:
        // A difference needs y below x, except for x = 11, where y = 11 is the one value left,
        // because negative results were refused above.
        if (plus ? (x < 11 || x > 90 || y < 11 || y > 90)
                 : (x > 99 || y < 11 || (y >= x && x != 11)))
            return u"operands out of range"_s;
        return answer == leftJustified(r, 4) ? QString() : u"wrong answer text"_s;
    }
    // Rows 5 to 8 arrive here with unfilled answers; rows 3, 4 and 9 have already returned from
    // the switch.
    return answer == u" %1"_s.arg(r) ? QString() : u"wrong answer"_s;
}
} // namespace

void tst_Year3TensMental::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(3, row, 40, [row](const QString &problem, const QString &answer) {
        switch (row) {
        case 0:
            return checkTimesTen(problem, answer);
        case 1:
            return checkHiddenFactor(problem, answer);
        case 2:
            return checkShortDivision(problem, answer);
        // Takes rows 3 to 9 and passes the row on, because the limits and answer widths still
        // differ among them.
        default:
            return checkSumOrDifference(row, problem, answer);
        }
    });
}

QTEST_APPLESS_MAIN(tst_Year3TensMental)
#include "tst_year3tensmental.moc"
