#include "support/generatortest.h"

#include <QRegularExpression>
#include <QTest>

using GenTest::below;

class tst_Year1Kinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workedExamples_data();
    void workedExamples();
    void invariants_data();
    void invariants();
};

void tst_Year1Kinds::workedExamples_data()
{
    GenTest::addExampleColumns();

    QTest::newRow("0: 3 + 5") << 0 << QList<double>{below(2, 8), below(4, 6)}
                              << QStringLiteral(" 3 ＋ 5 ＝") << QStringLiteral(" 8") << 2;
    QTest::newRow("0: largest second operand")
            << 0 << QList<double>{below(0, 8), 0.999} << QStringLiteral(" 1 ＋ 8 ＝")
            << QStringLiteral(" 9") << 2;
    QTest::newRow("1: 7 - 3") << 1 << QList<double>{below(5, 8), below(2, 6)}
                              << QStringLiteral(" 7 － 3 ＝") << QStringLiteral(" 4") << 2;
    QTest::newRow("1: 2 - 1 only") << 1 << QList<double>{below(0, 8), 0.999}
                                   << QStringLiteral(" 2 － 1 ＝") << QStringLiteral(" 1") << 2;
    QTest::newRow("2: 8 + 5") << 2 << QList<double>{below(7, 9), below(4, 9)}
                              << QStringLiteral(" 8 ＋ 5 ＝") << QStringLiteral(" 13") << 2;
    QTest::newRow("2: 4 + 5 redone, 5 + 5 kept")
            << 2 << QList<double>{below(3, 9), below(4, 9), below(4, 9), below(4, 9)}
            << QStringLiteral(" 5 ＋ 5 ＝") << QStringLiteral(" 10") << 4;
    QTest::newRow("3: 2 + 5") << 3 << QList<double>{below(1, 9), below(4, 9)}
                              << QStringLiteral(" 2 ＋ 5 ＝") << QStringLiteral(" 7 ") << 2;
    QTest::newRow("3: 9 + 4") << 3 << QList<double>{below(8, 9), below(3, 9)}
                              << QStringLiteral(" 9 ＋ 4 ＝") << QStringLiteral(" 13") << 2;
    QTest::newRow("4: 3 + box") << 4 << QList<double>{below(2, 9)} << QStringLiteral(" 3＋□＝10")
                                << QStringLiteral(" □= 7") << 1;
    QTest::newRow("4: 9 + box") << 4 << QList<double>{below(8, 9)} << QStringLiteral(" 9＋□＝10")
                                << QStringLiteral(" □= 1") << 1;
    QTest::newRow("5: 13 - 7") << 5 << QList<double>{below(3, 9), below(3, 6)}
                               << QStringLiteral(" 13 － 7 ＝") << QStringLiteral(" 6") << 2;
    QTest::newRow("5: 18 - 9 only") << 5 << QList<double>{below(8, 9), 0.0}
                                    << QStringLiteral(" 18 － 9 ＝") << QStringLiteral(" 9") << 2;
}

void tst_Year1Kinds::workedExamples()
{
    GenTest::checkExample(1);
}

void tst_Year1Kinds::invariants_data()
{
    GenTest::addKindRows(0, 5);
}

void tst_Year1Kinds::invariants()
{
    QFETCH(int, row);
    static const QRegularExpression sum(QStringLiteral("^ (\\d+) ([＋－]) (\\d+) ＝$"));
    static const QRegularExpression box(QStringLiteral("^ (\\d)＋□＝10$"));

    GenTest::forEachSeededEntry(1, row, 50, [row](const QString &problem, const QString &answer) {
        if (row == 4) {
            const auto m = box.match(problem);
            if (!m.hasMatch())
                return QStringLiteral("not of the form a＋□＝10");
            const int a = m.captured(1).toInt();
            if (a < 1 || a > 9)
                return QStringLiteral("operand out of range");
            return answer == QStringLiteral(" □= %1").arg(10 - a) ? QString()
                                                                  : QStringLiteral("wrong answer");
        }
        const auto m = sum.match(problem);
        if (!m.hasMatch())
            return QStringLiteral("not of the form a op b ＝");
        const int a = m.captured(1).toInt();
        const int b = m.captured(3).toInt();
        const bool plus = m.captured(2) == QStringLiteral("＋");
        const int result = plus ? a + b : a - b;
        if (answer.trimmed().toInt() != result || !answer.startsWith(QLatin1Char(' ')))
            return QStringLiteral("wrong answer");

        switch (row) {
        case 0:
            if (!plus || a < 1 || a > 8 || b < 1 || result > 9 || answer.size() != 2)
                return QStringLiteral("not a one-digit sum below ten");
            break;
        case 1:
            if (plus || a < 2 || a > 9 || b < 1 || result < 1 || answer.size() != 2)
                return QStringLiteral("difference out of range");
            break;
        case 2:
            if (!plus || a > 9 || b > 9 || result < 10 || answer.size() != 3)
                return QStringLiteral("kept a sum below ten");
            break;
        case 3:
            if (!plus || a < 1 || a > 9 || b < 1 || b > 9 || answer.size() != 3)
                return QStringLiteral("answer not three characters");
            break;
        case 5:
            if (plus || a < 10 || a > 18 || b <= a % 10 || b > 9 || result < 1
                || answer.size() != 2)
                return QStringLiteral("no borrow");
            break;
        }
        return QString();
    });
}

QTEST_APPLESS_MAIN(tst_Year1Kinds)
#include "tst_year1kinds.moc"
