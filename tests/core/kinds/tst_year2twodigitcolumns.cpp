/*
 * Tests rows 7 to 13 of year 2, sums and differences that must carry or borrow in prescribed
 * columns. The helpers carries() and borrows() are first pinned against known pairs, because the
 * row checks rely on them. Scripted draws then fix exact texts, draw counts and column forms.
 * Seeded entries go through read() into a list of numbers and a sign, have their result
 * recomputed, and end in the check for their row.
 */
#include "support/columnarithmetic.h"
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

using GenTest::below;
using GenTest::firstFault;
using namespace ColumnArithmetic;
using GenTest::Draws;
using namespace Qt::Literals::StringLiterals;

namespace {

// A kept entry read back from its texts: " P ＋ Q ＝" or " P － Q ＝" (row 11 adds R).
struct Entry
{
    // The operands in written order. A difference or an ordinary sum has two and row 11 has three,
    // so the size tells those forms apart.
    QList<int> numbers;
    char op = 0;
    int answer = 0;
    int answerLength = 0;

    // value() yields 0 for a missing element, so p() and q() can be called on an empty Entry,
    // where indexing could not.
    int p() const { return numbers.value(0); }
    int q() const { return numbers.value(1); }
    // Looks at units and tens only: 30 fails on its units and 105 on its tens. The remainders are
    // used as truth values, so any 0 among the four digits makes the result false.
    bool digitsNonZero() const { return p() % 10 && p() / 10 % 10 && q() % 10 && q() / 10 % 10; }
};

std::optional<Entry> read(const QString &problem, const QString &answer)
{
    // Each gap is exactly one blank, so a padded problem is rejected at once. The optional last
    // group is the third addend, which can only follow a ＋.
    static const QRegularExpression form(u"^ (\\d+) ([＋－]) (\\d+)(?: ＋ (\\d+))? ＝$"_s);
    static const QRegularExpression number(u"^ ([1-9]\\d*|0) *$"_s);
    const auto m = form.match(problem);
    const auto r = number.match(answer);
    if (!m.hasMatch() || !r.hasMatch())
        return std::nullopt;
    Entry e;
    e.op = m.captured(2) == u"＋"_s ? '+' : '-';
    for (int i : {1, 3, 4}) {
        // The third addend's group may not have taken part in the match. Its empty text would
        // convert to 0, and a two-number problem would then look like one with three operands.
        if (m.hasCaptured(i))
            e.numbers.append(m.captured(i).toInt());
    }
    e.answer = r.captured(1).toInt();
    e.answerLength = int(answer.size());
    return e;
}

bool twoDigit(int n)
{
    return n >= 10 && n <= 99;
}

// The common promises of rows 7-10: two two-digit numbers without a 0, carrying as named.
QString columnSum(const Entry &e, int pattern)
{
    // The pattern is compared for equality, so a carry that is not wanted fails just like a
    // missing one. For 45 ＋ 77 the units give 12 and the tens 4 + 7 + 1 = 12, so both bits are set
    // and the entry suits row 10 but not row 8. The expected length is the digits plus the leading
    // blank, with no padding.
    return firstFault(
            {{e.op == '+' && e.numbers.size() == 2, "not a sum of two numbers"},
             {twoDigit(e.p()) && twoDigit(e.q()) && e.digitsNonZero(), "operands"},
             {carries(e.p(), e.q()) == pattern, "wrong carrying pattern"},
             {e.answerLength == int(QString::number(e.answer).size()) + 1, "answer padded"}});
}

// The callers ask for no borrow or for Units alone. With two-digit operands that also rules out P
// below Q, which would borrow in the tens. Unlike the sums, a one-digit answer is padded, as in "
// 5 ".
QString columnDifference(const Entry &e, int pattern)
{
    return firstFault({{e.op == '-', "not a difference"},
                       {twoDigit(e.p()) && twoDigit(e.q()) && e.digitsNonZero(), "operands"},
                       {borrows(e.p(), e.q()) == pattern, "wrong borrowing pattern"},
                       {e.answerLength == 3, "answer not three characters"}});
}

using Check = QString (*)(const Entry &);

// Indexed by row number minus 7, and the size decides how many rows are run, so the order of the
// entries is significant.
const std::array<Check, 7> checks{
        // 7: no carry, and no 9 in P
        [](const Entry &e) {
            // A 9 in P could only avoid a carry against a 0, and Q may not contain one. A fault
            // found by columnSum() is reported first.
            const QString fault = columnSum(e, 0);
            return fault.isEmpty() && (e.p() % 10 == 9 || e.p() / 10 == 9)
                           ? u"9 in the first number"_s
                           : fault;
        },
        // 8: units only
        [](const Entry &e) { return columnSum(e, Units); },
        // 9: tens only, the units never carry
        [](const Entry &e) { return columnSum(e, Tens); },
        // 10: both
        [](const Entry &e) { return columnSum(e, Units | Tens); },
        // 11: three two-digit numbers, the sum in four characters
        [](const Entry &e) {
            return firstFault(
                    {{e.op == '+' && e.numbers.size() == 3, "not three addends"},
                     {twoDigit(e.numbers[0]) && twoDigit(e.numbers[1]) && twoDigit(e.numbers[2]),
                      "addend not two-digit"},
                     {e.answerLength == 4, "answer not four characters"}});
        },
        // 12: no borrow; Q's digits below P's unless P's is 1
        [](const Entry &e) {
            const QString fault = columnDifference(e, 0);
            const int pu = e.p() % 10, pt = e.p() / 10, qu = e.q() % 10, qt = e.q() / 10;
            // Q's digit must normally be smaller, so 44 － 34 fails on its equal units. A 1 in P is
            // the exception: Q's digit may be neither 0 nor larger, so 1 is all that is left, as
            // in 11 － 11.
            const bool strict = (qu < pu || pu == 1) && (qt < pt || pt == 1);
            return fault.isEmpty() && !strict ? u"equal digits above 1"_s : fault;
        },
        // 13: the units borrow, the tens do not
        [](const Entry &e) { return columnDifference(e, Units); },
};

} // namespace

// Qt Test runs the slots in declaration order, so a broken pattern helper shows up before the
// invariants that use it.
class tst_Year2TwoDigitColumns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnPatterns_data();
    void columnPatterns();
    void workedExamples_data();
    void workedExamples();
    void columnForms_data();
    void columnForms();
    void invariants_data();
    void invariants();
};

// The pattern helpers the invariants rely on.
void tst_Year2TwoDigitColumns::columnPatterns_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("carried");
    QTest::addColumn<int>("borrowed");

    // clang-format off
    QTest::newRow("34, 42") << 34 << 42 << 0 << int(Tens);
    // The units carry with 7 + 6 = 13, and the tens stop at 2 + 4 + 1 = 7. Subtracting, 7 covers 6
    // but 2 does not cover 4, so only the tens borrow.
    QTest::newRow("27, 46") << 27 << 46 << int(Units) << int(Tens);
    QTest::newRow("63, 62") << 63 << 62 << int(Tens) << 0;
    QTest::newRow("45, 77") << 45 << 77 << int(Units | Tens) << int(Units | Tens);
    QTest::newRow("155, 145") << 155 << 145 << int(Units | Tens) << 0;
    // The tens carry only because of the 1 from the units: 6 + 3 + 1 = 10. A helper that treated
    // the columns separately would miss this.
    QTest::newRow("64, 37") << 64 << 37 << int(Units | Tens) << int(Units);
    // A borrow passes on in the same way: 3 is less than 9, and taking 1 from the tens digit 0
    // leaves too little for 2.
    QTest::newRow("403, 329") << 403 << 329 << int(Units) << int(Units | Tens);
    // clang-format on
}

void tst_Year2TwoDigitColumns::columnPatterns()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, carried);
    QFETCH(int, borrowed);
    QCOMPARE(carries(a, b), carried);
    QCOMPARE(borrows(a, b), borrowed);
}

// The order of the digit draws is part of what these rows pin. Row 7 draws P's tens first, so
// choices 2 and 3 give 34; row 9 draws the units first, so choices 2 and 5 give 63.
void tst_Year2TwoDigitColumns::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("7: 34 + 42") << 7 << Draws{below(2, 8), below(3, 8), 0.5, 0.3} << u" 34 ＋ 42 ＝"_s << u" 76"_s << 4;
    QTest::newRow("8: 27 + 46") << 8 << Draws{below(1, 7), below(6, 8), 0.5, 0.5} << u" 27 ＋ 46 ＝"_s << u" 73"_s << 4;
    // The units bound is 8 − pu: with pu = 3, a fraction of 0.3 gives qu = 2.
    QTest::newRow("9: 63 + 62") << 9 << Draws{below(2, 7), below(5, 8), 0.3, 0.5} << u" 63 ＋ 62 ＝"_s << u" 125"_s << 4;
    // Half of the five possible units is 2.5, which is cut to choice 2 and gives qu = 3. The units
    // then add to 6 and do not carry.
    QTest::newRow("9: units bound from pu") << 9 << Draws{below(2, 7), below(5, 8), 0.5, 0.5} << u" 63 ＋ 63 ＝"_s << u" 126"_s << 4;
    // pt = 1 forces qt = 9; pu = 7 leaves only qu = 1, so 17 + 97 cannot occur.
    QTest::newRow("9: 17 never carries twice") << 9 << Draws{below(6, 7), below(0, 8), 0.999, 0.5} << u" 17 ＋ 91 ＝"_s << u" 108"_s << 4;
    QTest::newRow("10: 45 + 77") << 10 << Draws{below(4, 7), below(3, 8), 0.5, 0.5} << u" 45 ＋ 77 ＝"_s << u" 122"_s << 4;
    QTest::newRow("11: 23 + 45 + 67") << 11 << Draws{below(13, 90), below(35, 90), below(57, 90)} << u" 23 ＋ 45 ＋ 67 ＝"_s << u" 135"_s << 3;
    // Three two-digit numbers add up to between 30 and 297, so four characters hold the blank and
    // every possible sum, with one trailing blank here.
    QTest::newRow("11: smallest sum padded") << 11 << Draws{below(0, 90), below(0, 90), below(0, 90)} << u" 10 ＋ 10 ＋ 10 ＝"_s << u" 30 "_s << 3;
    QTest::newRow("12: 78 - 44") << 12 << Draws{below(7, 9), below(6, 9), 0.5, 0.5} << u" 78 － 44 ＝"_s << u" 34"_s << 4;
    // A 1 in P leaves a single choice for Q's digit, so the fractions of 0.7 have no influence,
    // yet they still count as draws.
    QTest::newRow("12: 11 - 11") << 12 << Draws{below(0, 9), below(0, 9), 0.7, 0.7} << u" 11 － 11 ＝"_s << u" 0 "_s << 4;
    QTest::newRow("12: one-digit difference") << 12 << Draws{below(8, 9), below(0, 9), below(3, 8), 0.3} << u" 19 － 14 ＝"_s << u" 5 "_s << 4;
    QTest::newRow("13: 64 - 37") << 13 << Draws{below(5, 8), below(4, 8), 0.5, 0.5} << u" 64 － 37 ＝"_s << u" 27"_s << 4;
    // clang-format on
}

void tst_Year2TwoDigitColumns::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    // Checked before the texts, so that running out of draws is named as the cause.
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year2TwoDigitColumns::columnForms_data()
{
    // Any example added to the shared table is therefore tested for its column form as well.
    workedExamples_data();
}

void tst_Year2TwoDigitColumns::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(2, row, problem, answer));
}

void tst_Year2TwoDigitColumns::invariants_data()
{
    QTest::addColumn<int>("row");
    // Seven checks give rows 7 to 13; the range follows the array by itself.
    for (int row = 7; row <= 7 + int(checks.size()) - 1; ++row)
        QTest::addRow("row %d", row) << row;
}

void tst_Year2TwoDigitColumns::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(2, row, 50, [row](const QString &problem, const QString &answer) {
        const std::optional<Entry> e = read(problem, answer);
        if (!e)
            return u"not of the form P ＋ Q ＝ / P － Q ＝ with a number answer"_s;
        // A successful read() stored at least two numbers, so the first one exists. The loop
        // serves both lengths: 23 + 45 = 68, then 68 + 67 = 135 for row 11.
        int result = e->numbers[0];
        for (int i = 1; i < e->numbers.size(); ++i)
            result += e->op == '+' ? e->numbers[i] : -e->numbers[i];
        if (e->answer != result)
            return u"wrong answer"_s;
        // Runs last, when the form is known to parse and the arithmetic to be right, so it judges
        // only the row's own limits.
        return checks[row - 7](*e);
    });
}

// No event loop or application object is needed, as the tests only compare values.
QTEST_APPLESS_MAIN(tst_Year2TwoDigitColumns)
#include "tst_year2twodigitcolumns.moc"
