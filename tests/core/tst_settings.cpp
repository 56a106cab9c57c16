/*
 * Checks the worksheet settings: their starting values, the paper and scroll bar tables, the
 * option groups, and the font and colour choices. Most tests build a fresh WorksheetSettings, pass
 * it to a store or choose function and read the fields back, so no state runs from one test to the
 * next. The dialogs are played by ScriptedModelDialogs, which is given its answers before the call
 * that asks for them, so no window opens.
 */
#include "core/papertable.h"
#include "core/settingcontrols.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"
#include "support/scriptedmodeldialogs.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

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
    // Three fields are moved off their defaults first, so the checks below show that loading
    // overwrites old values and does not merely leave a new object alone.
    s.Columns = 9;
    s.AnswerMode = u"あり"_s;
    s.KindIndex = 4;
    // The second argument is the answer colour, which the last check expects back unchanged.
    LoadDefaultSettings(s, 0x00123456);

    QCOMPARE(s.Grade, 3);
    // -1 means that no kind is chosen, since 0 is a valid index.
    QCOMPARE(s.KindIndex, -1);
    QCOMPARE(s.Columns, 2);
    QCOMPARE(s.Rows, 10);
    QCOMPARE(s.LeftMargin, 15);
    QCOMPARE(s.TopMargin, 15);
    QCOMPARE(s.ColumnGap, 3);
    QCOMPARE(s.LineGap, 1);
    // Ｍ Ｓ are full-width (U+FF2D, U+FF33), followed by one ASCII blank.
    const QString gothic = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF"_s;
    const QString mincho = u"\uFF2D\uFF33 \u660E\u671D"_s;
    QCOMPARE(s.ProblemFontName, gothic);
    QCOMPARE(s.ProblemFontSize, 16.0f);
    QCOMPARE(s.TitleFontName, gothic);
    QCOMPARE(s.TitleFontSize, 20.0f);
    QCOMPARE(s.InstructionFontName, mincho);
    QCOMPARE(s.InstructionFontSize, 16.0f);
    QCOMPARE(s.NameFontName, gothic);
    QCOMPARE(s.NameFontSize, 20.0f);
    QCOMPARE(s.AnswerMode, u"なし"_s);
    QCOMPARE(s.NumberingMode, u"なし"_s);
    QCOMPARE(s.PaperName, u"B5縦"_s);
    // Height comes before width in the checks and in the paper table's columns; for a portrait
    // sheet it is the larger of the two.
    QCOMPARE(s.PaperHeight, 257);
    QCOMPARE(s.PaperWidth, 182);
    QCOMPARE(s.AnswerColor, 0x00123456u);
}

void tst_Settings::startTexts()
{
    // The texts come from the constructor alone; no load call is needed.
    const SheetTexts texts;
    QCOMPARE(texts.TitleText, u"タイトル"_s);
    QCOMPARE(texts.InstructionText, u"問題をときましょう。"_s);
    // blank, U+3000, four blanks, three U+3000
    QCOMPARE(texts.NameText, u"名前（ \u3000    \u3000\u3000\u3000）"_s);
}

void tst_Settings::paperTable_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("width");

    // clang-format off
    QTest::newRow("B5 portrait") << 0 << u"\uFF22\u30005\u3000\u3000縦"_s << u"B5縦"_s << 257 << 182;
    QTest::newRow("B5 landscape") << 1 << u"\uFF22\u30005\u3000\u3000横"_s << u"B5横"_s << 182 << 257;
    QTest::newRow("B6 portrait") << 2 << u"\uFF22\u30006\u3000\u3000縦"_s << u"B6縦"_s << 182 << 128;
    QTest::newRow("B6 landscape") << 3 << u"\uFF22\u30006\u3000\u3000横"_s << u"B6横"_s << 128 << 182;
    QTest::newRow("A4 portrait") << 4 << u"\uFF21\u30004\u3000\u3000縦"_s << u"A4縦"_s << 297 << 210;
    QTest::newRow("A4 landscape") << 5 << u"\uFF21\u30004\u3000\u3000横"_s << u"A4横"_s << 210 << 297;
    // clang-format on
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
    // The index that picks the table row also goes to StorePaper, so the order of the table is
    // part of what is checked. One call must set the name and both sizes together.
    QVERIFY(StorePaper(s, index));
    QCOMPARE(s.PaperName, name);
    QCOMPARE(s.PaperHeight, height);
    QCOMPARE(s.PaperWidth, width);
}

void tst_Settings::scrollBars_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("start");

    // clang-format off
    QTest::newRow("columns") << 0 << 1 << 15 << 2;
    QTest::newRow("rows") << 1 << 1 << 100 << 10;
    QTest::newRow("left margin") << 2 << 1 << 120 << 15;
    QTest::newRow("top margin") << 3 << 1 << 50 << 15;
    QTest::newRow("column gap") << 4 << 1 << 20 << 3;
    // The line gap is the one bar that may go down to 0, so its label "0" must be stored as a real
    // value.
    QTest::newRow("line gap") << 5 << 0 << 15 << 1;
    // clang-format on
}

void tst_Settings::scrollBars()
{
    QFETCH(int, bar);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, start);

    const ScrollSetting &row = ScrollSettings()[bar];
    QCOMPARE(row.Minimum, minimum);
    QCOMPARE(row.Maximum, maximum);

    WorksheetSettings s;
    // Field is a pointer to member, so each table row names the settings field its bar writes, and
    // one test body serves them all.
    QCOMPARE(s.*row.Field, start); // a bar starts at its field's default

    // Both ends of the range make the full trip from number to label text to stored field. For the
    // columns bar, 15 becomes "15" and is read back as 15.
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
    QCOMPARE(s.AnswerMode, u"下につける"_s);
    QVERIFY(StoreAnswerMode(s, 1));
    QCOMPARE(s.AnswerMode, u"あり"_s);
    // An index past the last choice is refused with false, and the earlier choice must survive it.
    QVERIFY(!StoreAnswerMode(s, 3));
    QCOMPARE(s.AnswerMode, u"あり"_s);

    QVERIFY(StoreNumberingMode(s, 1));
    QCOMPARE(s.NumberingMode, u"あり"_s); // the value, not the long caption
    QCOMPARE(NumberingModeCaptions()[1], u"あり\u3000\u3000\u3000\u3000（⑳まで）"_s);
    // A negative index is refused in the same way, so -1 cannot clear the mode or read before the
    // table.
    QVERIFY(!StoreNumberingMode(s, -1));
    QCOMPARE(s.NumberingMode, u"あり"_s);

    // The paper rows run from 0 to 5, so 6 is the first index out of range. The name is still the
    // default because nothing was stored before.
    QVERIFY(!StorePaper(s, 6));
    QCOMPARE(s.PaperName, u"B5縦"_s);
}

void tst_Settings::problemFont()
{
    WorksheetSettings s;
    ScriptedModelDialogs dialogs;

    // Cancelled: the presets come back and are stored again.
    dialogs.fontAnswers.append(std::nullopt);
    FontChoice chosen = ChooseProblemFont(s, dialogs);
    // The dialog must open on the font now in the settings; the presets it was handed are recorded
    // for this check.
    QCOMPARE(dialogs.fontPresets.last(), (FontChoice{u"ＭＳ ゴシック"_s, 16}));
    QCOMPARE(chosen, (FontChoice{u"ＭＳ ゴシック"_s, 16}));
    QCOMPARE(FontSizeLabelText(chosen.Size), u" 16"_s);

    // An accepted answer replaces name and size together, in the settings as well as in the
    // returned choice.
    dialogs.fontAnswers.append(FontChoice{u"IPAMincho"_s, 10.5f});
    chosen = ChooseProblemFont(s, dialogs);
    QCOMPARE(s.ProblemFontName, u"IPAMincho"_s);
    QCOMPARE(s.ProblemFontSize, 10.5f);
    QCOMPARE(chosen.Name, u"IPAMincho"_s);
}

void tst_Settings::fontSizeLabel_data()
{
    QTest::addColumn<float>("size");
    QTest::addColumn<QString>("text");

    // clang-format off
    QTest::newRow("whole") << 16.0f << u" 16"_s;
    QTest::newRow("half") << 10.5f << u" 10.5"_s;
    // 20.25 has an exact binary form, so both decimals must show; the label follows the number
    // text rule of a leading blank and no trailing zeros.
    QTest::newRow("quarter") << 20.25f << u" 20.25"_s;
    QTest::newRow("large") << 72.0f << u" 72"_s;
    // clang-format on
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
    const FontChoice box{u"ＭＳ Ｐゴシック"_s, 20.25f};
    // The enum value picks which name and size pair is written. A mixed-up case would show in the
    // checks on the other texts' fonts.
    StoreSheetTextFont(s, SheetTextFont::Title, box);
    QCOMPARE(s.TitleFontName, box.Name);
    QCOMPARE(s.TitleFontSize, box.Size);
    QCOMPARE(s.NameFontName, u"ＭＳ ゴシック"_s); // the others untouched

    StoreSheetTextFont(s, SheetTextFont::Instruction, {u"ＭＳ Ｐ明朝"_s, 12});
    QCOMPARE(s.InstructionFontName, u"ＭＳ Ｐ明朝"_s);
    QCOMPARE(s.InstructionFontSize, 12.0f);

    StoreSheetTextFont(s, SheetTextFont::Name, {u"IPAGothic"_s, 14});
    QCOMPARE(s.NameFontName, u"IPAGothic"_s);
    QCOMPARE(s.NameFontSize, 14.0f);
    // The title font was stored first, so this shows that the two later stores did not overwrite
    // it.
    QCOMPARE(s.TitleFontName, box.Name);
}

void tst_Settings::answerColor()
{
    WorksheetSettings s;
    ScriptedModelDialogs dialogs;

    dialogs.colorAnswers.append(std::nullopt); // cancelled before any choice: black
    // The settings object is shared by the three calls in this test, and each call starts from the
    // colour the one before left there.
    QCOMPARE(ChooseAnswerColor(s, dialogs), 0u);
    dialogs.colorAnswers.append(0x000000FFu); // red, in the low byte
    QCOMPARE(ChooseAnswerColor(s, dialogs), 0xFFu);
    dialogs.colorAnswers.append(std::nullopt); // cancelled: the last choice again
    // Cancelling returns the stored colour, 0xFF, and not black, so a caller may use the result
    // without asking whether the dialog was accepted.
    QCOMPARE(ChooseAnswerColor(s, dialogs), 0xFFu);
    QCOMPARE(s.AnswerColor, 0xFFu);
}

// This main creates no application object, which is enough here because the dialogs are scripted.
QTEST_APPLESS_MAIN(tst_Settings)
#include "tst_settings.moc"
