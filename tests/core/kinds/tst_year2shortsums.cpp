/*
 * Tests generator rows 0 to 6, short sums and differences, from both ends. Tables of scripted
 * draws fix the exact texts, the draws used and the column data. For seeded entries, read() turns
 * the two texts into an Entry, invariants() confirms the arithmetic, and the function stored in
 * checks under the row number judges ranges and widths. A last test makes sure that row 4 yields
 * both of its layouts, which the check of single entries cannot show.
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
    char op = 0;        // '+' or '-'
    bool plain = false; // exactly " a ＋ b ＝": one blank before each number and sign
    // Both lengths count blanks as well as digits, and a full-width sign counts as one character.
    int problemLength = 0;
    int answer = 0;
    int answerLength = 0;
};

// Gives nullopt when either text has the wrong form, so a caller must test the result before using
// it.
std::optional<Entry> read(const QString &problem, const QString &answer)
{
    // Runs of blanks are accepted because row 4 pads its tens, as in "  50 ＋ 30  ＝". Whether the
    // spacing is the narrow one is recorded in plain instead of being rejected here.
    static const QRegularExpression form(u"^ +(\\d+) ([＋－]) +(\\d+) +＝$"_s);
    // Exactly one blank leads, leading zeros are refused, and trailing blanks are left for
    // answerLength to judge.
    static const QRegularExpression number(u"^ ([1-9]\\d*|0) *$"_s);
    const auto p = form.match(problem);
    const auto r = number.match(answer);
    if (!p.hasMatch() || !r.hasMatch())
        return std::nullopt;
    Entry e;
    e.a = p.captured(1).toInt();
    e.b = p.captured(3).toInt();
    e.op = p.captured(2) == u"＋"_s ? '+' : '-';
    // Rebuilding the text with single blanks and comparing it whole catches extra padding that
    // form lets pass.
    e.plain = problem == u" %1 %2 %3 ＝"_s.arg(p.captured(1), p.captured(2), p.captured(3));
    e.problemLength = int(problem.size());
    e.answer = r.captured(1).toInt();
    e.answerLength = int(answer.size());
    return e;
}

int length(int n)
{
    return int(QString::number(n).size());
}

using Check = QString (*)(const Entry &);

// The index is the row number, so the order matters. The lambdas capture nothing, which is what
// lets them convert to the plain function pointer Check. If the array size is raised without
// adding a function, the last element is a null pointer. The conditions in a firstFault list are
// all evaluated before the call, so none may rely on an earlier one having held.
const std::array<Check, 7> checks{
        // 0: two-digit (never a whole ten) plus one-digit makes a whole ten
        [](const Entry &e) {
            return firstFault({{e.op == '+' && e.plain, "not a plain sum"},
                               {e.b >= 1 && e.b <= 9, "one-digit addend out of range"},
                               {e.a >= 11 && e.a <= 89 && e.a % 10 != 0, "two-digit addend"},
                               {e.answer % 10 == 0 && e.answer >= 20 && e.answer <= 90,
                                "sum not a whole ten from 20 to 90"},
                               {e.answerLength == 3, "answer not three characters"}});
        },
        // 1: the units carry; 9 in the units only with 1
        [](const Entry &e) {
            // Tens of at most 8 keep the sum to two digits: the largest is 88 + 9 = 97. The answer
            // is then one blank plus the digits, with no filler behind.
            return firstFault({{e.op == '+' && e.plain, "not a plain sum"},
                               {e.b >= 1 && e.b <= 9, "one-digit addend out of range"},
                               {e.a / 10 >= 1 && e.a / 10 <= 8, "tens digit out of range"},
                               {e.a % 10 + e.b >= 10, "units do not carry"},
                               {e.a % 10 != 9 || e.b == 1, "units digit 9 with an addend above 1"},
                               {e.answerLength == length(e.answer) + 1, "answer padded"}});
        },
        // 2: whole ten minus one-digit
        [](const Entry &e) {
            // Results run from 20 - 9 = 11 to 80 - 1 = 79, so three characters hold the blank and
            // two digits without padding.
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a % 10 == 0 && e.a >= 20 && e.a <= 80, "minuend"},
                               {e.b >= 1 && e.b <= 9, "subtrahend"},
                               {e.answerLength == 3, "answer not three characters"}});
        },
        // 3: the subtrahend is at least the units digit; 9 only from 9
        [](const Entry &e) {
            // Equality with the units is allowed and needs no borrow, as in 43 - 3 = 40. Above the
            // units the difference does borrow, as in 43 - 6 = 37.
            const int u = e.a % 10;
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a / 10 >= 2 && e.a / 10 <= 8 && u >= 1, "minuend"},
                               {e.b >= u && e.b <= 9, "subtrahend below the units digit"},
                               {e.b != 9 || u == 9, "9 subtracted from a units digit below 9"},
                               {e.answerLength == length(e.answer) + 1, "answer padded"}});
        },
        // 4: both tens or both hundreds, in twelve-character problems
        [](const Entry &e) {
            // The two ranges do not overlap, so requiring one flag or the other also refuses a
            // mixed pair such as 50 and 300.
            const bool tens = e.a % 10 == 0 && e.a >= 10 && e.a <= 90 && e.b % 10 == 0 && e.b >= 10
                              && e.b <= 90;
            const bool hundreds = e.a % 100 == 0 && e.a >= 100 && e.a <= 900 && e.b % 100 == 0
                                  && e.b >= 100 && e.b <= 900;
            // Tens get an extra blank in front and another before the equals sign, which brings
            // both layouts to twelve characters. Answers fill four characters, " 80 " or " 800",
            // and need a fifth only from 1000 on, as in " 1100".
            return firstFault({{e.op == '+', "not a sum"},
                               {tens || hundreds, "not both tens or both hundreds"},
                               {e.problemLength == 12, "problem not twelve characters"},
                               {e.answerLength == (e.answer < 1000 ? 4 : 5), "answer width"}});
        },
        // 5: 110-190 minus 10-90 in tens, answered in four characters
        [](const Entry &e) {
            // Answers lie between 110 - 90 = 20 and 190 - 10 = 180, so the two-digit ones take a
            // trailing blank to reach four characters.
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a % 10 == 0 && e.a >= 110 && e.a <= 190, "minuend"},
                               {e.b % 10 == 0 && e.b >= 10 && e.b <= 90, "subtrahend"},
                               {e.answerLength == 4, "answer not four characters"}});
        },
        // 6: whole hundreds minus smaller whole hundreds
        [](const Entry &e) {
            return firstFault({{e.op == '-' && e.plain, "not a plain difference"},
                               {e.a % 100 == 0 && e.a >= 200 && e.a <= 900, "minuend"},
                               {e.b % 100 == 0 && e.b >= 100 && e.b < e.a, "subtrahend"},
                               {e.answerLength == 4, "answer not four characters"}});
        },
};

} // namespace

class tst_Year2ShortSums : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void columnForms_data();
    void columnForms();
    void invariants_data();
    void invariants();
    void bothScalesOccur();
};

void tst_Year2ShortSums::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // clang-format off
    QTest::newRow("0: 24 + 6") << 0 << Draws{below(5, 9), below(1, 8)} << u" 24 ＋ 6 ＝"_s << u" 30"_s << 2;
    // The one-digit addend is drawn first: choice 8 of 9 is 9. Choice 0 of 8 makes the tens digit
    // 1, and the units follow as 10 - 9 = 1, giving 11.
    QTest::newRow("0: 11 + 9") << 0 << Draws{below(8, 9), below(0, 8)} << u" 11 ＋ 9 ＝"_s << u" 20"_s << 2;
    QTest::newRow("0: 89 + 1") << 0 << Draws{below(0, 9), below(7, 8)} << u" 89 ＋ 1 ＝"_s << u" 90"_s << 2;

    // The addend 7 needs units of at least 3. The fraction 0.4 over the six digits 3 to 8 gives
    // 2.4, so the digit is 3 + 2 = 5, and the last draw makes the tens 4.
    QTest::newRow("1: 45 + 7") << 1 << Draws{below(6, 9), 0.4, below(3, 8)} << u" 45 ＋ 7 ＝"_s << u" 52"_s << 3;
    QTest::newRow("1: 1 forces units 9") << 1 << Draws{below(0, 9), 0.999, below(4, 8)} << u" 59 ＋ 1 ＝"_s << u" 60"_s << 3;
    QTest::newRow("1: 2 forces units 8") << 1 << Draws{below(1, 9), 0.999, below(0, 8)} << u" 18 ＋ 2 ＝"_s << u" 20"_s << 3;

    QTest::newRow("2: 50 - 4") << 2 << Draws{below(3, 9), below(3, 7)} << u" 50 － 4 ＝"_s << u" 46"_s << 2;

    // Units 3 leave the subtrahends 3 to 8. Half of six is 3, which selects 6, and the tens come
    // last: choice 2 of 7, counted from 20, is 40.
    QTest::newRow("3: 43 - 6") << 3 << Draws{below(2, 9), 0.5, below(2, 7)} << u" 43 － 6 ＝"_s << u" 37"_s << 3;
    QTest::newRow("3: units 9 forces 9") << 3 << Draws{below(8, 9), 0.999, below(3, 7)} << u" 59 － 9 ＝"_s << u" 50"_s << 3;
    QTest::newRow("3: subtrahend equals units") << 3 << Draws{below(2, 9), 0.0, below(2, 7)} << u" 43 － 3 ＝"_s << u" 40"_s << 3;

    // The first draw belongs to the second addend: choice 2 gives 30 and choice 4 gives 50. The
    // third draw picks the scale, tens for 0.7 but hundreds for 0.5 and below in these examples.
    QTest::newRow("4: tens") << 4 << Draws{below(2, 9), below(4, 9), 0.7} << u"  50 ＋ 30  ＝"_s << u" 80 "_s << 3;
    QTest::newRow("4: hundreds") << 4 << Draws{below(2, 9), below(4, 9), 0.2} << u" 500 ＋ 300 ＝"_s << u" 800"_s << 3;
    QTest::newRow("4: 0.5 gives hundreds") << 4 << Draws{below(0, 9), below(0, 9), 0.5} << u" 100 ＋ 100 ＝"_s << u" 200"_s << 3;
    QTest::newRow("4: hundreds past 1000") << 4 << Draws{below(5, 9), below(4, 9), 0.2} << u" 500 ＋ 600 ＝"_s << u" 1100"_s << 3;
    QTest::newRow("4: largest hundreds") << 4 << Draws{below(8, 9), below(8, 9), 0.1} << u" 900 ＋ 900 ＝"_s << u" 1800"_s << 3;
    QTest::newRow("4: smallest tens") << 4 << Draws{below(0, 9), below(0, 9), 0.9} << u"  10 ＋ 10  ＝"_s << u" 20 "_s << 3;
    QTest::newRow("4: largest tens") << 4 << Draws{below(8, 9), below(8, 9), 0.9} << u"  90 ＋ 90  ＝"_s << u" 180"_s << 3;

    // Here too the second number is drawn first: choice 4 gives the subtrahend 50, then choice 2
    // gives 130.
    QTest::newRow("5: 130 - 50") << 5 << Draws{below(4, 9), below(2, 9)} << u" 130 － 50 ＝"_s << u" 80 "_s << 2;
    QTest::newRow("5: smallest") << 5 << Draws{below(8, 9), below(0, 9)} << u" 110 － 90 ＝"_s << u" 20 "_s << 2;
    QTest::newRow("5: largest answer") << 5 << Draws{below(0, 9), below(8, 9)} << u" 190 － 10 ＝"_s << u" 180"_s << 2;

    // A minuend of 700 allows 100 to 600, and half of those six choices is 3, which selects 400.
    QTest::newRow("6: 700 - 400") << 6 << Draws{below(5, 8), 0.5} << u" 700 － 400 ＝"_s << u" 300"_s << 2;
    QTest::newRow("6: 200 allows only 100") << 6 << Draws{below(0, 8), 0.999} << u" 200 － 100 ＝"_s << u" 100"_s << 2;
    // clang-format on
}

void tst_Year2ShortSums::workedExamples()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);
    QFETCH(int, consumed);

    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.problem, problem);
    QCOMPARE(run.answer, answer);
    QCOMPARE(run.consumed, consumed);
}

// Each worked example hands the sheet the numbers its texts show, or nothing when its kind
// is worked on one line.
void tst_Year2ShortSums::columnForms_data()
{
    workedExamples_data();
}

void tst_Year2ShortSums::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(2, row, problem, answer));
}

void tst_Year2ShortSums::invariants_data()
{
    QTest::addColumn<int>("row");
    // The rows follow the size of checks, so a function added there is tested without a change
    // here.
    for (int row = 0; row <= int(checks.size()) - 1; ++row)
        QTest::addRow("row %d", row) << row;
}

void tst_Year2ShortSums::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(2, row, 50, [row](const QString &problem, const QString &answer) {
        const std::optional<Entry> e = read(problem, answer);
        if (!e)
            return u"not of the form a ＋ b ＝ / a － b ＝ with a number answer"_s;
        // The result is confirmed once for the whole table, so the functions in checks need not
        // compare it with the operands.
        if (e->answer != (e->op == '+' ? e->a + e->b : e->a - e->b))
            return u"wrong answer"_s;
        return checks[row](*e);
    });
}

// The coin of row 4 must reach both of its forms.
void tst_Year2ShortSums::bothScalesOccur()
{
    // checks[4] accepts either layout, so a generator stuck on one of them would still pass
    // invariants(). Only counting over many entries shows that both occur.
    int tens = 0;
    int hundreds = 0;
    for (int seed = 1; seed <= 5; ++seed) {
        const ProblemSet set = GenTest::runSeeded(2, 4, std::uint64_t(seed));
        // Entries are numbered from 1, so the last index is ProblemSetSize itself. Two leading
        // blanks mark the tens layout, since the hundreds start after one.
        for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i)
            ++(set.ProblemTexts[i].startsWith(u"  "_s) ? tens : hundreds);
    }
    QVERIFY(tens > 0);
    QVERIFY(hundreds > 0);
}

QTEST_APPLESS_MAIN(tst_Year2ShortSums)
#include "tst_year2shortsums.moc"
