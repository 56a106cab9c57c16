/*
 * Tests the Year 3 division rows 19-27 in two ways. The worked examples feed a fixed list of draws
 * to one row and compare the problem text, the answer text, the number of draws used and the
 * column numbers with expected values. The invariant run takes seeded entries instead, parses each
 * problem text and works the division again in check(), which returns an empty string for a good
 * entry and a reason for a bad one. The text and column tests read the same table, so an added
 * example is tested by both.
 */
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::below;
using GenTest::digit;
using GenTest::Draws;
using namespace Qt::Literals::StringLiterals;

// Year 3, rows 19-27: divisions by a one-digit divisor, with and without remainder.
class tst_Year3Division : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test and first calls the slot of the same name plus
    // _data to fill its table, so the names of a pair must stay matched.
    void workedExamples_data();
    void workedExamples();
    void columnForms_data();
    void columnForms();
    void invariants_data();
    void invariants();
};

namespace {
// The divisor RandomBelow(8) + 2.
double divisor(int s)
{
    // Turns the wanted divisor into the offset to draw, so 9 becomes 7 out of 8. Divisors 2 to 9
    // give offsets 0 to 7.
    return below(s - 2, 8);
}
} // namespace

void tst_Year3Division::workedExamples_data()
{
    // The << values of every example below must follow this column order and these types.
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("19: 56 ÷ 9") << 19 << Draws{digit(6), divisor(9), below(1, 8)} << u"56 ÷ 9 ＝"_s << u" 6…2"_s << 3;
    // The draws are quotient, divisor and remainder less one, and the dividend is multiplied back
    // from them: 1 × 2 + 1 = 3. The remainder's range is the divisor less one, so a remainder of 0
    // cannot come up.
    QTest::newRow("19: 3 ÷ 2, the smallest") << 19 << Draws{digit(1), divisor(2), below(0, 1)} << u" 3 ÷ 2 ＝"_s << u" 1…1"_s << 3;
    QTest::newRow("19: 89 ÷ 9, the largest") << 19 << Draws{digit(9), divisor(9), below(7, 8)} << u"89 ÷ 9 ＝"_s << u" 9…8"_s << 3;

    // The last draw picks the size of the quotient: 0.4 gives 2 tens and 20 × 3 = 60, while 0.7
    // gives 2 hundreds and 200 × 3 = 600.
    QTest::newRow("20: 60 ÷ 3") << 20 << Draws{digit(2), divisor(3), 0.4} << u"  60 ÷ 3 ＝"_s << u" 20 "_s << 3;
    QTest::newRow("20: 600 ÷ 3") << 20 << Draws{digit(2), divisor(3), 0.7} << u" 600 ÷ 3 ＝"_s << u" 200"_s << 3;
    QTest::newRow("20: 8100 ÷ 9") << 20 << Draws{digit(9), divisor(9), 0.9} << u"8100 ÷ 9 ＝"_s << u" 900"_s << 3;

    // The first draw is the quotient less 10: 11 stands for 21, and 21 × 4 = 84. The list has a
    // name because the redone example appends it as its second attempt.
    const Draws d84by4{below(11, 30), divisor(4)};
    QTest::newRow("21: 84 ÷ 4") << 21 << d84by4 << u" 84 ÷ 4 ＝"_s << u" 21"_s << 2;
    QTest::newRow("21: 90 ÷ 9") << 21 << Draws{below(0, 30), divisor(9)} << u" 90 ÷ 9 ＝"_s << u" 10"_s << 2;
    // 34 × 3 = 102 has three digits, so both values are drawn again, and 2 + 2 draws make the
    // count 4.
    QTest::newRow("21: 102 ÷ 3 redone") << 21 << Draws{below(24, 30), divisor(3)} + d84by4 << u" 84 ÷ 4 ＝"_s << u" 21"_s << 4;

    // The third draw is the remainder less one, with a range of one less than the divisor: 12 × 6
    // + 1 = 73.
    const Draws d73by6{below(2, 30), divisor(6), below(0, 5)};
    QTest::newRow("22: 73 ÷ 6") << 22 << d73by6 << u" 73 ÷ 6 ＝"_s << u" 12… 1"_s << 3;
    QTest::newRow("22: 98 ÷ 9") << 22 << Draws{below(0, 30), divisor(9), below(7, 8)} << u" 98 ÷ 9 ＝"_s << u" 10… 8"_s << 3;
    QTest::newRow("22: 100 ÷ 3 redone") << 22 << Draws{below(23, 30), divisor(3), below(0, 2)} + d73by6 << u" 73 ÷ 6 ＝"_s << u" 12… 1"_s << 6;

    // In row 23 the third draw is the remainder itself, with the divisor as its range, so 0 is
    // possible and the division may be exact.
    const Draws d84by4exact{below(11, 30), divisor(4), below(0, 4)};
    QTest::newRow("23: 73 ÷ 6") << 23 << Draws{below(2, 30), divisor(6), below(1, 6)} << u" 73 ÷ 6 ＝"_s << u" 12…1"_s << 3;
    QTest::newRow("23: 84 ÷ 4 exact") << 23 << d84by4exact << u" 84 ÷ 4 ＝"_s << u" 21   "_s << 3;
    QTest::newRow("23: 351 ÷ 9 redone") << 23 << Draws{below(29, 30), divisor(9), below(0, 9)} + d84by4exact << u" 84 ÷ 4 ＝"_s << u" 21   "_s << 6;

    QTest::newRow("24: 354 ÷ 2 kept on any coin") << 24 << Draws{digit(3), digit(5), digit(4), divisor(2), 0.8} << u" 354 ÷ 2 ＝"_s << u" 177… 0"_s << 5;
    // The leading 1 is below 4, which fails the attempt, yet its coin has been used as well: 5
    // draws for each attempt, 10 in all.
    QTest::newRow("24: 123 ÷ 4 redone, its coin drawn") << 24 << Draws{digit(1), digit(2), digit(3), divisor(4), 0.3, digit(4), digit(6), digit(8), divisor(4), 0.8} << u" 468 ÷ 4 ＝"_s << u" 117… 0"_s << 10;
    QTest::newRow("24: remainder redone on a high coin, kept on a low one") << 24 << Draws{digit(3), digit(5), digit(5), divisor(2), 0.8, digit(3), digit(5), digit(5), divisor(2), 0.3} << u" 355 ÷ 2 ＝"_s << u" 177… 1"_s << 10;

    // An attempt takes seven draws: the divisor, the leading digit less one, three more digits, a
    // coin for the length and a coin that decides whether a remainder may stay. At 0.3 the number
    // has three digits, 156, and the drawn 7 is not used. 156 ÷ 4 is exact, so the high second
    // coin does not matter.
    const Draws d156by4{divisor(4), below(0, 3), digit(5), digit(6), digit(7), 0.3, 0.9};
    QTest::newRow("25: 156 ÷ 4") << 25 << d156by4 << u" 156 ÷ 4 ＝"_s << u" 39 … 0"_s << 7;
    QTest::newRow("25: 3294 ÷ 7 kept on a low second coin") << 25 << Draws{divisor(7), below(2, 6), digit(2), digit(9), digit(4), 0.8, 0.4} << u"3294 ÷ 7 ＝"_s << u" 470… 4"_s << 7;
    QTest::newRow("25: 3294 ÷ 7 redone on a high second coin") << 25 << Draws{divisor(7), below(2, 6), digit(2), digit(9), digit(4), 0.8, 0.9} + d156by4 << u" 156 ÷ 4 ＝"_s << u" 39 … 0"_s << 14;
    // For divisor 2 the leading digit has only one possible value, so even a draw of 0.99 gives 1.
    QTest::newRow("25: divisor 2 forces a leading 1") << 25 << Draws{divisor(2), 0.99, digit(5), digit(6), digit(7), 0.9, 0.3} << u"1567 ÷ 2 ＝"_s << u" 783… 1"_s << 7;
    QTest::newRow("25: 156 ÷ 2") << 25 << Draws{divisor(2), 0.99, digit(5), digit(6), digit(7), 0.3, 0.9} << u" 156 ÷ 2 ＝"_s << u" 78 … 0"_s << 7;

    const Draws d2135by5{divisor(5), below(1, 4), digit(1), digit(3), digit(5), 0.6, 0.9};
    QTest::newRow("26: 2135 ÷ 5") << 26 << d2135by5 << u"2135 ÷ 5 ＝"_s << u" 427… 0"_s << 7;
    // Row 26 builds its three-digit number from the three free digits 9, 3 and 5 and leaves the
    // drawn leading 2 unused, so the first digit may exceed the divisor.
    QTest::newRow("26: three digits with any leading digit") << 26 << Draws{divisor(5), below(1, 4), digit(9), digit(3), digit(5), 0.2, 0.9} << u" 935 ÷ 5 ＝"_s << u" 187… 0"_s << 7;
    QTest::newRow("26: divisor 2 begins four digits with 1") << 26 << Draws{divisor(2), 0.99, digit(9), digit(9), digit(9), 0.9, 0.2} << u"1999 ÷ 2 ＝"_s << u" 999… 1"_s << 7;
    QTest::newRow("26: 2136 ÷ 5 redone on a high second coin") << 26 << Draws{divisor(5), below(1, 4), digit(1), digit(3), digit(6), 0.6, 0.7} + d2135by5 << u"2135 ÷ 5 ＝"_s << u" 427… 0"_s << 14;

    const Draws d36by3{digit(3), digit(6), divisor(3)};
    QTest::newRow("27: 36 ÷ 3") << 27 << d36by3 << u" 36 ÷ 3 ＝"_s << u" 12"_s << 3;
    QTest::newRow("27: 99 ÷ 9") << 27 << Draws{digit(9), digit(9), divisor(9)} << u" 99 ÷ 9 ＝"_s << u" 11"_s << 3;
    QTest::newRow("27: 24 ÷ 3 redone (one-digit quotient)") << 27 << Draws{digit(2), digit(4), divisor(3)} + d36by3 << u" 36 ÷ 3 ＝"_s << u" 12"_s << 6;
    QTest::newRow("27: 37 ÷ 3 redone (remainder)") << 27 << Draws{digit(3), digit(7), divisor(3)} + d36by3 << u" 36 ÷ 3 ＝"_s << u" 12"_s << 6;
    // clang-format on
}

void tst_Year3Division::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    // Comes first because a failed QVERIFY returns at once, so the texts of an exhausted run are
    // not compared.
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    // Catches a changed number of redraws or a skipped coin even when both texts still come out
    // right.
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year3Division::columnForms_data()
{
    // The consumed column is filled here too, though columnForms() does not fetch it.
    workedExamples_data();
}

void tst_Year3Division::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(3, row, problem, answer));
}

void tst_Year3Division::invariants_data()
{
    QTest::addColumn<int>("row");
    for (int row = 19; row <= 27; ++row)
        QTest::addRow("row %d", row) << row;
}

namespace {
bool noZeroDigit(int n)
{
    return !QString::number(n).contains(QLatin1Char('0'));
}

int leadingDigit(int n)
{
    return QString::number(n).at(0).digitValue();
}

QString check(int row, const QString &problem, const QString &answer)
{
    // Accepts any number of leading blanks; the alignment is compared later, row by row, through
    // dividend.
    static const QRegularExpression form(u"^ *(\\d+) ÷ (\\d) ＝$"_s);
    const auto match = form.match(problem);
    if (!match.hasMatch())
        return u"not n ÷ s ＝"_s;
    const int n = match.captured(1).toInt();
    const int s = match.captured(2).toInt();
    // Must stay ahead of the division, because the pattern also lets a divisor of 0 through.
    if (s < 2)
        return u"divisor below 2"_s;
    const int q = n / s;
    const int r = n % s;
    const QString dividend = problem.left(problem.indexOf(u" ÷"_s));
    const QString quotient = u" %1"_s.arg(q);
    const QString withRemainder = quotient + u"… %1"_s.arg(r);
    // Fills the quotient to four characters, leading blank included: 39 gives " 39 … 0" and 427
    // gives " 427… 0".
    const QString padded = quotient.leftJustified(4, QLatin1Char(' ')) + u"… %1"_s.arg(r);

    switch (row) {
    case 19:
        // Eight characters leave exactly two for the dividend, so 3 has to appear as " 3".
        if (problem.size() != 8 || q < 1 || q > 9 || r == 0)
            return u"not a times-table quotient with a remainder"_s;
        return answer == u" %1…%2"_s.arg(q).arg(r) ? QString() : u"wrong answer"_s;
    case 20:
        if (dividend != QString::number(n).rightJustified(4) || r != 0
            || !((q % 10 == 0 && q <= 90) || (q % 100 == 0 && q <= 900)))
            return u"quotient not tens or hundreds"_s;
        return answer == quotient.leftJustified(4, QLatin1Char(' ')) ? QString()
                                                                     : u"wrong answer"_s;
    case 21:
    case 22:
    case 23: {
        if (dividend != u" %1"_s.arg(n) || n < 10 || n > 99 || q < 10)
            return u"not two digits by one with a two-digit quotient"_s;
        // Row 21 must be exact, row 22 must leave a remainder, and row 23 accepts both.
        if (row == 21 ? r != 0 : row == 22 ? r == 0 : false)
            return u"wrong kind of remainder"_s;
        const QString expected = row == 21   ? quotient
                                 : row == 22 ? withRemainder
                                 : r == 0    ? quotient + u"   "_s
                                             : quotient + u"…%1"_s.arg(r);
        return answer == expected ? QString() : u"wrong answer"_s;
    }
    case 24:
        // A leading digit of at least s gives a three-digit quotient, as in 354 ÷ 2 = 177, while
        // 123 ÷ 4 = 30 is refused. Any remainder passes, since the coin that allowed it does not
        // show in the text.
        if (dividend != u" %1"_s.arg(n) || n < 100 || n > 999 || !noZeroDigit(n)
            || leadingDigit(n) < s)
            return u"leading digit below the divisor"_s;
        return answer == withRemainder ? QString() : u"wrong answer"_s;
    case 25:
    case 26: {
        if (dividend != QString::number(n).rightJustified(4) || n < 100 || n > 9999
            || !noZeroDigit(n))
            return u"not three or four non-zero digits right-aligned"_s;
        // Row 25 needs a leading digit below the divisor for both lengths, row 26 only for four
        // digits: 2135 ÷ 5 passes because 2 < 5, and 935 ÷ 5 because it is below 1000.
        const bool leadingBelow = leadingDigit(n) < s;
        if (row == 25 ? !leadingBelow : (n >= 1000 && !leadingBelow))
            return u"leading digit not below the divisor"_s;
        return answer == padded ? QString() : u"wrong answer"_s;
    }
    case 27:
        if (dividend != u" %1"_s.arg(n) || n < 11 || n > 99 || !noZeroDigit(n) || r != 0 || q < 10
            || n / 10 < s)
            return u"not exact with a two-digit quotient"_s;
        return answer == quotient ? QString() : u"wrong answer"_s;
    }
    return u"unexpected row"_s;
}
} // namespace

void tst_Year3Division::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(3, row, 40, [row](const QString &problem, const QString &answer) {
        return check(row, problem, answer);
    });
}

// Provides a main() without an application object. The moc file is included after it because the
// Q_OBJECT class is declared in a .cpp file.
QTEST_APPLESS_MAIN(tst_Year3Division)
#include "tst_year3division.moc"
