/*
 * Tests rows 22 to 29 of year 2 in two ways. Scripted rows feed a fixed list of draws to the
 * generator and compare both texts and the number of draws used; a second test replays the same
 * rows to compare the column form. Seeded runs pass each pair of texts through read(), which turns
 * it into an Entry, recompute the answer and then apply the check stored for that row. A last test
 * counts forms over several seeds, because checks that accept either form of a row cannot notice
 * that one has stopped appearing.
 */
#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

using GenTest::below;
using GenTest::Draws;
using GenTest::firstFault;
using namespace Qt::Literals::StringLiterals;

namespace {

// One kept entry read back from its texts.
struct Entry
{
    int a = 0;
    int b = 0;
    char op = 0;        // '+', '-' or '*'
    bool plain = false; // exactly " a ＋ b ＝": one blank before each number and sign
    // Counted in QString code units, where each full-width sign is one: " 300  ＋ 500  ＝" has 14.
    int problemLength = 0;
    int answer = 0;
    // Includes the leading blank and any trailing padding, so " 6 " counts as 3.
    int answerLength = 0;
};

// Gives nothing when either text is malformed, and the caller must test for that before using the
// entry. Spacing before a sign is accepted loosely here because row 23 pads its numbers; how
// strict the spacing was is kept in plain for the rows that care.
std::optional<Entry> read(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(u"^ (\\d+) +([＋－×]) (\\d+) +＝$"_s);
    // A lone 0 is accepted but leading zeros are not, so " 0   " parses and " 07" fails. There is
    // no minus sign either, so an answer below zero is never read.
    static const QRegularExpression number(u"^ ([1-9]\\d*|0) *$"_s);
    const auto p = form.match(problem);
    const auto r = number.match(answer);
    if (!p.hasMatch() || !r.hasMatch())
        return std::nullopt;
    Entry e;
    e.a = p.captured(1).toInt();
    e.b = p.captured(3).toInt();
    const QString sign = p.captured(2);
    // The pattern admits just three signs, so whatever is neither ＋ nor － must be ×.
    e.op = sign == u"＋"_s ? '+' : sign == u"－"_s ? '-' : '*';
    // Rebuilds the text with single blanks and compares. It uses the captured strings, not the
    // parsed numbers, so only spacing can make the two differ: " 300  ＋ 500  ＝" is not plain.
    e.plain = problem == u" %1 %2 %3 ＝"_s.arg(p.captured(1), sign, p.captured(3));
    e.problemLength = int(problem.size());
    e.answer = r.captured(1).toInt();
    e.answerLength = int(answer.size());
    return e;
}

// Zero counts as one digit, which the width rules depend on for an answer such as 512 － 512.
int digits(int n)
{
    return int(QString::number(n).size());
}

// Both bounds are inclusive. A high below low makes an empty range and gives false, as happens
// when the upper bound is worked out from a minuend that is too small.
bool wholeIn(int n, int unit, int low, int high)
{
    return n % unit == 0 && n >= low && n <= high;
}

// Rows 28 and 29: numbers above the limit, a sum or the larger minus the smaller. Every
// answer fills its width but a one-digit difference, which is " 0   " and the like.
QString mixed(const Entry &e, int limit, int range, int width)
{
    // Both limits on the numbers are strict: with limit 100 and range 1000, 100 fails and 101 and
    // 999 pass. The order of the numbers matters only for a difference, and equal numbers are
    // allowed. The width includes the leading blank, so with width 5 both " 859 " and " 1998"
    // pass, while a one-digit answer takes 5 characters whatever the width.
    return firstFault({{e.plain && e.op != '*', "not a plain sum or difference"},
                       {e.a > limit && e.a < range && e.b > limit && e.b < range,
                        "number not above the limit"},
                       {e.op == '+' || e.a >= e.b, "smaller number first"},
                       {e.answerLength == (digits(e.answer) == 1 ? 5 : width), "answer width"}});
}

using Check = QString (*)(const Entry &);

// The position in this array is the row number minus 22, and the size sets the last row tested.
// Append a check to cover a further row; inserting or reordering would apply the checks to the
// wrong rows. The lambdas must stay without captures to convert to Check.
const std::array<Check, 8> checks{
        // 22: the times table, answered in three characters
        [](const Entry &e) {
            // Products run from 1 to 81, so a blank and two digits always suffice; a one-digit
            // product is padded, as in " 6 ".
            return firstFault({{e.op == '*' && e.plain, "not a plain product"},
                               {e.a >= 1 && e.a <= 9 && e.b >= 1 && e.b <= 9, "factors"},
                               {e.answerLength == 3, "answer not three characters"}});
        },
        // 23: both hundreds or both thousands, in fourteen-character problems
        [](const Entry &e) {
            // Each flag needs both numbers of the same kind, so 300 ＋ 5000 satisfies neither. The
            // two ranges do not overlap: hundreds stop at 900 and thousands start at 1000.
            const bool hundreds = wholeIn(e.a, 100, 100, 900) && wholeIn(e.b, 100, 100, 900);
            const bool thousands = wholeIn(e.a, 1000, 1000, 9000) && wholeIn(e.b, 1000, 1000, 9000);
            // Plain spacing is not asked for, since hundreds carry an extra blank to line up with
            // thousands. The fixed length of 14 stands in for it. Sums up to 9000 share five
            // characters, and 11000 needs six.
            return firstFault({{e.op == '+', "not a sum"},
                               {hundreds || thousands, "not both hundreds or both thousands"},
                               {e.problemLength == 14, "problem not fourteen characters"},
                               {e.answerLength == (e.answer < 10000 ? 5 : 6), "answer width"}});
        },
        // 24: whole thousands minus smaller whole thousands
        [](const Entry &e) {
            // The highest subtrahend depends on the minuend: 2000 allows only 1000, and 9000
            // allows up to 8000. The difference is therefore at least 1000 and has four digits,
            // which makes the answer width constant.
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {wholeIn(e.a, 1000, 2000, 9000), "minuend"},
                               {wholeIn(e.b, 1000, 1000, e.a - 1000), "subtrahend"},
                               {e.answerLength == 5, "answer not five characters"}});
        },
        // 25: 1100-1900 minus 100-900, the difference at most 1000
        [](const Entry &e) {
            // A difference of exactly 1000 is kept, as in 1500 － 500. The smallest is 1100 － 900 =
            // 200, so anything below 1000 has three digits and the answer needs no padding.
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {wholeIn(e.a, 100, 1100, 1900), "minuend"},
                               {wholeIn(e.b, 100, 100, 900), "subtrahend"},
                               {e.answer <= 1000, "difference above 1000 kept"},
                               {e.answerLength == (e.answer < 1000 ? 4 : 5), "answer width"}});
        },
        // 26: three-digit sums of 1000 or more
        [](const Entry &e) {
            // Two three-digit addends reach at most 1998, so a kept sum has four digits and, with
            // its blank, five characters.
            return firstFault({{e.op == '+' && e.plain, "not a plain sum"},
                               {e.a >= 100 && e.a <= 999 && e.b >= 100 && e.b <= 999, "addends"},
                               {e.answer >= 1000, "sum below 1000 kept"},
                               {e.answerLength == 5, "answer not five characters"}});
        },
        // 27: four-digit minus three-digit, the difference below 1000
        [](const Entry &e) {
            // The minuend needs no upper limit of its own: a subtrahend of at most 999 and a
            // difference of at most 999 hold it to 1998. Answers are not padded here, so 1000 －
            // 999 gives " 1" in two characters.
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a >= 1000 && e.b >= 100 && e.b <= 999, "operands"},
                               {e.answer >= 1 && e.answer < 1000, "difference"},
                               {e.answerLength == digits(e.answer) + 1, "answer padded"}});
        },
        // 28, 29
        [](const Entry &e) { return mixed(e, 100, 1000, 5); },
        [](const Entry &e) { return mixed(e, 1000, 10000, 6); },
};

} // namespace

// Qt Test fills a table from each slot ending in _data and runs the slot of the same name once per
// table row, so both names of a pair must change together.
class tst_Year2TimesThousands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void columnForms_data();
    void columnForms();
    void invariants_data();
    void invariants();
    void bothFormsOccur_data();
    void bothFormsOccur();
};

// In these rows below(k, n) is the draw that picks choice k of n, counted from 0, so below(6, 9)
// yields the factor 7. Bare numbers are raw fractions, mostly the coin between two forms. The last
// column is the number of draws one entry uses up, including those spent on rejected attempts.
void tst_Year2TimesThousands::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("22: 7 x 8") << 22 << Draws{below(6, 9), below(7, 9)} << u" 7 × 8 ＝"_s << u" 56"_s << 2;
    QTest::newRow("22: one-digit product") << 22 << Draws{below(1, 9), below(2, 9)} << u" 2 × 3 ＝"_s << u" 6 "_s << 2;

    QTest::newRow("23: hundreds") << 23 << Draws{below(2, 9), below(4, 9), 0.3} << u" 300  ＋ 500  ＝"_s << u" 800 "_s << 3;
    // Pins the edge of the coin: exactly 0.5 still belongs to hundreds, and 0.8 gives thousands.
    QTest::newRow("23: 0.5 gives hundreds") << 23 << Draws{below(2, 9), below(4, 9), 0.5} << u" 300  ＋ 500  ＝"_s << u" 800 "_s << 3;
    QTest::newRow("23: thousands") << 23 << Draws{below(2, 9), below(4, 9), 0.8} << u" 3000 ＋ 5000 ＝"_s << u" 8000"_s << 3;
    QTest::newRow("23: thousands past 10000") << 23 << Draws{below(5, 9), below(4, 9), 0.8} << u" 6000 ＋ 5000 ＝"_s << u" 11000"_s << 3;
    QTest::newRow("23: hundreds reach 1000") << 23 << Draws{below(4, 9), below(4, 9), 0.1} << u" 500  ＋ 500  ＝"_s << u" 1000"_s << 3;

    QTest::newRow("24: 7000 - 4000") << 24 << Draws{below(5, 8), 0.5} << u" 7000 － 4000 ＝"_s << u" 3000"_s << 2;
    // With 2000 there is a single possible subtrahend, so even a fraction of 0.9 gives 1000.
    QTest::newRow("24: 2000 allows only 1000") << 24 << Draws{below(0, 8), 0.9} << u" 2000 － 1000 ＝"_s << u" 1000"_s << 2;

    // The subtrahend is drawn before the minuend: choice 4 gives 500, then choice 1 gives 1200.
    QTest::newRow("25: 1200 - 500") << 25 << Draws{below(4, 9), below(1, 9)} << u" 1200 － 500 ＝"_s << u" 700"_s << 2;
    QTest::newRow("25: difference 1000 kept") << 25 << Draws{below(4, 9), below(4, 9)} << u" 1500 － 500 ＝"_s << u" 1000"_s << 2;
    // The first pair is 300 and 1600, whose difference of 1300 is too large. Both numbers are
    // drawn again, so four draws are used.
    QTest::newRow("25: 1600 - 300 redone") << 25 << Draws{below(2, 9), below(5, 9), below(4, 9), below(1, 9)} << u" 1200 － 500 ＝"_s << u" 700"_s << 4;
    QTest::newRow("25: smallest") << 25 << Draws{below(8, 9), below(0, 9)} << u" 1100 － 900 ＝"_s << u" 200"_s << 2;

    QTest::newRow("26: 587 + 645") << 26 << Draws{below(487, 900), below(545, 900)} << u" 587 ＋ 645 ＝"_s << u" 1232"_s << 2;
    QTest::newRow("26: 999 redone, 1000 kept") << 26 << Draws{below(400, 900), below(399, 900), below(400, 900), below(400, 900)} << u" 500 ＋ 500 ＝"_s << u" 1000"_s << 4;

    // The second draw fits a range as long as the subtrahend: 0.347 × 732 is just over 254, giving
    // 1000 + 254 = 1254. That range keeps the difference between 1 and 999 without redrawing.
    QTest::newRow("27: 1254 - 732") << 27 << Draws{below(632, 900), 0.347} << u" 1254 － 732 ＝"_s << u" 522"_s << 2;
    QTest::newRow("27: 1000 - 999") << 27 << Draws{below(899, 900), 0.0005} << u" 1000 － 999 ＝"_s << u" 1"_s << 2;

    QTest::newRow("28: sum") << 28 << Draws{below(512, 1000), below(347, 1000), 0.9} << u" 512 ＋ 347 ＝"_s << u" 859 "_s << 3;
    QTest::newRow("28: difference") << 28 << Draws{below(512, 1000), below(347, 1000), 0.1} << u" 512 － 347 ＝"_s << u" 165 "_s << 3;
    QTest::newRow("28: smaller first is exchanged") << 28 << Draws{below(347, 1000), below(512, 1000), 0.1} << u" 512 － 347 ＝"_s << u" 165 "_s << 3;
    QTest::newRow("28: equal numbers, 0.5 subtracts") << 28 << Draws{below(512, 1000), below(512, 1000), 0.5} << u" 512 － 512 ＝"_s << u" 0   "_s << 3;
    QTest::newRow("28: largest sum") << 28 << Draws{below(999, 1000), below(999, 1000), 0.9} << u" 999 ＋ 999 ＝"_s << u" 1998"_s << 3;
    // Rejected pairs are drawn again, two fractions each, before the one coin.
    QTest::newRow("28: 100 rejected, 101 kept") << 28 << Draws{below(100, 1000), below(512, 1000), below(512, 1000), below(100, 1000), below(101, 1000), below(101, 1000), 0.9} << u" 101 ＋ 101 ＝"_s << u" 202 "_s << 7;

    QTest::newRow("29: exchanged difference") << 29 << Draws{below(2345, 10000), below(6789, 10000), 0.2} << u" 6789 － 2345 ＝"_s << u" 4444 "_s << 3;
    // One number at the limit rejects the whole pair, although 5000 was acceptable. Two pairs and
    // the coin make five draws.
    QTest::newRow("29: 1000 rejected, 1001 kept") << 29 << Draws{below(1000, 10000), below(5000, 10000), below(1001, 10000), below(1001, 10000), 0.3} << u" 1001 － 1001 ＝"_s << u" 0   "_s << 5;
    QTest::newRow("29: largest sum") << 29 << Draws{below(9999, 10000), below(9999, 10000), 0.9} << u" 9999 ＋ 9999 ＝"_s << u" 19998"_s << 3;
    // clang-format on
}

void tst_Year2TimesThousands::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    // Exhaustion is tested first, so a script that is too short is reported as such and not as a
    // text mismatch. Comparing consumed catches a changed number of draws even where both texts
    // still agree.
    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year2TimesThousands::columnForms_data()
{
    // Sharing the table keeps both tests on the same examples. The consumed column is simply not
    // fetched by columnForms().
    workedExamples_data();
}

void tst_Year2TimesThousands::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    QVERIFY(!run.exhausted);
    // The expected value is derived from the table's texts, so a new worked example needs no
    // separate column data.
    QCOMPARE(run.column, GenTest::expectedColumn(2, row, problem, answer));
}

void tst_Year2TimesThousands::invariants_data()
{
    QTest::addColumn<int>("row");
    for (int row = 22; row <= 22 + int(checks.size()) - 1; ++row)
        QTest::addRow("row %d", row) << row;
}

void tst_Year2TimesThousands::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(2, row, 50, [row](const QString &problem, const QString &answer) {
        const std::optional<Entry> e = read(problem, answer);
        if (!e)
            return u"not of the form a op b ＝ with a number answer"_s;
        // Recomputed from the printed operands, before the row's own check, which may then take
        // the answer as correct. A smaller number minus a larger one fails here, since read()
        // accepts no negative answer.
        const int result = e->op == '+' ? e->a + e->b : e->op == '-' ? e->a - e->b : e->a * e->b;
        if (e->answer != result)
            return u"wrong answer"_s;
        return checks[row - 22](*e);
    });
}

// The coins of rows 23, 28 and 29 must reach both of their forms.
void tst_Year2TimesThousands::bothFormsOccur_data()
{
    QTest::addColumn<int>("row");
    // A problem counts as the first form when it contains this text. "000 ＋" singles out thousands
    // in row 23, because hundreds have only two zeros and then two blanks before the sign.
    QTest::addColumn<QString>("firstForm");

    // clang-format off
    QTest::newRow("23: thousands") << 23 << u"000 ＋"_s;
    QTest::newRow("28: sums") << 28 << u"＋"_s;
    QTest::newRow("29: sums") << 29 << u"＋"_s;
    // clang-format on
}

void tst_Year2TimesThousands::bothFormsOccur()
{
    QFETCH(int, row);
    QFETCH(QString, firstForm);
    int first = 0;
    int other = 0;
    for (int seed = 1; seed <= 5; ++seed) {
        const ProblemSet set = GenTest::runSeeded(2, row, std::uint64_t(seed));
        // The texts are read from index 1 up to and including the set size, so starting at 0 or
        // stopping one short would miscount.
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i)
            ++(set.ProblemTexts[i].contains(firstForm) ? first : other);
    }
    QVERIFY(first > 0);
    QVERIFY(other > 0);
}

// Runs the tests without creating an application object. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(tst_Year2TimesThousands)
#include "tst_year2timesthousands.moc"
