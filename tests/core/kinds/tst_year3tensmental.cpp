#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::addRow;
using GenTest::below;

// Year 3, rows 0-9: times ten, the hidden factor, short division, five- and six-digit
// columns, mental arithmetic.
class tst_Year3TensMental : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void invariants_data();
    void invariants();
};

namespace {
using Draws = QList<double>;

// " 123" padded with blanks on the right to `width` characters.
QString leftJustified(qint64 value, int width)
{
    return QStringLiteral(" %1").arg(value).leftJustified(width, QLatin1Char(' '));
}
} // namespace

void tst_Year3TensMental::workedExamples_data()
{
    GenTest::addExampleColumns();

    addRow("0: 7 × 10",
           0,
           {below(5, 8), 0.8},
           QStringLiteral(" 7 × 10 ="),
           QStringLiteral(" 70"),
           2);
    addRow("0: 10 × 7",
           0,
           {below(5, 8), 0.3},
           QStringLiteral(" 10 × 7 ="),
           QStringLiteral(" 70"),
           2);
    addRow("0: a coin of exactly 0.5 picks the second form",
           0,
           {below(0, 8), 0.5},
           QStringLiteral(" 10 × 2 ="),
           QStringLiteral(" 20"),
           2);

    addRow("1: 3 × □ = 12",
           1,
           {below(2, 9), below(3, 9), 0.7},
           QStringLiteral(" 3 × □ ＝ 12 □＝"),
           QStringLiteral(" 4"),
           3);
    addRow("1: □ × 3 = 12",
           1,
           {below(2, 9), below(3, 9), 0.2},
           QStringLiteral("□ × 3　＝ 12  □＝"),
           QStringLiteral(" 4"),
           3);
    addRow("1: 1 × □ = 1 padded",
           1,
           {below(0, 9), below(0, 9), 0.7},
           QStringLiteral(" 1 × □ ＝ 1  □＝"),
           QStringLiteral(" 1"),
           3);
    addRow("1: □ × 9 = 81 padded",
           1,
           {below(8, 9), below(8, 9), 0.2},
           QStringLiteral("□ × 9　＝ 81  □＝"),
           QStringLiteral(" 9"),
           3);
    addRow("1: □ × 1 = 1, the shortest",
           1,
           {below(0, 9), below(0, 9), 0.2},
           QStringLiteral("□ × 1　＝ 1   □＝"),
           QStringLiteral(" 1"),
           3);

    addRow("2: 12 ÷ 3",
           2,
           {below(3, 9), below(2, 9)},
           QStringLiteral(" 12 ÷ 3 ="),
           QStringLiteral(" 4"),
           2);
    addRow("2: 6 ÷ 3 right-aligned",
           2,
           {below(1, 9), below(2, 9)},
           QStringLiteral("  6 ÷ 3 ="),
           QStringLiteral(" 2"),
           2);
    addRow("2: 1 ÷ 1",
           2,
           {below(0, 9), below(0, 9)},
           QStringLiteral("  1 ÷ 1 ="),
           QStringLiteral(" 1"),
           2);

    const int n5 = 100000;
    addRow("3: sum",
           3,
           {below(52817, n5), below(30456, n5), 0.9},
           QStringLiteral(" 52817 ＋ 30456 ＝"),
           QStringLiteral(" 83273 "),
           3);
    addRow("3: difference swaps the operands",
           3,
           {below(30456, n5), below(52817, n5), 0.1},
           QStringLiteral(" 52817 － 30456 ＝"),
           QStringLiteral(" 22361 "),
           3);
    addRow("3: equal operands give 0",
           3,
           {below(12345, n5), below(12345, n5), 0.1},
           QStringLiteral(" 12345 － 12345 ＝"),
           QStringLiteral(" 0     "),
           3);
    addRow("3: largest sum fills the width",
           3,
           {below(99999, n5), below(99999, n5), 0.9},
           QStringLiteral(" 99999 ＋ 99999 ＝"),
           QStringLiteral(" 199998"),
           3);
    addRow("3: x at the threshold redraws both, before the coin",
           3,
           {below(10000, n5), below(50000, n5), below(10001, n5), below(20000, n5), 0.9},
           QStringLiteral(" 10001 ＋ 20000 ＝"),
           QStringLiteral(" 30001 "),
           5);
    addRow("3: y below the threshold redraws both",
           3,
           {below(60000, n5), below(42, n5), below(60000, n5), below(10001, n5), 0.3},
           QStringLiteral(" 60000 － 10001 ＝"),
           QStringLiteral(" 49999 "),
           5);

    const int n6 = 1000000;
    addRow("4: difference",
           4,
           {below(405120, n6), below(738004, n6), 0.2},
           QStringLiteral(" 738004 － 405120 ＝"),
           QStringLiteral(" 332884 "),
           3);
    addRow("4: equal operands give 7 characters",
           4,
           {below(500000, n6), below(500000, n6), 0.2},
           QStringLiteral(" 500000 － 500000 ＝"),
           QStringLiteral(" 0     "),
           3);
    addRow("4: one-digit difference gives 7 characters",
           4,
           {below(100001, n6), below(100005, n6), 0.2},
           QStringLiteral(" 100005 － 100001 ＝"),
           QStringLiteral(" 4     "),
           3);
    addRow("4: two-digit difference is padded to 8",
           4,
           {below(100001, n6), below(100043, n6), 0.2},
           QStringLiteral(" 100043 － 100001 ＝"),
           QStringLiteral(" 42     "),
           3);
    addRow("4: largest sum",
           4,
           {below(999999, n6), below(999999, n6), 0.9},
           QStringLiteral(" 999999 ＋ 999999 ＝"),
           QStringLiteral(" 1999998"),
           3);
    addRow("4: y at the threshold redraws both",
           4,
           {below(200000, n6), below(100000, n6), below(100001, n6), below(100001, n6), 0.9},
           QStringLiteral(" 100001 ＋ 100001 ＝"),
           QStringLiteral(" 200002 "),
           5);

    addRow("5: 23 + 45",
           5,
           {below(12, 80), below(34, 80)},
           QStringLiteral(" 23 ＋ 45 ＝"),
           QStringLiteral(" 68"),
           2);
    addRow("5: sum of exactly 100 kept",
           5,
           {below(34, 80), below(44, 80)},
           QStringLiteral(" 45 ＋ 55 ＝"),
           QStringLiteral(" 100"),
           2);
    addRow("5: 101 redone",
           5,
           {below(39, 80), below(40, 80), below(12, 80), below(34, 80)},
           QStringLiteral(" 23 ＋ 45 ＝"),
           QStringLiteral(" 68"),
           4);

    addRow("6: 39 + 84",
           6,
           {below(28, 80), below(73, 80)},
           QStringLiteral(" 39 ＋ 84 ＝"),
           QStringLiteral(" 123"),
           2);
    addRow("6: sum of exactly 100 kept",
           6,
           {below(34, 80), below(44, 80)},
           QStringLiteral(" 45 ＋ 55 ＝"),
           QStringLiteral(" 100"),
           2);
    addRow("6: largest sum",
           6,
           {below(79, 80), below(79, 80)},
           QStringLiteral(" 90 ＋ 90 ＝"),
           QStringLiteral(" 180"),
           2);
    addRow("6: 99 redone",
           6,
           {below(34, 80), below(43, 80), below(28, 80), below(73, 80)},
           QStringLiteral(" 39 ＋ 84 ＝"),
           QStringLiteral(" 123"),
           4);

    addRow("7: 30 - 16",
           7,
           {below(19, 89), below(5, 19)},
           QStringLiteral(" 30 － 16 ＝"),
           QStringLiteral(" 14"),
           2);
    addRow("7: difference of exactly 10 kept",
           7,
           {below(19, 89), below(9, 19)},
           QStringLiteral(" 30 － 20 ＝"),
           QStringLiteral(" 10"),
           2);
    addRow("7: x = 11 forces y = 11, redone",
           7,
           {below(0, 89), 0.99, below(19, 89), below(5, 19)},
           QStringLiteral(" 30 － 16 ＝"),
           QStringLiteral(" 14"),
           4);
    addRow("7: difference 9 redone",
           7,
           {below(19, 89), below(10, 19), below(88, 89), 0.0},
           QStringLiteral(" 99 － 11 ＝"),
           QStringLiteral(" 88"),
           4);

    addRow("8: 100 - 82",
           8,
           {below(71, 80)},
           QStringLiteral("100 － 82 ＝"),
           QStringLiteral(" 18"),
           1);
    addRow("8: smallest answer",
           8,
           {below(79, 80)},
           QStringLiteral("100 － 90 ＝"),
           QStringLiteral(" 10"),
           1);
    addRow("8: largest answer",
           8,
           {below(0, 80)},
           QStringLiteral("100 － 11 ＝"),
           QStringLiteral(" 89"),
           1);

    addRow("9: 57 + 68",
           9,
           {below(0, 2), below(46, 80), below(57, 80)},
           QStringLiteral(" 57 ＋ 68 ＝"),
           QStringLiteral(" 125"),
           3);
    addRow("9: 23 + 45 padded",
           9,
           {below(0, 2), below(12, 80), below(34, 80)},
           QStringLiteral(" 23 ＋ 45 ＝"),
           QStringLiteral(" 68 "),
           3);
    addRow("9: 90 + 90",
           9,
           {below(0, 2), below(79, 80), below(79, 80)},
           QStringLiteral(" 90 ＋ 90 ＝"),
           QStringLiteral(" 180"),
           3);
    addRow("9: 42 - 39",
           9,
           {below(1, 2), below(31, 89), below(28, 31)},
           QStringLiteral(" 42 － 39 ＝"),
           QStringLiteral(" 3  "),
           3);
    addRow("9: 11 - 11 kept",
           9,
           {below(1, 2), below(0, 89), 0.5},
           QStringLiteral(" 11 － 11 ＝"),
           QStringLiteral(" 0  "),
           3);
}

void tst_Year3TensMental::workedExamples()
{
    GenTest::checkExample(3);
}

void tst_Year3TensMental::invariants_data()
{
    GenTest::addKindRows(0, 9);
}

namespace {
QString checkTimesTen(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(QStringLiteral("^ (\\d+) × (\\d+) =$"));
    const auto m = form.match(problem);
    if (!m.hasMatch())
        return QStringLiteral("not a × b =");
    const int a = m.captured(1).toInt();
    const int b = m.captured(2).toInt();
    const int n = a == 10 ? b : a;
    if ((a != 10 && b != 10) || n < 2 || n > 9)
        return QStringLiteral("not a digit 2-9 times 10");
    return answer == QStringLiteral(" %1").arg(a * b) ? QString() : QStringLiteral("wrong product");
}

QString checkHiddenFactor(const QString &problem, const QString &answer)
{
    static const QRegularExpression shownFirst(QStringLiteral("^ (\\d) × □ ＝ (\\d+) *$"));
    static const QRegularExpression boxFirst(QStringLiteral("^□ × (\\d)　＝ (\\d+) *$"));
    if (problem.size() != 14 || !problem.endsWith(QStringLiteral(" □＝")))
        return QStringLiteral("not 14 characters ending in □＝");
    const QString t = problem.left(11);
    auto m = shownFirst.match(t);
    if (!m.hasMatch())
        m = boxFirst.match(t);
    if (!m.hasMatch())
        return QStringLiteral("no factor with a box");
    const int s = m.captured(1).toInt();
    const int p = m.captured(2).toInt();
    if (s < 1 || p % s != 0 || p / s < 1 || p / s > 9)
        return QStringLiteral("hidden factor not a digit 1-9");
    return answer == QStringLiteral(" %1").arg(p / s) ? QString() : QStringLiteral("wrong factor");
}

QString checkShortDivision(const QString &problem, const QString &answer)
{
    static const QRegularExpression form(QStringLiteral("^ +(\\d+) ÷ (\\d) =$"));
    const auto m = form.match(problem);
    if (problem.size() != 9 || !m.hasMatch())
        return QStringLiteral("not n ÷ s = in 9 characters");
    const int n = m.captured(1).toInt();
    const int s = m.captured(2).toInt();
    if (s < 1 || n % s != 0 || n / s < 1 || n / s > 9)
        return QStringLiteral("not an exact division with a digit quotient");
    return answer == QStringLiteral(" %1").arg(n / s) ? QString()
                                                      : QStringLiteral("wrong quotient");
}

QString checkSumOrDifference(int row, const QString &problem, const QString &answer)
{
    static const QRegularExpression form(QStringLiteral("^ (\\d+) ([＋－]) (\\d+) ＝$"));
    static const QRegularExpression fromHundred(QStringLiteral("^(100) (－) (\\d+) ＝$"));
    const auto m = (row == 8 ? fromHundred : form).match(problem);
    if (!m.hasMatch())
        return QStringLiteral("not x ± y ＝");
    const qint64 x = m.captured(1).toLongLong();
    const qint64 y = m.captured(3).toLongLong();
    const bool plus = m.captured(2) == QStringLiteral("＋");
    const qint64 r = plus ? x + y : x - y;
    if (r < 0)
        return QStringLiteral("negative difference");

    switch (row) {
    case 3:
    case 4: {
        const qint64 threshold = row == 3 ? 10000 : 100000;
        if (x <= threshold || y <= threshold || x >= 10 * threshold || y >= 10 * threshold)
            return QStringLiteral("operand not above the threshold");
        const int width = row == 3 ? 7 : (r < 10 ? 7 : 8);
        return answer == leftJustified(r, width) ? QString() : QStringLiteral("wrong answer text");
    }
    case 5:
    case 6:
        if (!plus || x < 11 || x > 90 || y < 11 || y > 90)
            return QStringLiteral("operands not 11-90");
        if (row == 5 ? r > 100 : r < 100)
            return QStringLiteral("sum on the wrong side of 100");
        break;
    case 7:
        if (plus || x > 99 || y < 11 || y >= x || r < 10)
            return QStringLiteral("not a two-digit difference");
        break;
    case 8:
        if (y < 11 || y > 90)
            return QStringLiteral("subtrahend not 11-90");
        break;
    case 9:
        if (plus ? (x < 11 || x > 90 || y < 11 || y > 90)
                 : (x > 99 || y < 11 || (y >= x && x != 11)))
            return QStringLiteral("operands out of range");
        return answer == leftJustified(r, 4) ? QString() : QStringLiteral("wrong answer text");
    }
    return answer == QStringLiteral(" %1").arg(r) ? QString() : QStringLiteral("wrong answer");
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
        default:
            return checkSumOrDifference(row, problem, answer);
        }
    });
}

QTEST_APPLESS_MAIN(tst_Year3TensMental)
#include "tst_year3tensmental.moc"
