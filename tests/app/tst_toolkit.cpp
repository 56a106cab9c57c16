// The window toolkit layer: twips, colour values, the font dialog's answer and the way
// captions are fitted into their controls.
#include "app/previewwindow.h"
#include "app/programicon.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "app/widgets/fittedtext.h"
#include "app/widgets/formfonts.h"
#include "app/widgets/japaneselines.h"
#include "core/generationdriver.h"
#include "sheet/colorvalue.h"
#include "sheet/fonttable.h"
#include "sheet/twips.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Checks the toolkit's helpers by calling them with values whose results are known beforehand.
// Most tests come in pairs: a _data function fills a table, and the function of the same name runs
// once for each row and fetches the columns by name, so names and types have to agree in both.
// Conversions and line breaking are compared with literal results, while fitted captions and
// message texts are measured, since what must hold there is a rule and not one exact layout. The
// tests share no fields; the font substitutions installed at the start are the state they have in
// common.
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
    void japaneseLines_data();
    void japaneseLines();
    void messageLines_data();
    void messageLines();
    void programIcon_data();
    void programIcon();
};

// Qt Test calls this once before the first test, also when a single test is picked on the command
// line, so the substitutions are in place before any test builds a font.
void tst_Toolkit::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_Toolkit::twips_data()
{
    QTest::addColumn<double>("twips");
    QTest::addColumn<double>("dpi");
    QTest::addColumn<int>("pixels");

    // A twip is 1/1440 inch, so pixels are twips × dpi / 1440: 15 × 96 / 1440 = 1, and 11880 × 96
    // / 1440 = 792.
    QTest::newRow("one pixel") << 15.0 << 96.0 << 1;
    QTest::newRow("main window width") << 11880.0 << 96.0 << 792;
    QTest::newRow("main window height") << 8175.0 << 96.0 << 545;
    // Exactly half a pixel. Rounding halves to the even number would give 0 here, so this row
    // fixes the direction; 7 twips are 0.47 pixels and go down.
    QTest::newRow("rounds half up") << 7.5 << 96.0 << 1;
    QTest::newRow("rounds down") << 7.0 << 96.0 << 0;
    QTest::newRow("120 dpi") << 11880.0 << 120.0 << 990;
    // Another exact half: 8175 × 144 / 1440 = 817.5, which goes up to 818.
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
    // Qt Test compares the type of each value with that of its column at run time, which is why
    // the numbers below carry the u suffix: a plain int would be refused.
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("black") << 0u << QColor(0, 0, 0);
    QTest::newRow("red in the low byte") << 0x0000FFu << QColor(255, 0, 0);
    QTest::newRow("green") << 0x00FF00u << QColor(0, 255, 0);
    QTest::newRow("blue in the third byte") << 0xFF0000u << QColor(0, 0, 255);
    // Three different bytes, so that any two channels swapped would show: the low byte 0x56 is
    // red, 0x34 green and 0x12 blue.
    QTest::newRow("mixed") << 0x123456u << QColor(0x56, 0x34, 0x12);
    QTest::newRow("white") << 0xFFFFFFu << QColor(255, 255, 255);
}

void tst_Toolkit::colourValues()
{
    QFETCH(quint32, value);
    QFETCH(QColor, colour);
    QCOMPARE(ColorFromValue(value), colour);
    // The way back has to give the same number. QColor's comparison above includes alpha, so the
    // colour made from a value must also be opaque.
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
    // The choice handed in holds a family and a size but no style, so the preset has to come out
    // regular.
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
    // The answer is judged by what changed against the font shown. Here nothing did, so the
    // original name and 20.25 come back and not the 20 the dialog displayed.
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

    // The font as the dialog displayed it, which the selection is compared with. It differs from
    // the preset in both name and size, so comparing with the preset instead would see changes the
    // user did not make.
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
    // At 96 dpi 20.25 points are 27 pixels, so one full-width character fits a square of 31 and
    // neither remedy is needed.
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

    // Breaks are put into the text itself as line feeds. No row has a line feed of its own, so
    // finding one means the caption was wrapped, and taking them out must give back the caption
    // unchanged.
    QCOMPARE(fitted.Text.contains(u'\n'), wraps);
    QCOMPARE(QString(fitted.Text).remove(u'\n'), text);
    QCOMPARE(fitted.Font.pointSizeF() < points, shrinks);
    QCOMPARE(fitted.Font.family(), font.family());
    // Shrinking has a floor of half the size asked for: 4.5 points for a caption of 9.
    if (shrinks)
        QVERIFY(fitted.Font.pointSizeF() >= points / 2);
    // Measured with the font, flags and text that came back, as these three belong together when
    // the caption is drawn. Half a pixel is allowed for fractional font metrics.
    const QRectF needed = QFontMetricsF(fitted.Font).boundingRect(rect, fitted.Flags, fitted.Text);
    QVERIFY2(needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5,
             qPrintable(QStringLiteral("%1 × %2").arg(needed.width()).arg(needed.height())));
}

void tst_Toolkit::japaneseLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ems"); // the width, in full-width characters of a monospaced font
    QTest::addColumn<QStringList>("lines");

    // clang-format off
    QTest::newRow("phrases fill each line") << u"プリンターが見つかりません。「プリンターの設定」でプリンターを確かめてください。"_s << 20 << QStringList{u"プリンターが見つかりません。"_s, u"「プリンターの設定」でプリンターを"_s, u"確かめてください。"_s};
    // The twelve characters up to くだ would just fill the first line with the blanks hanging over,
    // yet the line ends after six so that くだ and さい are not parted.
    QTest::newRow("ください stays whole") << u"適当に加筆・訂正してくだ\u3000\u3000さい。"_s << 12 << QStringList{u"適当に加筆・"_s, u"訂正してくだ\u3000\u3000さい。"_s};
    // Ten characters fit and the 。 is the eleventh. It may not stand first, so こ goes down with it
    // and the first line keeps nine.
    QTest::newRow("。 never starts a line") << u"あいうえおかきくけこ。"_s << 10 << QStringList{u"あいうえおかきくけ"_s, u"こ。"_s};
    QTest::newRow("ー never starts a line") << u"プリンタープリンター"_s << 4 << QStringList{u"プリン"_s, u"タープリ"_s, u"ンター"_s};
    // Five characters and three blanks make 8 ems on a line of 6: blanks at a line's end do not
    // count towards its width.
    QTest::newRow("blanks hang at the end") << u"問題です。\u3000\u3000\u3000次の問題"_s << 6 << QStringList{u"問題です。\u3000\u3000\u3000"_s, u"次の問題"_s};
    QTest::newRow("particles stay with brackets") << u"「あり」や「下につける」を選び"_s << 8 << QStringList{u"「あり」や"_s, u"「下につける」を"_s, u"選び"_s};
    QTest::newRow("a circled number keeps its step") << u"①\u3000まず学年を選びます。"_s << 5 << QStringList{u"①\u3000まず"_s, u"学年を"_s, u"選びます。"_s};
    QTest::newRow("Latin after a blank") << u"ヌカポル\u3000Ver.1.01"_s << 6 << QStringList{u"ヌカポル\u3000"_s, u"Ver.1.01"_s};
    QTest::newRow("the text's own line ends") << u"印刷できませんでした。\nプリンター"_s << 20 << QStringList{u"印刷できませんでした。"_s, u"プリンター"_s};
    QTest::newRow("fits as it is") << u"問題作成をしてください。"_s << 20 << QStringList{u"問題作成をしてください。"_s};
    // An ASCII letter is half an em, so 4 ems hold 8 of them and 20 letters split into 8, 8 and 4.
    QTest::newRow("a long Latin word, cut as late as fits") << QString(20, u'a') << 4 << QStringList{QString(8, u'a'), QString(8, u'a'), QString(4, u'a')};
    QTest::newRow("a long kanji run, its 。 kept") << u"漢字漢字漢字漢字漢字。"_s << 4 << QStringList{u"漢字漢字"_s, u"漢字漢字"_s, u"漢字。"_s};
    // With 3 ems even the kana です has to be split, but the 。 still takes す along and does not
    // start a line.
    QTest::newRow("a long run into kana") << u"ーー漢漢漢漢漢漢です。"_s << 3 << QStringList{u"ーー漢"_s, u"漢漢漢"_s, u"漢漢で"_s, u"す。"_s};
    // Empty text gives one empty line, not an empty list.
    QTest::newRow("empty") << QString() << 4 << QStringList{QString()};
    // clang-format on
}

void tst_Toolkit::japaneseLines()
{
    QFETCH(QString, text);
    QFETCH(int, ems);
    QFETCH(QStringList, lines);

    // IPAGothic: every full-width character one em, every ASCII one half.
    QFont font(u"IPAGothic"_s);
    // A size in pixels makes the em 16 whatever the screen's dpi, and without hinting the widths
    // are not rounded, so a line of n ems is exactly n × 16 wide.
    font.setPixelSize(16);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF metrics(font);
    // Stops here if another font was put in for a missing IPAGothic, as the expected breaks hold
    // for its widths alone.
    QCOMPARE(metrics.horizontalAdvance(u"\u3000"_s), 16.0);
    QCOMPARE(JapaneseLines(text, metrics, ems * 16.0), lines);
}

void tst_Toolkit::messageLines_data()
{
    QTest::addColumn<QString>("text");

    // What 印刷 says without any printer or print system.
    SheetPrinter printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    ScriptedDialogs dialogs;
    printer.printSheet(WorksheetSettings(), ProblemSet(), SheetTexts(), dialogs);

    // value(0) gives an empty string when no message was shown. The test then fails on its first
    // check instead of reading past the end of the list.
    QTest::newRow("no printer") << dialogs.messages.value(0);
    QTest::newRow("nothing generated") << NothingGeneratedMessage();
    QTest::newRow("no kind chosen") << NoKindChosenMessage();
}

void tst_Toolkit::messageLines()
{
    QFETCH(QString, text);
    QVERIFY(!text.isEmpty());

    QFont font = QApplication::font();
    font.setPointSizeF(9);
    const QStringList lines = MessageLines(text, font);
    const QFontMetricsF metrics(font);
    // Every character, in order, with breaks only where the text had them or a line was full.
    QCOMPARE(lines.join(QString()), QString(text).remove(u'\n'));
    // Each line feed in the text must still end a line, so n of them give at least n + 1 lines.
    QVERIFY(lines.size() >= text.count(u'\n') + 1);
    static const QRegularExpression badStart(u"^[、。）」\u3000]"_s);
    for (int i = 0; i < lines.size(); ++i) {
        QVERIFY2(JapaneseLineWidth(lines[i], metrics)
                         <= 20 * metrics.horizontalAdvance(u"\u3000"_s) + 0.5,
                 qPrintable(lines[i]));
        QVERIFY2(!badStart.match(lines[i]).hasMatch(), qPrintable(lines.join(u'/')));
        // Never inside a run of kana, as "くだ / さい" would be.
        if (i > 0) {
            // Blanks at the line's end are taken off first, otherwise a break after くだ and two
            // blanks would go unnoticed.
            const QString before = lines[i - 1].trimmed();
            // This range covers hiragana alone, so a break inside a katakana word is not judged
            // here.
            const auto kana = [](QChar c) {
                return c >= u'\u3041' && c <= u'\u309f';
            };
            QVERIFY2(before.isEmpty() || !kana(before.back()) || !kana(lines[i].front()),
                     qPrintable(lines.join(u'/')));
        }
    }
}

void tst_Toolkit::programIcon_data()
{
    QTest::addColumn<int>("size");

    for (int size : {16, 20, 24, 32, 40, 48, 64, 128, 256})
        QTest::addRow("%d pixels", size) << size;
}

// Each size is a picture of its own, drawn from the program's SVG: the sheet's blue title
// bar (#3d6fb8, at 32..78 × 17..26 of 128) is where the drawing has it.
void tst_Toolkit::programIcon()
{
    QFETCH(int, size);

    const QIcon icon = ProgramIcon();
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));
    // The ratio of 1.0 keeps the picture at size × size pixels on a high-density screen too.
    const QImage picture = icon.pixmap(QSize(size, size), 1.0).toImage();
    QCOMPARE(picture.size(), QSize(size, size));
    // The middle of the title bar scaled to this size, rounded down: at 32 pixels (55, 21) becomes
    // (13, 5).
    const QPoint inTitle(55 * size / 128, 21 * size / 128);
    const QColor title = picture.pixelColor(inTitle);
    const QColor blue(0x3d, 0x6f, 0xb8);
    // At 32 pixels the bar spans rows 4.25 to 6.5 and covers row 5 whole. At 24 it spans 3.19 to
    // 4.88 and fills no row, so its colour blends with what lies around it and cannot be compared.
    if (size >= 32) {
        QVERIFY2(std::abs(title.red() - blue.red()) < 24
                         && std::abs(title.green() - blue.green()) < 24
                         && std::abs(title.blue() - blue.blue()) < 24,
                 qPrintable(title.name()));
    }
    // Around the sheet the picture is see-through.
    QCOMPARE(picture.pixelColor(0, size - 1).alpha(), 0);
}

// Creates a QApplication before the tests run; the fonts, pixmaps and dialogs used above need one.
QTEST_MAIN(tst_Toolkit)
#include "tst_toolkit.moc"
