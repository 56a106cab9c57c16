#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::addRow;
using GenTest::below;
using GenTest::digit;

// Year 3, rows 28-31: sums and differences of numbers with one decimal place.
class tst_Year3Decimals : public QObject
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

// The exact text of a count of tenths, built from whole numbers: " 0.6", " 1.3", " 4".
QString tenthsText(int tenths)
{
    const int whole = tenths / 10;
    const int tenth = tenths % 10;
    return tenth == 0 ? QStringLiteral(" %1").arg(whole)
                      : QStringLiteral(" %1.%2").arg(whole).arg(tenth);
}
} // namespace

void tst_Year3Decimals::workedExamples_data()
{
    GenTest::addExampleColumns();

    addRow("28: 0.5 + 0.1",
           28,
           {digit(5), digit(1)},
           QStringLiteral("0.5 ＋ 0.1 ＝"),
           QStringLiteral(" 0.6"),
           2);
    addRow("28: 0.5 + 0.7",
           28,
           {digit(5), digit(7)},
           QStringLiteral("0.5 ＋ 0.7 ＝"),
           QStringLiteral(" 1.2"),
           2);
    addRow("28: 0.5 + 0.5 is a whole 1",
           28,
           {digit(5), digit(5)},
           QStringLiteral("0.5 ＋ 0.5 ＝"),
           QStringLiteral(" 1  "),
           2);
    addRow("28: 0.1 + 0.2",
           28,
           {digit(1), digit(2)},
           QStringLiteral("0.1 ＋ 0.2 ＝"),
           QStringLiteral(" 0.3"),
           2);
    addRow("28: 0.9 + 0.9",
           28,
           {digit(9), digit(9)},
           QStringLiteral("0.9 ＋ 0.9 ＝"),
           QStringLiteral(" 1.8"),
           2);

    const Draws d4minus3{below(3, 18), digit(3)};
    addRow("29: 0.4 - 0.3",
           29,
           d4minus3,
           QStringLiteral("0.4 － 0.3 ＝"),
           QStringLiteral(" 0.1"),
           2);
    addRow("29: 1.3 - 0.5",
           29,
           {below(12, 18), digit(5)},
           QStringLiteral("1.3 － 0.5 ＝"),
           QStringLiteral(" 0.8"),
           2);
    addRow("29: 1.0 - 0.3",
           29,
           {below(9, 18), digit(3)},
           QStringLiteral("1.0 － 0.3 ＝"),
           QStringLiteral(" 0.7"),
           2);
    addRow("29: 1.8 - 0.9",
           29,
           {below(17, 18), digit(9)},
           QStringLiteral("1.8 － 0.9 ＝"),
           QStringLiteral(" 0.9"),
           2);
    addRow("29: 1.8 - 0.8 redone",
           29,
           Draws{below(17, 18), digit(8)} + d4minus3,
           QStringLiteral("0.4 － 0.3 ＝"),
           QStringLiteral(" 0.1"),
           4);
    addRow("29: 0.3 - 0.3 redone",
           29,
           Draws{below(2, 18), digit(3)} + d4minus3,
           QStringLiteral("0.4 － 0.3 ＝"),
           QStringLiteral(" 0.1"),
           4);
    addRow("29: 0.3 - 0.4 redone",
           29,
           Draws{below(2, 18), digit(4)} + d4minus3,
           QStringLiteral("0.4 － 0.3 ＝"),
           QStringLiteral(" 0.1"),
           4);

    const Draws d13minus2{digit(3), digit(2), digit(1), 0.3};
    addRow("30: 1.3 - 0.2",
           30,
           d13minus2,
           QStringLiteral(" 1.3 － 0.2 ＝"),
           QStringLiteral(" 1.1"),
           4);
    addRow("30: 1.3 + 0.2",
           30,
           {digit(3), digit(2), digit(1), 0.8},
           QStringLiteral(" 1.3 ＋ 0.2 ＝"),
           QStringLiteral(" 1.5"),
           4);
    addRow("30: 4.6 - 0.6 is a whole 4",
           30,
           {digit(6), digit(6), digit(4), 0.1},
           QStringLiteral(" 4.6 － 0.6 ＝"),
           QStringLiteral(" 4"),
           4);
    addRow("30: 9.4 + 0.5",
           30,
           {digit(4), digit(5), digit(9), 0.8},
           QStringLiteral(" 9.4 ＋ 0.5 ＝"),
           QStringLiteral(" 9.9"),
           4);
    addRow("30: 1.5 + 0.5 redone (tenths carry)",
           30,
           Draws{digit(5), digit(5), digit(1), 0.8} + d13minus2,
           QStringLiteral(" 1.3 － 0.2 ＝"),
           QStringLiteral(" 1.1"),
           8);
    addRow("30: 1.2 - 0.3 redone (tenths borrow)",
           30,
           Draws{digit(2), digit(3), digit(1), 0.3} + d13minus2,
           QStringLiteral(" 1.3 － 0.2 ＝"),
           QStringLiteral(" 1.1"),
           8);

    const Draws d35minus1{digit(3), digit(1), digit(5), 0.2};
    addRow("31: 3.5 - 1", 31, d35minus1, QStringLiteral(" 3.5 － 1 ＝"), QStringLiteral(" 2.5"), 4);
    addRow("31: 3.5 + 1",
           31,
           {digit(3), digit(1), digit(5), 0.9},
           QStringLiteral(" 3.5 ＋ 1 ＝"),
           QStringLiteral(" 4.5"),
           4);
    addRow("31: 2.1 - 1, the smallest",
           31,
           {digit(2), digit(1), digit(1), 0.2},
           QStringLiteral(" 2.1 － 1 ＝"),
           QStringLiteral(" 1.1"),
           4);
    addRow("31: 3.5 - 3 redone",
           31,
           Draws{digit(3), digit(3), digit(5), 0.2} + d35minus1,
           QStringLiteral(" 3.5 － 1 ＝"),
           QStringLiteral(" 2.5"),
           8);
    addRow("31: 5.1 + 5 redone",
           31,
           Draws{digit(5), digit(5), digit(1), 0.9} + d35minus1,
           QStringLiteral(" 3.5 － 1 ＝"),
           QStringLiteral(" 2.5"),
           8);
}

void tst_Year3Decimals::workedExamples()
{
    GenTest::checkExample(3);
}

void tst_Year3Decimals::invariants_data()
{
    GenTest::addKindRows(28, 31);
}

namespace {
QString check(int row, const QString &problem, const QString &answer)
{
    static const QRegularExpression belowOne(QStringLiteral("^0\\.([1-9]) ＋ 0\\.([1-9]) ＝$"));
    static const QRegularExpression belowTwo(QStringLiteral("^([01])\\.(\\d) － 0\\.([1-9]) ＝$"));
    static const QRegularExpression withTenths(
            QStringLiteral("^ ([1-9])\\.([1-9]) ([＋－]) 0\\.([1-9]) ＝$"));
    static const QRegularExpression withWhole(
            QStringLiteral("^ ([1-9])\\.([1-9]) ([＋－]) ([1-9]) ＝$"));

    switch (row) {
    case 28: {
        const auto m = belowOne.match(problem);
        if (!m.hasMatch())
            return QStringLiteral("not 0.x ＋ 0.y ＝");
        const int sum = m.captured(1).toInt() + m.captured(2).toInt();
        return answer == tenthsText(sum).leftJustified(4, QLatin1Char(' '))
                       ? QString()
                       : QStringLiteral("wrong sum text");
    }
    case 29: {
        const auto m = belowTwo.match(problem);
        if (!m.hasMatch())
            return QStringLiteral("not a.x － 0.y ＝");
        const int x = 10 * m.captured(1).toInt() + m.captured(2).toInt();
        const int y = m.captured(3).toInt();
        if (x < 1 || x > 18 || x - y < 1 || x - y > 9)
            return QStringLiteral("difference not 0.1 to 0.9");
        return answer == tenthsText(x - y) ? QString() : QStringLiteral("wrong difference text");
    }
    case 30:
    case 31: {
        const auto m = (row == 30 ? withTenths : withWhole).match(problem);
        if (!m.hasMatch())
            return QStringLiteral("operands not in form");
        const int a = m.captured(1).toInt();
        const int b = m.captured(2).toInt();
        const bool plus = m.captured(3) == QStringLiteral("＋");
        const int c = m.captured(4).toInt();
        int result = 0;
        if (row == 30) {
            // a.b ± 0.c: the tenths never carry or borrow.
            if (plus ? b + c > 9 : b < c)
                return QStringLiteral("tenths carry or borrow");
            result = 10 * a + (plus ? b + c : b - c);
        } else {
            // a.b ± c: the whole part stays 1 to 9.
            if (plus ? a + c > 9 : a <= c)
                return QStringLiteral("whole part out of 1-9");
            result = 10 * (plus ? a + c : a - c) + b;
        }
        return answer == tenthsText(result) ? QString() : QStringLiteral("wrong answer text");
    }
    }
    return QStringLiteral("unexpected row");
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
