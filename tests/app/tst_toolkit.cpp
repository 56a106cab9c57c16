// The window toolkit layer: twips, colour values, the font dialog's answer and the way
// captions are fitted into their controls.
#include "app/qtdialogs.h"
#include "app/widgets/fittedtext.h"
#include "app/widgets/formfonts.h"
#include "sheet/colorvalue.h"
#include "sheet/fonttable.h"
#include "sheet/twips.h"

#include <QFontMetricsF>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class tst_Toolkit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void twips_data();
    void twips();
    void colourValues_data();
    void colourValues();
    void fontDialogPreset();
    void fontDialogAnswer_data();
    void fontDialogAnswer();
    void fittedText_data();
    void fittedText();
};

void tst_Toolkit::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_Toolkit::twips_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");

    QTest::newRow("one pixel") << 15.0 << 96.0 << 1;
    QTest::newRow("main window width") << 11880.0 << 96.0 << 792;
    QTest::newRow("main window height") << 8175.0 << 96.0 << 545;
    QTest::newRow("rounds half up") << 7.5 << 96.0 << 1;
    QTest::newRow("rounds down") << 7.0 << 96.0 << 0;
    QTest::newRow("120 dpi") << 11880.0 << 120.0 << 990;
    QTest::newRow("144 dpi") << 8175.0 << 144.0 << 818;
    QTest::newRow("zero") << 0.0 << 96.0 << 0;
}

void tst_Toolkit::twips()
{
    QFETCH(double, twips);
    QFETCH(double, dpi);
    QFETCH(int, pixels);
    QCOMPARE(TwipsToPixels(twips, dpi), pixels);
}

void tst_Toolkit::colourValues_data()
{
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    QTest::newRow("red in the low byte") << 0x0000FFu << QColor(255, 0, 0);
    QTest::newRow("green") << 0x00FF00u << QColor(0, 255, 0);
    QTest::newRow("blue in the third byte") << 0xFF0000u << QColor(0, 0, 255);
    QTest::newRow("mixed") << 0x123456u << QColor(0x56, 0x34, 0x12);
    QTest::newRow("white") << 0xFFFFFFu << QColor(255, 255, 255);
}

void tst_Toolkit::colourValues()
{
    QFETCH(quint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(ColorFromValue(value), colour);
    QCOMPARE(ColorValue(colour), value);
}

void tst_Toolkit::fontDialogPreset()
{
    // An installed family is preset as it is.
    const QFont installed = FontDialogPreset({u"IPAMincho"_s, 10.5f});
    QCOMPARE(installed.family(), u"IPAMincho"_s);
    QCOMPARE(installed.pointSizeF(), 10.5);
    // A name that only the font table knows is preset as its stand-in, which the dialog lists.
    const QFont standIn = FontDialogPreset({u"ＭＳ ゴシック"_s, 20.25f});
    QCOMPARE(standIn.family(), u"IPAGothic"_s);
    QCOMPARE(standIn.pointSizeF(), 20.25);
    QVERIFY(!standIn.bold());
    QVERIFY(!standIn.italic());
}

void tst_Toolkit::fontDialogAnswer_data()
{
    QTest::addColumn<QFont>("selected");
    QTest::addColumn<FontChoice>("answer");

    // The dialog showed the preset "ＭＳ ゴシック" 20.25 as IPAGothic 20.
    const auto font
            = [](const QString &family, qreal size, bool bold = false, bool italic = false) {
                  QFont f(family);
                  f.setPointSizeF(size);
                  f.setBold(bold);
                  f.setItalic(italic);
                  return f;
              };
    QTest::newRow("accepted as shown")
            << font(u"IPAGothic"_s, 20) << FontChoice{u"ＭＳ ゴシック"_s, 20.25f};
    QTest::newRow("another family")
            << font(u"IPAMincho"_s, 20) << FontChoice{u"IPAMincho"_s, 20.25f};
    QTest::newRow("another size") << font(u"IPAGothic"_s, 12) << FontChoice{u"ＭＳ ゴシック"_s, 12};
    QTest::newRow("both") << font(u"IPAPMincho"_s, 10.5) << FontChoice{u"IPAPMincho"_s, 10.5f};
    QTest::newRow("style does not pass")
            << font(u"IPAGothic"_s, 20, true, true) << FontChoice{u"ＭＳ ゴシック"_s, 20.25f};
}

void tst_Toolkit::fontDialogAnswer()
{
    QFETCH(QFont, selected);
    QFETCH(FontChoice, answer);

    QFont shown(u"IPAGothic"_s);
    shown.setPointSizeF(20);
    QCOMPARE(FontDialogAnswer({u"ＭＳ ゴシック"_s, 20.25f}, shown, selected), answer);
}

void tst_Toolkit::fittedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QSize>("area");
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("shrinks");

    // An option button of 用紙サイズ: one line, and the caption a little too wide for it.
    QTest::newRow("paper caption")
            << u"Ｂ\u30005\u3000\u3000縦"_s << 9.0 << QSize(53, 17) << false << true;
    // 問題番号's second button is two lines tall: the caption wraps at its own size.
    QTest::newRow("numbering caption")
            << u"あり\u3000\u3000\u3000\u3000（⑳まで）"_s << 9.0 << QSize(53, 41) << true << false;
    QTest::newRow("heading too wide")
            << u"\u3000余\u3000\u3000白"_s << 20.25 << QSize(119, 31) << false << true;
    QTest::newRow("fits as it is") << u"問"_s << 20.25 << QSize(31, 31) << false << false;
}

void tst_Toolkit::fittedText()
{
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(QSize, area);
    QFETCH(bool, wraps);
    QFETCH(bool, shrinks);

    const QFont font = FormFont(FontName::PGothic, points);
    const QRect rect(QPoint(0, 0), area);
    const FittedText fitted = FitText(font, rect, Qt::AlignLeft | Qt::AlignVCenter, text);

    QCOMPARE(bool(fitted.Flags & Qt::TextWordWrap), wraps);
    QCOMPARE(fitted.Font.pointSizeF() < points, shrinks);
    QCOMPARE(fitted.Font.family(), font.family());
    if (shrinks)
        QVERIFY(fitted.Font.pointSizeF() >= points / 2);
    const QRectF needed = QFontMetricsF(fitted.Font).boundingRect(rect, fitted.Flags, text);
    QVERIFY2(needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5,
             qPrintable(QStringLiteral("%1 × %2").arg(needed.width()).arg(needed.height())));
}

QTEST_MAIN(tst_Toolkit)
#include "tst_toolkit.moc"
