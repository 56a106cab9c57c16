/*
 * Tests the Year 3 multiplication rows 10-18, which differ mainly in where the written calculation
 * carries. Fixed draws produce known problems, including ones whose first attempt is rejected, and
 * the texts, the draw count and the column numbers are compared with expected values. For seeded
 * entries, check() reads the two factors back from the problem text, recomputes the product and
 * then tests the carries that the row allows. It returns an empty string when the entry keeps the
 * rules and a reason when it does not.
 */
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::below;
using GenTest::digit;
using GenTest::Draws;
using namespace Qt::Literals::StringLiterals;

// Year 3, rows 10-18: two- and three-digit numbers times a one-digit multiplier.
class tst_Year3Multiplication : public QObject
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
// The multiplier RandomBelow(8) + 2.
double times(int m)
{
    // Maps multipliers 2 to 9 to offsets 0 to 7. The place of this draw differs: rows 10-12 take
    // it between tens and units, rows 13-18 take it last.
    return below(m - 2, 8);
}

// The draws of rows 14-16 for h t u × m.
Draws threeDigits(int h, int t, int u, int m)
{
    // Draws are used up by position, so this order must match the generator's. One attempt costs 4
    // draws, which is why the redone examples expect 8.
    return {digit(h), digit(t), digit(u), times(m)};
}
} // namespace

void tst_Year3Multiplication::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // Tens and units are each drawn less one from a range of 4, with the multiplier between them:
    // offsets 1 and 0 give the digits 2 and 1, hence 21 × 4.
    const Draws d21x4{below(1, 4), times(4), below(0, 4)};

    // clang-format off
    QTest::newRow("10: 21 × 4") << 10 << d21x4 << u" 21 × 4 ＝"_s << u" 84"_s << 3;
    QTest::newRow("10: 33 × 3") << 10 << Draws{below(2, 4), times(3), below(2, 4)} << u" 33 × 3 ＝"_s << u" 99"_s << 3;
    QTest::newRow("10: 11 × 9") << 10 << Draws{below(0, 4), times(9), below(0, 4)} << u" 11 × 9 ＝"_s << u" 99"_s << 3;
    // 4 × 3 = 12 carries, so the attempt is dropped and the appended list supplies the next one: 3
    // + 3 draws.
    QTest::newRow("10: 24 × 3 redone (units carry)") << 10 << Draws{below(1, 4), times(3), below(3, 4)} + d21x4 << u" 21 × 4 ＝"_s << u" 84"_s << 6;
    QTest::newRow("10: 31 × 4 redone (tens carry)") << 10 << Draws{below(2, 4), times(4), below(0, 4)} + d21x4 << u" 21 × 4 ＝"_s << u" 84"_s << 6;

    // Exactly one partial product may reach 10. Here the tens give 1 × 4 = 4 and the units 3 × 4 =
    // 12. The answer is filled to four characters, leading blank included.
    const Draws d13x4{digit(1), times(4), digit(3)};
    QTest::newRow("11: 13 × 4") << 11 << d13x4 << u" 13 × 4 ＝"_s << u" 52 "_s << 3;
    QTest::newRow("11: 31 × 4") << 11 << Draws{digit(3), times(4), digit(1)} << u" 31 × 4 ＝"_s << u" 124"_s << 3;
    QTest::newRow("11: 33 × 3 redone (9 and 9)") << 11 << Draws{digit(3), times(3), digit(3)} + d13x4 << u" 13 × 4 ＝"_s << u" 52 "_s << 6;
    QTest::newRow("11: 13 × 3 redone (3 and 9)") << 11 << Draws{digit(1), times(3), digit(3)} + d13x4 << u" 13 × 4 ＝"_s << u" 52 "_s << 6;
    QTest::newRow("11: 55 × 2 redone (both carry)") << 11 << Draws{digit(5), times(2), digit(5)} + d13x4 << u" 13 × 4 ＝"_s << u" 52 "_s << 6;

    // Both digits start at 2 in row 12, so offsets 2 and 1 stand for 43, and 4 × 6 = 24 and 3 × 6
    // = 18 both carry.
    const Draws d43x6{below(2, 8), times(6), below(1, 8)};
    QTest::newRow("12: 43 × 6") << 12 << d43x6 << u" 43 × 6 ＝"_s << u" 258"_s << 3;
    QTest::newRow("12: 55 × 2 (10 and 10)") << 12 << Draws{below(3, 8), times(2), below(3, 8)} << u" 55 × 2 ＝"_s << u" 110"_s << 3;
    QTest::newRow("12: 43 × 2 redone") << 12 << Draws{below(2, 8), times(2), below(1, 8)} + d43x6 << u" 43 × 6 ＝"_s << u" 258"_s << 6;

    // The whole number is a single draw less 11: 46 stands for 57, and the top offset 88 for 99.
    QTest::newRow("13: 57 × 8") << 13 << Draws{below(46, 89), times(8)} << u" 57 × 8 ＝"_s << u" 456"_s << 2;
    QTest::newRow("13: smallest") << 13 << Draws{below(0, 89), times(2)} << u" 11 × 2 ＝"_s << u" 22"_s << 2;
    QTest::newRow("13: largest") << 13 << Draws{below(88, 89), times(9)} << u" 99 × 9 ＝"_s << u" 891"_s << 2;

    const Draws d511x6 = threeDigits(5, 1, 1, 6);
    QTest::newRow("14: 511 × 6") << 14 << d511x6 << u" 511 × 6 ＝"_s << u" 3066"_s << 4;
    // Tens and units each give 9 and do not carry, while 9 × 9 = 81 in the hundreds is allowed:
    // 8199.
    QTest::newRow("14: 911 × 9 (9 and 9, hundreds free)") << 14 << threeDigits(9, 1, 1, 9) << u" 911 × 9 ＝"_s << u" 8199"_s << 4;
    QTest::newRow("14: 152 × 2 redone (tens product of exactly 10)") << 14 << threeDigits(1, 5, 2, 2) + d511x6 << u" 511 × 6 ＝"_s << u" 3066"_s << 8;
    QTest::newRow("14: 115 × 2 redone (units product of exactly 10)") << 14 << threeDigits(1, 1, 5, 2) + d511x6 << u" 511 × 6 ＝"_s << u" 3066"_s << 8;
    QTest::newRow("14: 163 × 2 redone") << 14 << threeDigits(1, 6, 3, 2) + d511x6 << u" 511 × 6 ＝"_s << u" 3066"_s << 8;

    // The units give 12 and pass on 1, the tens give 20 + 1 = 21 and pass on 2, and the hundreds
    // give 4 + 2 = 6. Neither added carry pushes its column over another ten.
    const Draws d153x4 = threeDigits(1, 5, 3, 4);
    QTest::newRow("15: 153 × 4") << 15 << d153x4 << u" 153 × 4 ＝"_s << u" 612 "_s << 4;
    QTest::newRow("15: 155 × 2") << 15 << threeDigits(1, 5, 5, 2) << u" 155 × 2 ＝"_s << u" 310 "_s << 4;
    // The units give 49 and pass on 4, so the tens grow from 56 to 60 and carry 6 instead of 5.
    QTest::newRow("15: 287 × 7 redone (tens column carries again)") << 15 << threeDigits(2, 8, 7, 7) + d153x4 << u" 153 × 4 ＝"_s << u" 612 "_s << 8;
    // The tens are fine, 12 + 1 = 13, but the hundreds grow from 9 to 10.
    QTest::newRow("15: 344 × 3 redone (hundreds column carries again)") << 15 << threeDigits(3, 4, 4, 3) + d153x4 << u" 153 × 4 ＝"_s << u" 612 "_s << 8;
    QTest::newRow("15: 123 × 4 redone (tens do not carry)") << 15 << threeDigits(1, 2, 3, 4) + d153x4 << u" 153 × 4 ＝"_s << u" 612 "_s << 8;

    // The units give 54 and pass on 5, so the tens grow from 18 to 23 and carry 2 instead of 1.
    // Row 16 keeps just the problems where this happens in some column.
    const Draws d239x6 = threeDigits(2, 3, 9, 6);
    QTest::newRow("16: 239 × 6") << 16 << d239x6 << u" 239 × 6 ＝"_s << u" 1434"_s << 4;
    QTest::newRow("16: 121 × 9 kept (hundreds column reaches 10)") << 16 << threeDigits(1, 2, 1, 9) << u" 121 × 9 ＝"_s << u" 1089"_s << 4;
    QTest::newRow("16: 931 × 9 redone (no column carries again)") << 16 << threeDigits(9, 3, 1, 9) + d239x6 << u" 239 × 6 ＝"_s << u" 1434"_s << 8;
    QTest::newRow("16: 111 × 2 redone") << 16 << threeDigits(1, 1, 1, 2) + d239x6 << u" 239 × 6 ＝"_s << u" 1434"_s << 8;

    // Just the hundreds and the units are drawn; the 0 between them is fixed.
    QTest::newRow("17: 102 × 4") << 17 << Draws{digit(1), digit(2), times(4)} << u" 102 × 4 ＝"_s << u" 408 "_s << 3;
    QTest::newRow("17: smallest") << 17 << Draws{digit(1), digit(1), times(2)} << u" 101 × 2 ＝"_s << u" 202 "_s << 3;
    QTest::newRow("17: largest") << 17 << Draws{digit(9), digit(9), times(9)} << u" 909 × 9 ＝"_s << u" 8181"_s << 3;

    // Tens and units come from a range of 10 and may be 0, while the hundreds digit starts at 1.
    QTest::newRow("18: 705 × 3") << 18 << Draws{digit(7), below(0, 10), below(5, 10), times(3)} << u" 705 × 3 ＝"_s << u" 2115"_s << 4;
    QTest::newRow("18: smallest") << 18 << Draws{digit(1), below(0, 10), below(0, 10), times(2)} << u" 100 × 2 ＝"_s << u" 200 "_s << 4;
    QTest::newRow("18: largest") << 18 << Draws{digit(9), below(9, 10), below(9, 10), times(9)} << u" 999 × 9 ＝"_s << u" 8991"_s << 4;
    // clang-format on
}

void tst_Year3Multiplication::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    // An attempt wrongly kept or redone changes this count, so it pins down the rejection rules as
    // well as the texts.
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year3Multiplication::columnForms_data()
{
    workedExamples_data();
}

void tst_Year3Multiplication::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(3, row, problem, answer));
}

void tst_Year3Multiplication::invariants_data()
{
    QTest::addColumn<int>("row");
    for (int row = 10; row <= 18; ++row)
        QTest::addRow("row %d", row) << row;
}

namespace {
// In the written multiplication, adding the carry from the right to digit × m carries
// once more than digit × m alone.
bool carriesAgain(int digit, int m, int carryIn)
{
    // With 8 × 7 and a carry of 4, 60 / 10 = 6 exceeds 56 / 10 = 5, so the result is true; with 5
    // × 4 and a carry of 1, both give 2. The parameter hides GenTest::digit inside this function.
    return (digit * m + carryIn) / 10 > (digit * m) / 10;
}

QString check(int row, const QString &problem, const QString &answer)
{
    static const QRegularExpression form(u"^ (\\d+) × (\\d) ＝$"_s);
    const auto match = form.match(problem);
    if (!match.hasMatch())
        return u"not n × m ＝"_s;
    const int n = match.captured(1).toInt();
    const int m = match.captured(2).toInt();
    if (m < 2)
        return u"multiplier below 2"_s;

    const QString value = u" %1"_s.arg(n * m);
    // The width counts the leading blank, and 0 means no filling: row 11 turns 52 into " 52 ", and
    // rows 14-18 turn 612 into " 612 ".
    const int width = row == 11 ? 4 : row >= 14 ? 5 : 0;
    if (answer != (width ? value.leftJustified(width, QLatin1Char(' ')) : value))
        return u"wrong answer text"_s;

    const int h = n / 100;
    const int t = n / 10 % 10;
    const int u = n % 10;
    const bool tensCarry = t * m >= 10;
    const bool unitsCarry = u * m >= 10;
    const bool twoDigits = n >= 10 && n <= 99;
    const bool threeDigits = n >= 100 && n <= 999;
    // For two-digit numbers h is 0 by nature, so it counts only from 100 upwards.
    const bool noZero = t != 0 && u != 0 && (n < 100 || h != 0);

    switch (row) {
    case 10:
        if (!twoDigits || t > 4 || u < 1 || u > 4 || tensCarry || unitsCarry)
            return u"digits above 4 or a carry"_s;
        break;
    case 11:
        // Equal flags mean that no product carries or that both do, and row 11 refuses either
        // case.
        if (!twoDigits || !noZero || tensCarry == unitsCarry)
            return u"not exactly one partial product carrying"_s;
        break;
    case 12:
        if (!twoDigits || t < 2 || u < 2 || !tensCarry || !unitsCarry)
            return u"not both partial products carrying"_s;
        break;
    case 13:
        if (n < 11 || n > 99)
            return u"not 11-99"_s;
        break;
    case 14:
        // Once the units stay below 10, the last two digits times m reach 100 exactly when the
        // tens product reaches 10: 52 × 2 = 104 is refused.
        if (!threeDigits || !noZero || (n % 100) * m >= 100 || u * m >= 10)
            return u"carries below the hundreds"_s;
        break;
    case 15:
        // The second call takes the carry of the tens product alone. That is exact here, because
        // it is reached only when the first call found that the units carry leaves the tens carry
        // unchanged.
        if (!threeDigits || !noZero || !tensCarry || !unitsCarry || carriesAgain(t, m, u * m / 10)
            || carriesAgain(h, m, t * m / 10))
            return u"not carrying once in units and tens only"_s;
        break;
    case 16:
        if (!threeDigits || !noZero
            || !(carriesAgain(t, m, u * m / 10) || carriesAgain(h, m, t * m / 10)))
            return u"no column carries again"_s;
        break;
    case 17:
        if (!threeDigits || t != 0 || u == 0)
            return u"not h0u"_s;
        break;
    case 18:
        if (!threeDigits)
            return u"not 100-999"_s;
        break;
    }
    // Reached when the row's rule holds; the answer text was already compared before the switch.
    return QString();
}
} // namespace

void tst_Year3Multiplication::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(3, row, 40, [row](const QString &problem, const QString &answer) {
        return check(row, problem, answer);
    });
}

QTEST_APPLESS_MAIN(tst_Year3Multiplication)
#include "tst_year3multiplication.moc"
