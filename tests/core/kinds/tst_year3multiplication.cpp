#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::addRow;
using GenTest::below;
using GenTest::digit;

// Year 3, rows 10-18: two- and three-digit numbers times a one-digit multiplier.
class tst_Year3Multiplication : public QObject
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

// The multiplier RandomBelow(8) + 2.
double times(int m)
{
    return below(m - 2, 8);
}

// The draws of rows 14-16 for h t u × m.
Draws threeDigits(int h, int t, int u, int m)
{
    return {digit(h), digit(t), digit(u), times(m)};
}
} // namespace

void tst_Year3Multiplication::workedExamples_data()
{
    GenTest::addExampleColumns();

    const Draws d21x4{below(1, 4), times(4), below(0, 4)};
    addRow("10: 21 × 4", 10, d21x4, QStringLiteral(" 21 × 4 ＝"), QStringLiteral(" 84"), 3);
    addRow("10: 33 × 3",
           10,
           {below(2, 4), times(3), below(2, 4)},
           QStringLiteral(" 33 × 3 ＝"),
           QStringLiteral(" 99"),
           3);
    addRow("10: 11 × 9",
           10,
           {below(0, 4), times(9), below(0, 4)},
           QStringLiteral(" 11 × 9 ＝"),
           QStringLiteral(" 99"),
           3);
    addRow("10: 24 × 3 redone (units carry)",
           10,
           Draws{below(1, 4), times(3), below(3, 4)} + d21x4,
           QStringLiteral(" 21 × 4 ＝"),
           QStringLiteral(" 84"),
           6);
    addRow("10: 31 × 4 redone (tens carry)",
           10,
           Draws{below(2, 4), times(4), below(0, 4)} + d21x4,
           QStringLiteral(" 21 × 4 ＝"),
           QStringLiteral(" 84"),
           6);

    const Draws d13x4{digit(1), times(4), digit(3)};
    addRow("11: 13 × 4", 11, d13x4, QStringLiteral(" 13 × 4 ＝"), QStringLiteral(" 52 "), 3);
    addRow("11: 31 × 4",
           11,
           {digit(3), times(4), digit(1)},
           QStringLiteral(" 31 × 4 ＝"),
           QStringLiteral(" 124"),
           3);
    addRow("11: 33 × 3 redone (9 and 9)",
           11,
           Draws{digit(3), times(3), digit(3)} + d13x4,
           QStringLiteral(" 13 × 4 ＝"),
           QStringLiteral(" 52 "),
           6);
    addRow("11: 13 × 3 redone (3 and 9)",
           11,
           Draws{digit(1), times(3), digit(3)} + d13x4,
           QStringLiteral(" 13 × 4 ＝"),
           QStringLiteral(" 52 "),
           6);
    addRow("11: 55 × 2 redone (both carry)",
           11,
           Draws{digit(5), times(2), digit(5)} + d13x4,
           QStringLiteral(" 13 × 4 ＝"),
           QStringLiteral(" 52 "),
           6);

    const Draws d43x6{below(2, 8), times(6), below(1, 8)};
    addRow("12: 43 × 6", 12, d43x6, QStringLiteral(" 43 × 6 ＝"), QStringLiteral(" 258"), 3);
    addRow("12: 55 × 2 (10 and 10)",
           12,
           {below(3, 8), times(2), below(3, 8)},
           QStringLiteral(" 55 × 2 ＝"),
           QStringLiteral(" 110"),
           3);
    addRow("12: 43 × 2 redone",
           12,
           Draws{below(2, 8), times(2), below(1, 8)} + d43x6,
           QStringLiteral(" 43 × 6 ＝"),
           QStringLiteral(" 258"),
           6);

    addRow("13: 57 × 8",
           13,
           {below(46, 89), times(8)},
           QStringLiteral(" 57 × 8 ＝"),
           QStringLiteral(" 456"),
           2);
    addRow("13: smallest",
           13,
           {below(0, 89), times(2)},
           QStringLiteral(" 11 × 2 ＝"),
           QStringLiteral(" 22"),
           2);
    addRow("13: largest",
           13,
           {below(88, 89), times(9)},
           QStringLiteral(" 99 × 9 ＝"),
           QStringLiteral(" 891"),
           2);

    const Draws d511x6 = threeDigits(5, 1, 1, 6);
    addRow("14: 511 × 6", 14, d511x6, QStringLiteral(" 511 × 6 ＝"), QStringLiteral(" 3066"), 4);
    addRow("14: 911 × 9 (9 and 9, hundreds free)",
           14,
           threeDigits(9, 1, 1, 9),
           QStringLiteral(" 911 × 9 ＝"),
           QStringLiteral(" 8199"),
           4);
    addRow("14: 152 × 2 redone (tens product of exactly 10)",
           14,
           threeDigits(1, 5, 2, 2) + d511x6,
           QStringLiteral(" 511 × 6 ＝"),
           QStringLiteral(" 3066"),
           8);
    addRow("14: 115 × 2 redone (units product of exactly 10)",
           14,
           threeDigits(1, 1, 5, 2) + d511x6,
           QStringLiteral(" 511 × 6 ＝"),
           QStringLiteral(" 3066"),
           8);
    addRow("14: 163 × 2 redone",
           14,
           threeDigits(1, 6, 3, 2) + d511x6,
           QStringLiteral(" 511 × 6 ＝"),
           QStringLiteral(" 3066"),
           8);

    const Draws d153x4 = threeDigits(1, 5, 3, 4);
    addRow("15: 153 × 4", 15, d153x4, QStringLiteral(" 153 × 4 ＝"), QStringLiteral(" 612 "), 4);
    addRow("15: 155 × 2",
           15,
           threeDigits(1, 5, 5, 2),
           QStringLiteral(" 155 × 2 ＝"),
           QStringLiteral(" 310 "),
           4);
    addRow("15: 287 × 7 redone (tens column carries again)",
           15,
           threeDigits(2, 8, 7, 7) + d153x4,
           QStringLiteral(" 153 × 4 ＝"),
           QStringLiteral(" 612 "),
           8);
    addRow("15: 344 × 3 redone (hundreds column carries again)",
           15,
           threeDigits(3, 4, 4, 3) + d153x4,
           QStringLiteral(" 153 × 4 ＝"),
           QStringLiteral(" 612 "),
           8);
    addRow("15: 123 × 4 redone (tens do not carry)",
           15,
           threeDigits(1, 2, 3, 4) + d153x4,
           QStringLiteral(" 153 × 4 ＝"),
           QStringLiteral(" 612 "),
           8);

    const Draws d239x6 = threeDigits(2, 3, 9, 6);
    addRow("16: 239 × 6", 16, d239x6, QStringLiteral(" 239 × 6 ＝"), QStringLiteral(" 1434"), 4);
    addRow("16: 121 × 9 kept (hundreds column reaches 10)",
           16,
           threeDigits(1, 2, 1, 9),
           QStringLiteral(" 121 × 9 ＝"),
           QStringLiteral(" 1089"),
           4);
    addRow("16: 931 × 9 redone (no column carries again)",
           16,
           threeDigits(9, 3, 1, 9) + d239x6,
           QStringLiteral(" 239 × 6 ＝"),
           QStringLiteral(" 1434"),
           8);
    addRow("16: 111 × 2 redone",
           16,
           threeDigits(1, 1, 1, 2) + d239x6,
           QStringLiteral(" 239 × 6 ＝"),
           QStringLiteral(" 1434"),
           8);

    addRow("17: 102 × 4",
           17,
           {digit(1), digit(2), times(4)},
           QStringLiteral(" 102 × 4 ＝"),
           QStringLiteral(" 408 "),
           3);
    addRow("17: smallest",
           17,
           {digit(1), digit(1), times(2)},
           QStringLiteral(" 101 × 2 ＝"),
           QStringLiteral(" 202 "),
           3);
    addRow("17: largest",
           17,
           {digit(9), digit(9), times(9)},
           QStringLiteral(" 909 × 9 ＝"),
           QStringLiteral(" 8181"),
           3);

    addRow("18: 705 × 3",
           18,
           {digit(7), below(0, 10), below(5, 10), times(3)},
           QStringLiteral(" 705 × 3 ＝"),
           QStringLiteral(" 2115"),
           4);
    addRow("18: smallest",
           18,
           {digit(1), below(0, 10), below(0, 10), times(2)},
           QStringLiteral(" 100 × 2 ＝"),
           QStringLiteral(" 200 "),
           4);
    addRow("18: largest",
           18,
           {digit(9), below(9, 10), below(9, 10), times(9)},
           QStringLiteral(" 999 × 9 ＝"),
           QStringLiteral(" 8991"),
           4);
}

void tst_Year3Multiplication::workedExamples()
{
    GenTest::checkExample(3);
}

void tst_Year3Multiplication::invariants_data()
{
    GenTest::addKindRows(10, 18);
}

namespace {
// In the written multiplication, adding the carry from the right to digit × m carries
// once more than digit × m alone.
bool carriesAgain(int digit, int m, int carryIn)
{
    return (digit * m + carryIn) / 10 > (digit * m) / 10;
}

QString check(int row, const QString &problem, const QString &answer)
{
    static const QRegularExpression form(QStringLiteral("^ (\\d+) × (\\d) ＝$"));
    const auto match = form.match(problem);
    if (!match.hasMatch())
        return QStringLiteral("not n × m ＝");
    const int n = match.captured(1).toInt();
    const int m = match.captured(2).toInt();
    if (m < 2)
        return QStringLiteral("multiplier below 2");

    const QString value = QStringLiteral(" %1").arg(n * m);
    const int width = row == 11 ? 4 : row >= 14 ? 5 : 0;
    if (answer != (width ? value.leftJustified(width, QLatin1Char(' ')) : value))
        return QStringLiteral("wrong answer text");

    const int h = n / 100;
    const int t = n / 10 % 10;
    const int u = n % 10;
    const bool tensCarry = t * m >= 10;
    const bool unitsCarry = u * m >= 10;
    const bool twoDigits = n >= 10 && n <= 99;
    const bool threeDigits = n >= 100 && n <= 999;
    const bool noZero = t != 0 && u != 0 && (n < 100 || h != 0);

    switch (row) {
    case 10:
        if (!twoDigits || t > 4 || u < 1 || u > 4 || tensCarry || unitsCarry)
            return QStringLiteral("digits above 4 or a carry");
        break;
    case 11:
        if (!twoDigits || !noZero || tensCarry == unitsCarry)
            return QStringLiteral("not exactly one partial product carrying");
        break;
    case 12:
        if (!twoDigits || t < 2 || u < 2 || !tensCarry || !unitsCarry)
            return QStringLiteral("not both partial products carrying");
        break;
    case 13:
        if (n < 11 || n > 99)
            return QStringLiteral("not 11-99");
        break;
    case 14:
        if (!threeDigits || !noZero || (n % 100) * m >= 100 || u * m >= 10)
            return QStringLiteral("carries below the hundreds");
        break;
    case 15:
        if (!threeDigits || !noZero || !tensCarry || !unitsCarry || carriesAgain(t, m, u * m / 10)
            || carriesAgain(h, m, t * m / 10))
            return QStringLiteral("not carrying once in units and tens only");
        break;
    case 16:
        if (!threeDigits || !noZero
            || !(carriesAgain(t, m, u * m / 10) || carriesAgain(h, m, t * m / 10)))
            return QStringLiteral("no column carries again");
        break;
    case 17:
        if (!threeDigits || t != 0 || u == 0)
            return QStringLiteral("not h0u");
        break;
    case 18:
        if (!threeDigits)
            return QStringLiteral("not 100-999");
        break;
    }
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
