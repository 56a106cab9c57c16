#include "core/papertable.h"
#include "core/settingcontrols.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"
#include "support/scripteddialogs.h"

#include <QTest>

class tst_Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void startTexts();
    void paperTable_data();
    void paperTable();
    void scrollBars_data();
    void scrollBars();
    void optionGroups();
    void problemFont();
    void fontSizeLabel_data();
    void fontSizeLabel();
    void sheetTextFonts();
    void answerColor();
};

void tst_Settings::defaults()
{
    WorksheetSettings s;
    s.Columns = 9;
    s.AnswerMode = QStringLiteral("あり");
    s.KindIndex = 4;
    LoadDefaultSettings(s, 0x00123456);

    QCOMPARE(s.Grade, 3);
    QCOMPARE(s.KindIndex, -1);
    QCOMPARE(s.Columns, 2);
    QCOMPARE(s.Rows, 10);
    QCOMPARE(s.LeftMargin, 15);
    QCOMPARE(s.TopMargin, 15);
    QCOMPARE(s.ColumnGap, 3);
    QCOMPARE(s.LineGap, 1);
    // Ｍ Ｓ are full-width (U+FF2D, U+FF33), followed by one ASCII blank.
    const QString gothic = QString::fromUtf16(u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF");
    const QString mincho = QString::fromUtf16(u"\uFF2D\uFF33 \u660E\u671D");
    QCOMPARE(s.ProblemFontName, gothic);
    QCOMPARE(s.ProblemFontSize, 16.0f);
    QCOMPARE(s.TitleFontName, gothic);
    QCOMPARE(s.TitleFontSize, 20.0f);
    QCOMPARE(s.InstructionFontName, mincho);
    QCOMPARE(s.InstructionFontSize, 16.0f);
    QCOMPARE(s.NameFontName, gothic);
    QCOMPARE(s.NameFontSize, 20.0f);
    QCOMPARE(s.AnswerMode, QStringLiteral("なし"));
    QCOMPARE(s.NumberingMode, QStringLiteral("なし"));
    QCOMPARE(s.PaperName, QStringLiteral("B5縦"));
    QCOMPARE(s.PaperHeight, 257);
    QCOMPARE(s.PaperWidth, 182);
    QCOMPARE(s.AnswerColor, 0x00123456u);
}

void tst_Settings::startTexts()
{
    const SheetTexts texts;
    QCOMPARE(texts.TitleText, QStringLiteral("タイトル"));
    QCOMPARE(texts.InstructionText, QStringLiteral("問題をときましょう。"));
    // blank, U+3000, four blanks, three U+3000
    QCOMPARE(texts.NameText, QString::fromUtf16(u"名前（ \u3000    \u3000\u3000\u3000）"));
}

void tst_Settings::paperTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");

    QTest::newRow("B5 portrait") << 0 << QString::fromUtf16(u"\uFF22\u30005\u3000\u3000縦")
                                 << QStringLiteral("B5縦") << 257 << 182;
    QTest::newRow("B5 landscape") << 1 << QString::fromUtf16(u"\uFF22\u30005\u3000\u3000横")
                                  << QStringLiteral("B5横") << 182 << 257;
    QTest::newRow("B6 portrait") << 2 << QString::fromUtf16(u"\uFF22\u30006\u3000\u3000縦")
                                 << QStringLiteral("B6縦") << 182 << 128;
    QTest::newRow("B6 landscape") << 3 << QString::fromUtf16(u"\uFF22\u30006\u3000\u3000横")
                                  << QStringLiteral("B6横") << 128 << 182;
    QTest::newRow("A4 portrait") << 4 << QString::fromUtf16(u"\uFF21\u30004\u3000\u3000縦")
                                 << QStringLiteral("A4縦") << 297 << 210;
    QTest::newRow("A4 landscape") << 5 << QString::fromUtf16(u"\uFF21\u30004\u3000\u3000横")
                                  << QStringLiteral("A4横") << 210 << 297;
}

void tst_Settings::paperTable()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(QString, name);
    QFETCH(int, height);
    QFETCH(int, width);

    const PaperChoice &paper = PaperTable()[index];
    QCOMPARE(paper.Caption, caption);
    QCOMPARE(paper.PaperName, name);

    WorksheetSettings s;
    QVERIFY(StorePaper(s, index));
    QCOMPARE(s.PaperName, name);
    QCOMPARE(s.PaperHeight, height);
    QCOMPARE(s.PaperWidth, width);
}

void tst_Settings::scrollBars_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QByteArray>("barName");
    QTest::addColumn<QByteArray>("labelName");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");

    QTest::newRow("columns") << 0 << QByteArray("HScroll1") << QByteArray("Label3") << 1 << 15 << 2;
    QTest::newRow("rows") << 1 << QByteArray("HScroll2") << QByteArray("Label5") << 1 << 100 << 10;
    QTest::newRow("left margin") << 2 << QByteArray("HScroll3") << QByteArray("Label12") << 1 << 120
                                 << 15;
    QTest::newRow("top margin") << 3 << QByteArray("HScroll4") << QByteArray("Label14") << 1 << 50
                                << 15;
    QTest::newRow("column gap") << 4 << QByteArray("HScroll5") << QByteArray("Label19") << 1 << 20
                                << 3;
    QTest::newRow("line gap") << 5 << QByteArray("HScroll6") << QByteArray("Label21") << 0 << 15
                              << 1;
}

void tst_Settings::scrollBars()
{
    QFETCH(int, bar);
    QFETCH(QByteArray, barName);
    QFETCH(QByteArray, labelName);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);

    const ScrollSetting &row = ScrollSettings()[bar];
    QCOMPARE(QByteArray(row.Bar), barName);
    QCOMPARE(QByteArray(row.NumberLabel), labelName);
    QCOMPARE(row.Minimum, minimum);
    QCOMPARE(row.Maximum, maximum);

    WorksheetSettings s;
    QCOMPARE(s.*row.Field, start); // a bar starts at its field's default

    for (int value : {minimum, maximum}) {
        const QString label = ScrollLabelText(value);
        QCOMPARE(label, QString::number(value)); // digits only, no blank
        StoreScrollSetting(s, bar, label);
        QCOMPARE(s.*row.Field, value);
    }
}

void tst_Settings::optionGroups()
{
    WorksheetSettings s;
    QVERIFY(StoreAnswerMode(s, 2));
    QCOMPARE(s.AnswerMode, QStringLiteral("下につける"));
    QVERIFY(StoreAnswerMode(s, 1));
    QCOMPARE(s.AnswerMode, QStringLiteral("あり"));
    QVERIFY(!StoreAnswerMode(s, 3));
    QCOMPARE(s.AnswerMode, QStringLiteral("あり"));

    QVERIFY(StoreNumberingMode(s, 1));
    QCOMPARE(s.NumberingMode, QStringLiteral("あり")); // the value, not the long caption
    QCOMPARE(NumberingModeCaptions()[1],
             QString::fromUtf16(u"あり\u3000\u3000\u3000\u3000（⑳まで）"));
    QVERIFY(!StoreNumberingMode(s, -1));
    QCOMPARE(s.NumberingMode, QStringLiteral("あり"));

    QVERIFY(!StorePaper(s, 6));
    QCOMPARE(s.PaperName, QStringLiteral("B5縦"));
}

void tst_Settings::problemFont()
{
    WorksheetSettings s;
    ScriptedDialogs dialogs;

    // Cancelled: the presets come back and are stored again.
    dialogs.fontAnswers.append(std::nullopt);
    FontChoice chosen = ChooseProblemFont(s, dialogs);
    QCOMPARE(dialogs.fontPresets.last(), (FontChoice{QStringLiteral("ＭＳ ゴシック"), 16}));
    QCOMPARE(chosen, (FontChoice{QStringLiteral("ＭＳ ゴシック"), 16}));
    QCOMPARE(FontSizeLabelText(chosen.Size), QStringLiteral(" 16"));

    dialogs.fontAnswers.append(FontChoice{QStringLiteral("IPAMincho"), 10.5f});
    chosen = ChooseProblemFont(s, dialogs);
    QCOMPARE(s.ProblemFontName, QStringLiteral("IPAMincho"));
    QCOMPARE(s.ProblemFontSize, 10.5f);
    QCOMPARE(chosen.Name, QStringLiteral("IPAMincho"));
}

void tst_Settings::fontSizeLabel_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 16.0f << QStringLiteral(" 16");
    QTest::newRow("half") << 10.5f << QStringLiteral(" 10.5");
    QTest::newRow("quarter") << 20.25f << QStringLiteral(" 20.25");
    QTest::newRow("large") << 72.0f << QStringLiteral(" 72");
}

void tst_Settings::fontSizeLabel()
{
    QFETCH(float, size);
    QFETCH(QString, text);
    QCOMPARE(FontSizeLabelText(size), text);
}

void tst_Settings::sheetTextFonts()
{
    WorksheetSettings s;
    const FontChoice box{QStringLiteral("ＭＳ Ｐゴシック"), 20.25f};
    StoreSheetTextFont(s, SheetTextFont::Title, box);
    QCOMPARE(s.TitleFontName, box.Name);
    QCOMPARE(s.TitleFontSize, box.Size);
    QCOMPARE(s.NameFontName, QStringLiteral("ＭＳ ゴシック")); // the others untouched

    StoreSheetTextFont(s, SheetTextFont::Instruction, {QStringLiteral("ＭＳ Ｐ明朝"), 12});
    QCOMPARE(s.InstructionFontName, QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(s.InstructionFontSize, 12.0f);

    StoreSheetTextFont(s, SheetTextFont::Name, {QStringLiteral("IPAGothic"), 14});
    QCOMPARE(s.NameFontName, QStringLiteral("IPAGothic"));
    QCOMPARE(s.NameFontSize, 14.0f);
    QCOMPARE(s.TitleFontName, box.Name);
}

void tst_Settings::answerColor()
{
    WorksheetSettings s;
    ScriptedDialogs dialogs;

    dialogs.colorAnswers.append(std::nullopt); // cancelled before any choice: black
    QCOMPARE(ChooseAnswerColor(s, dialogs), 0u);
    dialogs.colorAnswers.append(0x000000FFu); // red, in the low byte
    QCOMPARE(ChooseAnswerColor(s, dialogs), 0xFFu);
    dialogs.colorAnswers.append(std::nullopt); // cancelled: the last choice again
    QCOMPARE(ChooseAnswerColor(s, dialogs), 0xFFu);
    QCOMPARE(s.AnswerColor, 0xFFu);
}

QTEST_APPLESS_MAIN(tst_Settings)
#include "tst_settings.moc"
