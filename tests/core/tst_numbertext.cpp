/*
 * Checks how numbers become sheet text, and how such text is padded and cut to a width. QtTest
 * runs each _data function first, then the matching slot once per row, and QFETCH reads the row's
 * columns by name and type, so both must agree with addColumn. A number's text opens with a sign
 * position, a blank for zero and above or a minus below it, and drops the zero before the point.
 */
#include "core/numbertext.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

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

    // clang-format off
    QTest::newRow("zero") << 0.0 << u" 0"_s;
    QTest::newRow("one digit") << 8.0 << u" 8"_s;
    QTest::newRow("seven digits") << 1999998.0 << u" 1999998"_s;
    QTest::newRow("negative whole") << -12.0 << u"-12"_s;
    QTest::newRow("tenths below one") << 0.7 << u" .7"_s;
    QTest::newRow("tenths above one") << 1.3 << u" 1.3"_s;
    QTest::newRow("negative fraction") << -0.5 << u"-.5"_s;
    // In a double this sum is 0.30000000000000004; rounding to seven significant digits leaves .3.
    QTest::newRow("sum of tenths") << 0.1 + 0.2 << u" .3"_s;
    QTest::newRow("whole from tenths") << 4.6 - 0.6 << u" 4"_s;
    QTest::newRow("seven significant") << 1.23456789 << u" 1.234568"_s;
    QTest::newRow("trailing zeros dropped") << 2.50 << u" 2.5"_s;
    QTest::newRow("tenths of a large number") << 999999.9 << u" 999999.9"_s;
    QTest::newRow("hundredths") << 0.05 << u" .05"_s;
    QTest::newRow("rounds to seven digits") << 99999.95 << u" 99999.95"_s;
    // Rounding to seven digits carries into the whole part, and no point or zeros may stay behind
    // the 3.
    QTest::newRow("rounds up to a whole") << 2.99999999 << u" 3"_s;
    QTest::newRow("negative tenths") << -12.5 << u"-12.5"_s;
    QTest::newRow("negative large whole") << -123456.0 << u"-123456"_s;
    // clang-format on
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

    // clang-format off
    QTest::newRow("80,3,4") << 80.0 << 3 << 4 << u" 80 "_s;
    // The text " 1100" has five characters, so a plain cut to w = 4 would print 110, a different
    // number. The digits win over the width.
    QTest::newRow("1100,3,4 keeps the number whole") << 1100.0 << 3 << 4 << u" 1100"_s;
    QTest::newRow("5,1,3") << 5.0 << 1 << 3 << u" 5 "_s;
    QTest::newRow("74,4,5") << 74.0 << 4 << 5 << u" 74  "_s;
    QTest::newRow("11000,2,5") << 11000.0 << 2 << 5 << u" 11000"_s;
    // k caps the blanks: " 5" and one blank make three characters, and the text is not filled up
    // to w = 6.
    QTest::newRow("fewer blanks than the width") << 5.0 << 1 << 6 << u" 5 "_s;
    QTest::newRow("no blanks") << 42.0 << 0 << 5 << u" 42"_s;
    // clang-format on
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

    // clang-format off
    QTest::newRow("full-width signs count one") << u" 3 ＋ □ ＝"_s << 4 << u" 3 ＋"_s << u" □ ＝"_s;
    QTest::newRow("ideographic space counts one") << u"　＝ 12"_s << 2 << u"　＝"_s << u"12"_s;
    QTest::newRow("ellipsis") << u" 6…2"_s << 3 << u" 6…"_s << u"6…2"_s;
    QTest::newRow("shorter text kept whole") << u" 7"_s << 5 << u" 7"_s << u" 7"_s;
    QTest::newRow("zero") << u"abc"_s << 0 << QString() << QString();
    // clang-format on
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

    // clang-format off
    QTest::newRow("pads") << u" 7"_s << 3 << 4;
    QTest::newRow("fewer blanks than room") << u" 7"_s << 1 << 6;
    QTest::newRow("exact width") << u" 123"_s << 2 << 4;
    QTest::newRow("cuts a longer text") << u"□ × 3　＝ 12"_s << 7 << 6;
    QTest::newRow("no blanks") << u" 7"_s << 0 << 5;
    QTest::newRow("zero width") << u" 7"_s << 3 << 0;
    QTest::newRow("many blanks") << u"x"_s << 100 << 80;
    // clang-format on
}

// The direct forms agree with cutting the joined text, as the kinds' rules are written.
void tst_NumberText::padding()
{
    QFETCH(QString, text);
    QFETCH(int, k);
    QFETCH(int, w);
    QCOMPARE(PaddedText(text, k, w), FirstChars(text + Blanks(k), w));
    QCOMPARE(RightAlignedText(text, k, w), LastChars(Blanks(k) + text, w));
    // The two checks above build their expected text with Blanks, so its result is compared with a
    // plain run of k ASCII blanks too.
    QCOMPARE(Blanks(k), QString(k, QLatin1Char(' ')));
}

QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_numbertext.moc"
