#include "core/numbertext.h"

#include <QTest>

class tst_NumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberText_data();
    void numberText();
    void padded_data();
    void padded();
    void cuts_data();
    void cuts();
    void padding_data();
    void padding();
};

void tst_NumberText::numberText_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QString>("text");

    QTest::newRow("zero") << 0.0 << QStringLiteral(" 0");
    QTest::newRow("one digit") << 8.0 << QStringLiteral(" 8");
    QTest::newRow("seven digits") << 1999998.0 << QStringLiteral(" 1999998");
    QTest::newRow("negative whole") << -12.0 << QStringLiteral("-12");
    QTest::newRow("tenths below one") << 0.7 << QStringLiteral(" .7");
    QTest::newRow("tenths above one") << 1.3 << QStringLiteral(" 1.3");
    QTest::newRow("negative fraction") << -0.5 << QStringLiteral("-.5");
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << QStringLiteral(" .3");
    QTest::newRow("whole from tenths") << 4.6 - 0.6 << QStringLiteral(" 4");
    QTest::newRow("seven significant") << 1.23456789 << QStringLiteral(" 1.234568");
    QTest::newRow("trailing zeros dropped") << 2.50 << QStringLiteral(" 2.5");
    QTest::newRow("tenths of a large number") << 999999.9 << QStringLiteral(" 999999.9");
    QTest::newRow("hundredths") << 0.05 << QStringLiteral(" .05");
    QTest::newRow("rounds to seven digits") << 99999.95 << QStringLiteral(" 99999.95");
    QTest::newRow("rounds up to a whole") << 2.99999999 << QStringLiteral(" 3");
    QTest::newRow("negative tenths") << -12.5 << QStringLiteral("-12.5");
    QTest::newRow("negative large whole") << -123456.0 << QStringLiteral("-123456");
}

void tst_NumberText::numberText()
{
    QFETCH(double, x);
    QFETCH(QString, text);
    QCOMPARE(NumberText(x), text);
}

void tst_NumberText::padded_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("w");
    QTest::addColumn<QString>("text");

    QTest::newRow("80,3,4") << 80.0 << 3 << 4 << QStringLiteral(" 80 ");
    QTest::newRow("1100,3,4 keeps the number whole") << 1100.0 << 3 << 4 << QStringLiteral(" 1100");
    QTest::newRow("5,1,3") << 5.0 << 1 << 3 << QStringLiteral(" 5 ");
    QTest::newRow("74,4,5") << 74.0 << 4 << 5 << QStringLiteral(" 74  ");
    QTest::newRow("11000,2,5") << 11000.0 << 2 << 5 << QStringLiteral(" 11000");
    QTest::newRow("fewer blanks than the width") << 5.0 << 1 << 6 << QStringLiteral(" 5 ");
    QTest::newRow("no blanks") << 42.0 << 0 << 5 << QStringLiteral(" 42");
}

void tst_NumberText::padded()
{
    QFETCH(double, x);
    QFETCH(int, k);
    QFETCH(int, w);
    QFETCH(QString, text);
    QCOMPARE(PaddedNumberText(x, k, w), text);
}

void tst_NumberText::cuts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");

    QTest::newRow("full-width signs count one")
            << QStringLiteral(" 3 ＋ □ ＝") << 4 << QStringLiteral(" 3 ＋")
            << QStringLiteral(" □ ＝");
    QTest::newRow("ideographic space counts one")
            << QStringLiteral("　＝ 12") << 2 << QStringLiteral("　＝") << QStringLiteral("12");
    QTest::newRow("ellipsis") << QStringLiteral(" 6…2") << 3 << QStringLiteral(" 6…")
                              << QStringLiteral("6…2");
    QTest::newRow("shorter text kept whole")
            << QStringLiteral(" 7") << 5 << QStringLiteral(" 7") << QStringLiteral(" 7");
    QTest::newRow("zero") << QStringLiteral("abc") << 0 << QString() << QString();
}

void tst_NumberText::cuts()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QCOMPARE(FirstChars(text, n), first);
    QCOMPARE(LastChars(text, n), last);
}

void tst_NumberText::padding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("k");
    QTest::addColumn<int>("w");

    QTest::newRow("pads") << QStringLiteral(" 7") << 3 << 4;
    QTest::newRow("fewer blanks than room") << QStringLiteral(" 7") << 1 << 6;
    QTest::newRow("exact width") << QStringLiteral(" 123") << 2 << 4;
    QTest::newRow("cuts a longer text") << QStringLiteral("□ × 3　＝ 12") << 7 << 6;
    QTest::newRow("no blanks") << QStringLiteral(" 7") << 0 << 5;
    QTest::newRow("zero width") << QStringLiteral(" 7") << 3 << 0;
    QTest::newRow("many blanks") << QStringLiteral("x") << 100 << 80;
}

// The direct forms agree with cutting the joined text, as the kinds' rules are written.
void tst_NumberText::padding()
{
    QFETCH(QString, text);
    QFETCH(int, k);
    QFETCH(int, w);
    QCOMPARE(PaddedText(text, k, w), FirstChars(text + Blanks(k), w));
    QCOMPARE(RightAlignedText(text, k, w), LastChars(Blanks(k) + text, w));
    QCOMPARE(Blanks(k), QString(k, QLatin1Char(' ')));
}

QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
