/*
 * Tests four kinds of one-decimal sums and differences by their exact texts. Scripted draws fix
 * single examples, including rejected attempts followed by an accepted one, and the same table
 * feeds the column form test. Seeded entries go to check(), which parses the problem, applies the
 * row's limits and rebuilds the expected answer. All arithmetic is done on whole tenths, so no
 * floating-point rounding can enter the comparison.
 */
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::below;
using GenTest::digit;
using GenTest::Draws;
using namespace Qt::Literals::StringLiterals;

// Year 3, rows 28-31: sums and differences of numbers with one decimal place.
class tst_Year3Decimals : public QObject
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
// The exact text of a count of tenths, built from whole numbers: " 0.6", " 1.3", " 4".
QString tenthsText(int tenths)
{
    // A count of 12 becomes " 1.2" and 10 becomes " 1", without a decimal point. The count must
    // not be negative, because the remainder would then print its own minus sign; check() passes
    // only counts of 1 or more.
    const int whole = tenths / 10;
    const int tenth = tenths % 10;
    return tenth == 0 ? u" %1"_s.arg(whole) : u" %1.%2"_s.arg(whole).arg(tenth);
}
} // namespace

// digit(d) is the draw that yields the digit d itself, while below(k, n) picks choice k counted
// from 0. Rows 28 and 29 start their problems without a blank, unlike rows 30 and 31, and only row
// 28 pads its answers.
void tst_Year3Decimals::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("28: 0.5 + 0.1") << 28 << Draws{digit(5), digit(1)} << u"0.5 ＋ 0.1 ＝"_s << u" 0.6"_s << 2;
    QTest::newRow("28: 0.5 + 0.7") << 28 << Draws{digit(5), digit(7)} << u"0.5 ＋ 0.7 ＝"_s << u" 1.2"_s << 2;
    QTest::newRow("28: 0.5 + 0.5 is a whole 1") << 28 << Draws{digit(5), digit(5)} << u"0.5 ＋ 0.5 ＝"_s << u" 1  "_s << 2;
    QTest::newRow("28: 0.1 + 0.2") << 28 << Draws{digit(1), digit(2)} << u"0.1 ＋ 0.2 ＝"_s << u" 0.3"_s << 2;
    QTest::newRow("28: 0.9 + 0.9") << 28 << Draws{digit(9), digit(9)} << u"0.9 ＋ 0.9 ＝"_s << u" 1.8"_s << 2;

    // An accepted pair that is appended to rejected ones below, so each redo must end in this
    // known entry. Choice 3 of 18 means 4 tenths, as the first number runs from 0.1 to 1.8.
    const Draws d4minus3{below(3, 18), digit(3)};
    QTest::newRow("29: 0.4 - 0.3") << 29 << d4minus3 << u"0.4 － 0.3 ＝"_s << u" 0.1"_s << 2;
    QTest::newRow("29: 1.3 - 0.5") << 29 << Draws{below(12, 18), digit(5)} << u"1.3 － 0.5 ＝"_s << u" 0.8"_s << 2;
    // The problem keeps the zero in 1.0, although an answer that is a whole number drops it.
    QTest::newRow("29: 1.0 - 0.3") << 29 << Draws{below(9, 18), digit(3)} << u"1.0 － 0.3 ＝"_s << u" 0.7"_s << 2;
    QTest::newRow("29: 1.8 - 0.9") << 29 << Draws{below(17, 18), digit(9)} << u"1.8 － 0.9 ＝"_s << u" 0.9"_s << 2;
    // 18 - 8 leaves 10 tenths, just past the largest allowed difference of 0.9. Two draws for each
    // attempt make four.
    QTest::newRow("29: 1.8 - 0.8 redone") << 29 << Draws{below(17, 18), digit(8)} + d4minus3 << u"0.4 － 0.3 ＝"_s << u" 0.1"_s << 4;
    QTest::newRow("29: 0.3 - 0.3 redone") << 29 << Draws{below(2, 18), digit(3)} + d4minus3 << u"0.4 － 0.3 ＝"_s << u" 0.1"_s << 4;
    QTest::newRow("29: 0.3 - 0.4 redone") << 29 << Draws{below(2, 18), digit(4)} + d4minus3 << u"0.4 － 0.3 ＝"_s << u" 0.1"_s << 4;

    // Row 30 draws the two tenths digits first, then the whole part and last the coin: 3, 2 and 1
    // give 1.3 and 0.2. A rejected attempt costs all four draws, so a redo uses eight.
    const Draws d13minus2{digit(3), digit(2), digit(1), 0.3};
    QTest::newRow("30: 1.3 - 0.2") << 30 << d13minus2 << u" 1.3 － 0.2 ＝"_s << u" 1.1"_s << 4;
    QTest::newRow("30: 1.3 + 0.2") << 30 << Draws{digit(3), digit(2), digit(1), 0.8} << u" 1.3 ＋ 0.2 ＝"_s << u" 1.5"_s << 4;
    QTest::newRow("30: 4.6 - 0.6 is a whole 4") << 30 << Draws{digit(6), digit(6), digit(4), 0.1} << u" 4.6 － 0.6 ＝"_s << u" 4"_s << 4;
    QTest::newRow("30: 9.4 + 0.5") << 30 << Draws{digit(4), digit(5), digit(9), 0.8} << u" 9.4 ＋ 0.5 ＝"_s << u" 9.9"_s << 4;
    QTest::newRow("30: 1.5 + 0.5 redone (tenths carry)") << 30 << Draws{digit(5), digit(5), digit(1), 0.8} + d13minus2 << u" 1.3 － 0.2 ＝"_s << u" 1.1"_s << 8;
    QTest::newRow("30: 1.2 - 0.3 redone (tenths borrow)") << 30 << Draws{digit(2), digit(3), digit(1), 0.3} + d13minus2 << u" 1.3 － 0.2 ＝"_s << u" 1.1"_s << 8;

    // Row 31 draws both whole numbers before the tenths digit: 3, 1 and 5 give 3.5 and 1.
    const Draws d35minus1{digit(3), digit(1), digit(5), 0.2};
    QTest::newRow("31: 3.5 - 1") << 31 << d35minus1 << u" 3.5 － 1 ＝"_s << u" 2.5"_s << 4;
    QTest::newRow("31: 3.5 + 1") << 31 << Draws{digit(3), digit(1), digit(5), 0.9} << u" 3.5 ＋ 1 ＝"_s << u" 4.5"_s << 4;
    QTest::newRow("31: 2.1 - 1, the smallest") << 31 << Draws{digit(2), digit(1), digit(1), 0.2} << u" 2.1 － 1 ＝"_s << u" 1.1"_s << 4;
    // Rejected because the whole part would fall to 0; the next row is rejected because 5 + 5
    // would raise it to 10.
    QTest::newRow("31: 3.5 - 3 redone") << 31 << Draws{digit(3), digit(3), digit(5), 0.2} + d35minus1 << u" 3.5 － 1 ＝"_s << u" 2.5"_s << 8;
    QTest::newRow("31: 5.1 + 5 redone") << 31 << Draws{digit(5), digit(5), digit(1), 0.9} + d35minus1 << u" 3.5 － 1 ＝"_s << u" 2.5"_s << 8;
    // clang-format on
}

void tst_Year3Decimals::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    // Must come before the comparisons, which would otherwise blame the texts for a script that
    // ran short.
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year3Decimals::columnForms_data()
{
    workedExamples_data();
}

void tst_Year3Decimals::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(3, row, draws);
    QVERIFY(!run.exhausted);
    // Compared with a value worked out from the row's own texts, so redone examples are judged by
    // the entry that was kept.
    QCOMPARE(run.column, GenTest::expectedColumn(3, row, problem, answer));
}

void tst_Year3Decimals::invariants_data()
{
    QTest::addColumn<int>("row");
    // The limits are written out here, so a further row needs both this range and a case in
    // check().
    for (int row = 28; row <= 31; ++row)
        QTest::addRow("row %d", row) << row;
}

namespace {
// Returns an empty string for a good entry and otherwise the first fault. The form is matched
// before anything is captured, so the later conversions always see digits.
QString check(int row, const QString &problem, const QString &answer)
{
    static const QRegularExpression belowOne(u"^0\\.([1-9]) ＋ 0\\.([1-9]) ＝$"_s);
    // The pattern alone is too wide, since it also lets through 0.0 and 1.9. The range test in the
    // row's case removes those.
    static const QRegularExpression belowTwo(u"^([01])\\.(\\d) － 0\\.([1-9]) ＝$"_s);
    static const QRegularExpression withTenths(u"^ ([1-9])\\.([1-9]) ([＋－]) 0\\.([1-9]) ＝$"_s);
    static const QRegularExpression withWhole(u"^ ([1-9])\\.([1-9]) ([＋－]) ([1-9]) ＝$"_s);

    switch (row) {
    case 28: {
        const auto m = belowOne.match(problem);
        if (!m.hasMatch())
            return u"not 0.x ＋ 0.y ＝"_s;
        const int sum = m.captured(1).toInt() + m.captured(2).toInt();
        // The padding brings whole sums to the width of the others: " 1" becomes " 1  ", while "
        // 1.2" already has four characters.
        return answer == tenthsText(sum).leftJustified(4, QLatin1Char(' ')) ? QString()
                                                                            : u"wrong sum text"_s;
    }
    case 29: {
        const auto m = belowTwo.match(problem);
        if (!m.hasMatch())
            return u"not a.x － 0.y ＝"_s;
        // Joins both digits into tenths, so 1.3 becomes 13, and taking away 5 leaves 8, printed as
        // " 0.8".
        const int x = 10 * m.captured(1).toInt() + m.captured(2).toInt();
        const int y = m.captured(3).toInt();
        if (x < 1 || x > 18 || x - y < 1 || x - y > 9)
            return u"difference not 0.1 to 0.9"_s;
        return answer == tenthsText(x - y) ? QString() : u"wrong difference text"_s;
    }
    case 30:
    case 31: {
        // Both patterns number their groups alike: whole part, tenths, sign, second operand. This
        // lets the two rows share the captures below.
        const auto m = (row == 30 ? withTenths : withWhole).match(problem);
        if (!m.hasMatch())
            return u"operands not in form"_s;
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        const bool plus = m.captured(3) == u"＋"_s;
        const int c = m.captured(4).toInt();
        int result = 0;
        if (row == 30) {
            // a.b ± 0.c: the tenths never carry or borrow.
            if (plus ? b + c > 9 : b < c)
                return u"tenths carry or borrow"_s;
            // Equal tenths are allowed: 4.6 － 0.6 gives 40 + 0 = 40 tenths, printed as " 4".
            result = 10 * a + (plus ? b + c : b - c);
        } else {
            // a.b ± c: the whole part stays 1 to 9.
            if (plus ? a + c > 9 : a <= c)
                return u"whole part out of 1-9"_s;
            // Only the whole part changes: 3.5 － 1 gives 10 × 2 + 5 = 25 tenths. Equal whole parts
            // were refused above, since 3.5 － 3 would leave 0.5.
            result = 10 * (plus ? a + c : a - c) + b;
        }
        return answer == tenthsText(result) ? QString() : u"wrong answer text"_s;
    }
    }
    // Every case returns, so this is reached only by a row without one, and such a row fails
    // instead of passing unchecked.
    return u"unexpected row"_s;
}
} // namespace

void tst_Year3Decimals::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(3, row, 40, [row](const QString &problem, const QString &answer) {
        return check(row, problem, answer);
    });
}

QTEST_APPLESS_MAIN(tst_Year3Decimals)
#include "tst_year3decimals.moc"
