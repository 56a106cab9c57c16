#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::addRow;
using GenTest::below;
using GenTest::digit;

// Year 3, rows 19-27: divisions by a one-digit divisor, with and without remainder.
class tst_Year3Division : public QObject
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

// The divisor RandomBelow(8) + 2.
double divisor(int s)
{
    return below(s - 2, 8);
}
} // namespace

void tst_Year3Division::workedExamples_data()
{
    GenTest::addExampleColumns();

    addRow("19: 56 ÷ 9",
           19,
           {digit(6), divisor(9), below(1, 8)},
           QStringLiteral("56 ÷ 9 ＝"),
           QStringLiteral(" 6…2"),
           3);
    addRow("19: 3 ÷ 2, the smallest",
           19,
           {digit(1), divisor(2), below(0, 1)},
           QStringLiteral(" 3 ÷ 2 ＝"),
           QStringLiteral(" 1…1"),
           3);
    addRow("19: 89 ÷ 9, the largest",
           19,
           {digit(9), divisor(9), below(7, 8)},
           QStringLiteral("89 ÷ 9 ＝"),
           QStringLiteral(" 9…8"),
           3);

    addRow("20: 60 ÷ 3",
           20,
           {digit(2), divisor(3), 0.4},
           QStringLiteral("  60 ÷ 3 ＝"),
           QStringLiteral(" 20 "),
           3);
    addRow("20: 600 ÷ 3",
           20,
           {digit(2), divisor(3), 0.7},
           QStringLiteral(" 600 ÷ 3 ＝"),
           QStringLiteral(" 200"),
           3);
    addRow("20: 8100 ÷ 9",
           20,
           {digit(9), divisor(9), 0.9},
           QStringLiteral("8100 ÷ 9 ＝"),
           QStringLiteral(" 900"),
           3);

    const Draws d84by4{below(11, 30), divisor(4)};
    addRow("21: 84 ÷ 4", 21, d84by4, QStringLiteral(" 84 ÷ 4 ＝"), QStringLiteral(" 21"), 2);
    addRow("21: 90 ÷ 9",
           21,
           {below(0, 30), divisor(9)},
           QStringLiteral(" 90 ÷ 9 ＝"),
           QStringLiteral(" 10"),
           2);
    addRow("21: 102 ÷ 3 redone",
           21,
           Draws{below(24, 30), divisor(3)} + d84by4,
           QStringLiteral(" 84 ÷ 4 ＝"),
           QStringLiteral(" 21"),
           4);

    const Draws d73by6{below(2, 30), divisor(6), below(0, 5)};
    addRow("22: 73 ÷ 6", 22, d73by6, QStringLiteral(" 73 ÷ 6 ＝"), QStringLiteral(" 12… 1"), 3);
    addRow("22: 98 ÷ 9",
           22,
           {below(0, 30), divisor(9), below(7, 8)},
           QStringLiteral(" 98 ÷ 9 ＝"),
           QStringLiteral(" 10… 8"),
           3);
    addRow("22: 100 ÷ 3 redone",
           22,
           Draws{below(23, 30), divisor(3), below(0, 2)} + d73by6,
           QStringLiteral(" 73 ÷ 6 ＝"),
           QStringLiteral(" 12… 1"),
           6);

    const Draws d84by4exact{below(11, 30), divisor(4), below(0, 4)};
    addRow("23: 73 ÷ 6",
           23,
           {below(2, 30), divisor(6), below(1, 6)},
           QStringLiteral(" 73 ÷ 6 ＝"),
           QStringLiteral(" 12…1"),
           3);
    addRow("23: 84 ÷ 4 exact",
           23,
           d84by4exact,
           QStringLiteral(" 84 ÷ 4 ＝"),
           QStringLiteral(" 21   "),
           3);
    addRow("23: 351 ÷ 9 redone",
           23,
           Draws{below(29, 30), divisor(9), below(0, 9)} + d84by4exact,
           QStringLiteral(" 84 ÷ 4 ＝"),
           QStringLiteral(" 21   "),
           6);

    addRow("24: 354 ÷ 2 kept on any coin",
           24,
           {digit(3), digit(5), digit(4), divisor(2), 0.8},
           QStringLiteral(" 354 ÷ 2 ＝"),
           QStringLiteral(" 177… 0"),
           5);
    addRow("24: 123 ÷ 4 redone, its coin drawn",
           24,
           {digit(1),
            digit(2),
            digit(3),
            divisor(4),
            0.3,
            digit(4),
            digit(6),
            digit(8),
            divisor(4),
            0.8},
           QStringLiteral(" 468 ÷ 4 ＝"),
           QStringLiteral(" 117… 0"),
           10);
    addRow("24: remainder redone on a high coin, kept on a low one",
           24,
           {digit(3),
            digit(5),
            digit(5),
            divisor(2),
            0.8,
            digit(3),
            digit(5),
            digit(5),
            divisor(2),
            0.3},
           QStringLiteral(" 355 ÷ 2 ＝"),
           QStringLiteral(" 177… 1"),
           10);

    const Draws d156by4{divisor(4), below(0, 3), digit(5), digit(6), digit(7), 0.3, 0.9};
    addRow("25: 156 ÷ 4", 25, d156by4, QStringLiteral(" 156 ÷ 4 ＝"), QStringLiteral(" 39 … 0"), 7);
    addRow("25: 3294 ÷ 7 kept on a low second coin",
           25,
           {divisor(7), below(2, 6), digit(2), digit(9), digit(4), 0.8, 0.4},
           QStringLiteral("3294 ÷ 7 ＝"),
           QStringLiteral(" 470… 4"),
           7);
    addRow("25: 3294 ÷ 7 redone on a high second coin",
           25,
           Draws{divisor(7), below(2, 6), digit(2), digit(9), digit(4), 0.8, 0.9} + d156by4,
           QStringLiteral(" 156 ÷ 4 ＝"),
           QStringLiteral(" 39 … 0"),
           14);
    addRow("25: divisor 2 forces a leading 1",
           25,
           {divisor(2), 0.99, digit(5), digit(6), digit(7), 0.9, 0.3},
           QStringLiteral("1567 ÷ 2 ＝"),
           QStringLiteral(" 783… 1"),
           7);
    addRow("25: 156 ÷ 2",
           25,
           {divisor(2), 0.99, digit(5), digit(6), digit(7), 0.3, 0.9},
           QStringLiteral(" 156 ÷ 2 ＝"),
           QStringLiteral(" 78 … 0"),
           7);

    const Draws d2135by5{divisor(5), below(1, 4), digit(1), digit(3), digit(5), 0.6, 0.9};
    addRow("26: 2135 ÷ 5",
           26,
           d2135by5,
           QStringLiteral("2135 ÷ 5 ＝"),
           QStringLiteral(" 427… 0"),
           7);
    addRow("26: three digits with any leading digit",
           26,
           {divisor(5), below(1, 4), digit(9), digit(3), digit(5), 0.2, 0.9},
           QStringLiteral(" 935 ÷ 5 ＝"),
           QStringLiteral(" 187… 0"),
           7);
    addRow("26: divisor 2 begins four digits with 1",
           26,
           {divisor(2), 0.99, digit(9), digit(9), digit(9), 0.9, 0.2},
           QStringLiteral("1999 ÷ 2 ＝"),
           QStringLiteral(" 999… 1"),
           7);
    addRow("26: 2136 ÷ 5 redone on a high second coin",
           26,
           Draws{divisor(5), below(1, 4), digit(1), digit(3), digit(6), 0.6, 0.7} + d2135by5,
           QStringLiteral("2135 ÷ 5 ＝"),
           QStringLiteral(" 427… 0"),
           14);

    const Draws d36by3{digit(3), digit(6), divisor(3)};
    addRow("27: 36 ÷ 3", 27, d36by3, QStringLiteral(" 36 ÷ 3 ＝"), QStringLiteral(" 12"), 3);
    addRow("27: 99 ÷ 9",
           27,
           {digit(9), digit(9), divisor(9)},
           QStringLiteral(" 99 ÷ 9 ＝"),
           QStringLiteral(" 11"),
           3);
    addRow("27: 24 ÷ 3 redone (one-digit quotient)",
           27,
           Draws{digit(2), digit(4), divisor(3)} + d36by3,
           QStringLiteral(" 36 ÷ 3 ＝"),
           QStringLiteral(" 12"),
           6);
    addRow("27: 37 ÷ 3 redone (remainder)",
           27,
           Draws{digit(3), digit(7), divisor(3)} + d36by3,
           QStringLiteral(" 36 ÷ 3 ＝"),
           QStringLiteral(" 12"),
           6);
}

void tst_Year3Division::workedExamples()
{
    GenTest::checkExample(3);
}

void tst_Year3Division::invariants_data()
{
    GenTest::addKindRows(19, 27);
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
    static const QRegularExpression form(QStringLiteral("^ *(\\d+) ÷ (\\d) ＝$"));
    const auto match = form.match(problem);
    if (!match.hasMatch())
        return QStringLiteral("not n ÷ s ＝");
    const int n = match.captured(1).toInt();
    const int s = match.captured(2).toInt();
    if (s < 2)
        return QStringLiteral("divisor below 2");
    const int q = n / s;
    const int r = n % s;
    const QString dividend = problem.left(problem.indexOf(QStringLiteral(" ÷")));
    const QString quotient = QStringLiteral(" %1").arg(q);
    const QString withRemainder = quotient + QStringLiteral("… %1").arg(r);
    const QString padded
            = quotient.leftJustified(4, QLatin1Char(' ')) + QStringLiteral("… %1").arg(r);

    switch (row) {
    case 19:
        if (problem.size() != 8 || q < 1 || q > 9 || r == 0)
            return QStringLiteral("not a times-table quotient with a remainder");
        return answer == QStringLiteral(" %1…%2").arg(q).arg(r) ? QString()
                                                                : QStringLiteral("wrong answer");
    case 20:
        if (dividend != QString::number(n).rightJustified(4) || r != 0
            || !((q % 10 == 0 && q <= 90) || (q % 100 == 0 && q <= 900)))
            return QStringLiteral("quotient not tens or hundreds");
        return answer == quotient.leftJustified(4, QLatin1Char(' '))
                       ? QString()
                       : QStringLiteral("wrong answer");
    case 21:
    case 22:
    case 23: {
        if (dividend != QStringLiteral(" %1").arg(n) || n < 10 || n > 99 || q < 10)
            return QStringLiteral("not two digits by one with a two-digit quotient");
        if (row == 21 ? r != 0 : row == 22 ? r == 0 : false)
            return QStringLiteral("wrong kind of remainder");
        const QString expected = row == 21   ? quotient
                                 : row == 22 ? withRemainder
                                 : r == 0    ? quotient + QStringLiteral("   ")
                                             : quotient + QStringLiteral("…%1").arg(r);
        return answer == expected ? QString() : QStringLiteral("wrong answer");
    }
    case 24:
        if (dividend != QStringLiteral(" %1").arg(n) || n < 100 || n > 999 || !noZeroDigit(n)
            || leadingDigit(n) < s)
            return QStringLiteral("leading digit below the divisor");
        return answer == withRemainder ? QString() : QStringLiteral("wrong answer");
    case 25:
    case 26: {
        if (dividend != QString::number(n).rightJustified(4) || n < 100 || n > 9999
            || !noZeroDigit(n))
            return QStringLiteral("not three or four non-zero digits right-aligned");
        const bool leadingBelow = leadingDigit(n) < s;
        if (row == 25 ? !leadingBelow : (n >= 1000 && !leadingBelow))
            return QStringLiteral("leading digit not below the divisor");
        return answer == padded ? QString() : QStringLiteral("wrong answer");
    }
    case 27:
        if (dividend != QStringLiteral(" %1").arg(n) || n < 11 || n > 99 || !noZeroDigit(n)
            || r != 0 || q < 10 || n / 10 < s)
            return QStringLiteral("not exact with a two-digit quotient");
        return answer == quotient ? QString() : QStringLiteral("wrong answer");
    }
    return QStringLiteral("unexpected row");
}
} // namespace

void tst_Year3Division::invariants()
{
    QFETCH(int, row);
    GenTest::forEachSeededEntry(3, row, 40, [row](const QString &problem, const QString &answer) {
        return check(row, problem, answer);
    });
}

QTEST_APPLESS_MAIN(tst_Year3Division)
#include "tst_year3division.moc"
