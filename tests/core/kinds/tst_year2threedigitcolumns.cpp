/*
 * Tests generator rows 14 to 21, sums and differences of three-digit numbers sorted by where they
 * carry or borrow. Scripted draws, partly built by small helpers that take digits, fix the exact
 * texts and show which candidates are rejected and drawn again. Seeded entries pass through read()
 * and an arithmetic test before checks applies the rule of their row. Most of those rules go
 * through columnSum or columnDifference, which compare the pattern reported by ColumnArithmetic
 * with the patterns the row allows.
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

// place is the power of ten itself, not a position: digit(762, 10) is 762 / 10 = 76, then 76 % 10
// = 6.
int digit(int n, int place)
{
    return n / place % 10;
}

// A kept entry read back from " P ＋ Q ＝" or " P － Q ＝" and its answer.
struct Entry
{
    int p = 0;
    int q = 0;
    char op = 0;
    int answer = 0;
    int answerLength = 0;
};

// Accepts single blanks only in the problem, so unlike the answer it needs no length field. A
// mismatch in either text gives nullopt.
std::optional<Entry> read(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(u"^ (\\d+) ([＋－]) (\\d+) ＝$"_s);
    static const QRegularExpression number(u"^ ([1-9]\\d*|0) *$"_s);
    const auto m = form.match(problem);
    const auto r = number.match(answer);
    if (!m.hasMatch() || !r.hasMatch())
        return std::nullopt;
    return Entry{m.captured(1).toInt(),
                 m.captured(3).toInt(),
                 m.captured(2) == u"＋"_s ? '+' : '-',
                 r.captured(1).toInt(),
                 int(answer.size())};
}

bool threeDigit(int n)
{
    return n >= 100 && n <= 999;
}

// Rows 14-16: three-digit sums below 1000 without a 0 digit, carrying in one of `patterns`.
QString columnSum(const Entry &e, std::initializer_list<int> patterns)
{
    const int carried = carries(e.p, e.q);
    bool matches = false;
    for (int pattern : patterns)
        matches = matches || carried == pattern;
    bool nonZero = true;
    for (int place : {1, 10, 100})
        nonZero = nonZero && digit(e.p, place) && digit(e.q, place);
    // A sum below 1000 rules out a carry out of the hundreds, which the patterns used here do not
    // name.
    return firstFault({{e.op == '+', "not a sum"},
                       {threeDigit(e.p) && threeDigit(e.q) && nonZero, "operands"},
                       {matches, "wrong carrying pattern"},
                       {e.answer < 1000 && e.answerLength == 4, "answer not four characters"}});
}

// Rows 17-20: three-digit differences borrowing in one of `patterns`; the hundreds never
// run short.
QString columnDifference(const Entry &e, std::initializer_list<int> patterns, int answerLength)
{
    const int borrowed = borrows(e.p, e.q);
    bool matches = false;
    for (int pattern : patterns)
        matches = matches || borrowed == pattern;
    return firstFault({{e.op == '-', "not a difference"},
                       {threeDigit(e.p) && threeDigit(e.q) && e.p > e.q, "operands"},
                       {digit(e.p, 100) > digit(e.q, 100), "the hundreds borrow"},
                       {matches, "wrong borrowing pattern"},
                       {e.answerLength == answerLength, "answer width"}});
}

using Check = QString (*)(const Entry &);

// The first element serves row 14, so the index is the row minus 14 and the order must stay that
// of the rows.
const std::array<Check, 8> checks{
        // 14: no carry, and no 9 in P
        [](const Entry &e) {
            const QString fault = columnSum(e, {0});
            // A 9 in P would leave Q no digit from 1 up that avoids a carry.
            const bool nine = digit(e.p, 1) == 9 || digit(e.p, 10) == 9 || digit(e.p, 100) == 9;
            // A fault from columnSum takes precedence, and the extra rule is reported only when
            // the shared ones hold.
            return fault.isEmpty() && nine ? u"9 in the first number"_s : fault;
        },
        // 15: exactly one carry, counting the carry into the tens
        [](const Entry &e) {
            return columnSum(e, {Units, Tens});
        },
        // 16: the units carry and the tens with them
        [](const Entry &e) { return columnSum(e, {Units | Tens}); },
        // 17: no borrow; Q's hundreds at least 1
        [](const Entry &e) {
            // Only P must be free of zeros here. Q may have them, as in 857 - 400.
            const bool nonZero = digit(e.p, 1) && digit(e.p, 10);
            const QString fault
                    = columnDifference(e, {0}, int(QString::number(e.answer).size()) + 1);
            return fault.isEmpty() && !nonZero ? u"0 in the first number"_s : fault;
        },
        // 18: exactly one borrow
        [](const Entry &e) {
            return columnDifference(e, {Units, Tens}, 5);
        },
        // 19: the units and the tens borrow
        [](const Entry &e) { return columnDifference(e, {Units | Tens}, 5); },
        // 20: P has 0 tens, and the units borrow across it
        [](const Entry &e) {
            const QString fault = columnDifference(e, {Units | Tens}, 5);
            // With 0 tens, a borrow by the units always passes on to the hundreds: in 403 - 329
            // the tens have nothing to lend to the 3. Units of 0 are refused as well.
            const bool zeroTens = digit(e.p, 10) == 0 && digit(e.p, 1) != 0;
            return fault.isEmpty() && !zeroTens ? u"tens of P not 0"_s : fault;
        },
        // 21: whole hundreds minus 100 to p − 1
        [](const Entry &e) {
            // The borrowing pattern is left open, since q can be any number from 100 to p - 1. The
            // answer can shrink to one digit and is then padded, as in " 1  ".
            return firstFault({{e.op == '-', "not a difference"},
                               {e.p % 100 == 0 && e.p >= 200 && e.p <= 900, "minuend"},
                               {e.q >= 100 && e.q < e.p, "subtrahend"},
                               {e.answerLength == 4, "answer not four characters"}});
        },
};

} // namespace

class tst_Year2ThreeDigitColumns : public QObject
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

void tst_Year2ThreeDigitColumns::workedExamples_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Draws>("draws");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("consumed");

    // Draws of rows 15, 16, 18 and 19: pu, pt (of 9), ph, qu, qt (of 9), then qh's fraction.
    // ph is drawn from 1 of 7 for the sums and from 2 of 8 for the differences.
    const auto digitDraws = [](int phFrom, int phOf) {
        // The inner lambda outlives the call that makes it, so it must copy phFrom and phOf.
        // Digits become choices counted from 0: ph = 3 is choice 2 of 7 for a sum, ph = 7 is
        // choice 5 of 8 for a difference. A ph outside the range of its row has no valid choice.
        // qh stays a raw fraction.
        return [phFrom, phOf](int pu, int pt, int ph, int qu, int qt, double qh) {
            return Draws{below(pu - 1, 9),
                         below(pt - 1, 9),
                         below(ph - phFrom, phOf),
                         below(qu - 1, 9),
                         below(qt - 1, 9),
                         qh};
        };
    };
    const auto sumDraws = digitDraws(1, 7);
    const auto differenceDraws = digitDraws(2, 8);

    // clang-format off
    QTest::newRow("14: 432 + 344") << 14 << Draws{below(1, 8), below(2, 8), below(3, 8), 0.5, 0.5, 0.5} << u" 432 ＋ 344 ＝"_s << u" 776"_s << 6;

    QTest::newRow("15: 325 + 348") << 15 << sumDraws(5, 2, 3, 8, 4, 0.5) << u" 325 ＋ 348 ＝"_s << u" 673"_s << 6;
    // 325 + 343 has no carry. The candidate is rejected only after all six draws, so the second
    // set begins at the seventh and 12 are consumed.
    QTest::newRow("15: no carry redone") << 15 << sumDraws(5, 2, 3, 3, 4, 0.5) + sumDraws(5, 2, 3, 8, 4, 0.5) << u" 325 ＋ 348 ＝"_s << u" 673"_s << 12;
    // The tens count the carry from the units: 155 + 145 carries twice.
    QTest::newRow("15: 155 + 145 redone") << 15 << sumDraws(5, 5, 1, 5, 4, below(0, 7)) + sumDraws(5, 2, 3, 8, 4, 0.5) << u" 325 ＋ 348 ＝"_s << u" 673"_s << 12;
    QTest::newRow("15: both columns reach ten, redone") << 15 << sumDraws(6, 7, 2, 5, 4, 0.5) + sumDraws(5, 2, 3, 8, 4, 0.5) << u" 325 ＋ 348 ＝"_s << u" 673"_s << 12;
    QTest::newRow("15: tens carry alone") << 15 << sumDraws(2, 7, 1, 3, 5, below(0, 7)) << u" 172 ＋ 153 ＝"_s << u" 325"_s << 6;

    QTest::newRow("16: 256 + 447") << 16 << sumDraws(6, 5, 2, 7, 4, 0.5) << u" 256 ＋ 447 ＝"_s << u" 703"_s << 6;
    // 246 + 447 carries in the units, but the tens reach only 4 + 4 + 1 = 9, so just one of the
    // two required carries occurs.
    QTest::newRow("16: tens 8 redone") << 16 << sumDraws(6, 4, 2, 7, 4, 0.5) + sumDraws(6, 5, 2, 7, 4, 0.5) << u" 256 ＋ 447 ＝"_s << u" 703"_s << 12;
    QTest::newRow("16: units below ten redone") << 16 << sumDraws(2, 5, 2, 7, 4, 0.5) + sumDraws(6, 5, 2, 7, 4, 0.5) << u" 256 ＋ 447 ＝"_s << u" 703"_s << 12;

    // P comes from the first three draws, units first: 7, 5, 8.
    QTest::newRow("17: 857 - 423") << 17 << Draws{below(6, 9), below(4, 9), below(6, 8), 0.5, 0.5, 0.5} << u" 857 － 423 ＝"_s << u" 434"_s << 6;
    QTest::newRow("17: inner zeros") << 17 << Draws{below(6, 9), below(4, 9), below(6, 8), 0.0, 0.0, 0.5} << u" 857 － 400 ＝"_s << u" 457"_s << 6;

    QTest::newRow("18: 762 - 435") << 18 << differenceDraws(2, 6, 7, 5, 3, 0.5) << u" 762 － 435 ＝"_s << u" 327 "_s << 6;
    // In 752 - 458 the units borrow, leaving 4 tens against 5, so the tens borrow too. In 725 -
    // 432 only the tens do.
    QTest::newRow("18: 752 - 458 redone, 725 - 432 kept") << 18 << differenceDraws(2, 5, 7, 8, 5, 0.5) + differenceDraws(5, 2, 7, 2, 3, 0.5) << u" 725 － 432 ＝"_s << u" 293 "_s << 12;
    QTest::newRow("18: no borrow redone") << 18 << differenceDraws(5, 6, 7, 2, 3, 0.5) + differenceDraws(2, 6, 7, 5, 3, 0.5) << u" 762 － 435 ＝"_s << u" 327 "_s << 12;

    QTest::newRow("19: 832 - 465") << 19 << differenceDraws(2, 3, 8, 5, 6, 0.5) << u" 832 － 465 ＝"_s << u" 367 "_s << 6;
    // Equal tens still borrow once the units have taken one: 3 becomes 2 against 3.
    QTest::newRow("19: equal tens kept") << 19 << differenceDraws(2, 3, 8, 5, 3, 0.5) << u" 832 － 435 ＝"_s << u" 397 "_s << 6;
    QTest::newRow("19: one borrow redone") << 19 << differenceDraws(2, 6, 7, 5, 3, 0.5) + differenceDraws(2, 3, 8, 5, 6, 0.5) << u" 832 － 465 ＝"_s << u" 367 "_s << 12;

    // Five draws suffice because the tens of P are fixed at 0. In order they give the units and
    // hundreds of P, then the units, tens and hundreds of Q.
    QTest::newRow("20: 403 - 329") << 20 << Draws{below(2, 9), below(2, 8), below(8, 9), below(1, 9), 0.7} << u" 403 － 329 ＝"_s << u" 74  "_s << 5;
    QTest::newRow("20: smallest") << 20 << Draws{below(0, 9), below(0, 8), below(8, 9), below(8, 9), 0.9} << u" 201 － 199 ＝"_s << u" 2   "_s << 5;
    QTest::newRow("20: units without borrow redone") << 20 << Draws{below(4, 9), below(2, 8), below(2, 9), below(1, 9), 0.7, below(2, 9), below(2, 8), below(8, 9), below(1, 9), 0.7} << u" 403 － 329 ＝"_s << u" 74  "_s << 10;

    // The second draw picks the whole subtrahend: 0.262 of the 200 values from 100 to 299 is 52.4,
    // which gives 152.
    QTest::newRow("21: 300 - 152") << 21 << Draws{below(1, 8), 0.262} << u" 300 － 152 ＝"_s << u" 148"_s << 2;
    QTest::newRow("21: 200 allows up to 199") << 21 << Draws{below(0, 8), 0.999} << u" 200 － 199 ＝"_s << u" 1  "_s << 2;
    // clang-format on
}

void tst_Year2ThreeDigitColumns::workedExamples()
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
void tst_Year2ThreeDigitColumns::columnForms_data()
{
    workedExamples_data();
}

void tst_Year2ThreeDigitColumns::columnForms()
{
    QFETCH(int, row);
    QFETCH(Draws, draws);
    QFETCH(QString, problem);
    QFETCH(QString, answer);

    const GenTest::EntryRun run = GenTest::runEntry(2, row, draws);
    QVERIFY(!run.exhausted);
    QCOMPARE(run.column, GenTest::expectedColumn(2, row, problem, answer));
}

void tst_Year2ThreeDigitColumns::invariants_data()
{
    QTest::addColumn<int>("row");
    // Starts at 14 to match the offset subtracted in invariants(). Both must change together, as
    // checks[row - 14] does not test its index.
    for (int row = 14; row <= 14 + int(checks.size()) - 1; ++row)
        QTest::addRow("row %d", row) << row;
}

void tst_Year2ThreeDigitColumns::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(2, row, 50, [row](const QString &problem, const QString &answer) {
        const std::optional<Entry> e = read(problem, answer);
        if (!e)
            return u"not of the form P ＋ Q ＝ / P － Q ＝ with a number answer"_s;
        if (e->answer != (e->op == '+' ? e->p + e->q : e->p - e->q))
            return u"wrong answer"_s;
        return checks[row - 14](*e);
    });
}

QTEST_APPLESS_MAIN(tst_Year2ThreeDigitColumns)
#include "tst_year2threedigitcolumns.moc"
