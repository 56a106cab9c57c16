// What each control of the main window does when the user works it.
#include "app/formprobe.h"
#include "app/mainwindow.h"
#include "app/mainwindowfixture.h"
#include "app/previewwindow.h"
#include "app/sheetprinter.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/settingcontrols.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QInputMethodEvent>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

// Makes the optional font a type the test tables can carry as a column. An optional without a
// value stands for a font dialog the user cancelled.
Q_DECLARE_METATYPE(std::optional<FontChoice>)

class tst_MainWindowEvents : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs initTestCase() once, then init() before and cleanup() after every row of a
    // table, so each row works on a window of its own and leaves nothing for the next.
    void initTestCase();
    void init();
    void cleanup();

    void scrollBars_data();
    void scrollBars();
    void scrollBarByKeyboard();
    void optionGroups_data();
    void optionGroups();
    void optionButtonTakesClicksAcrossItsWidth();
    void yearRefillsList();
    void kindChosenByMouseAndKeyboard();
    void focusAloneChoosesNoKind();
    void problemFont_data();
    void problemFont();
    void textBoxFonts_data();
    void textBoxFonts();
    void answerColour();
    void generateWithoutKind();
    void generateReplacesSet();
    void previewWithoutSet();
    void printerSetup();
    void endProgram_data();
    void endProgram();

private:
    // Counts the calls of the callback that init() hands to openForm(). It is a member because the
    // callback runs long after init() has returned.
    int m_ends = 0;
};

void tst_MainWindowEvents::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_MainWindowEvents::init()
{
    // One test object serves the whole run, so the count has to go back to zero before each window
    // opens.
    m_ends = 0;
    // If opening fails here, Qt Test skips the test function, so the tests may use m_form without
    // checking it.
    QVERIFY(openForm([this] { ++m_ends; }));
}

void tst_MainWindowEvents::cleanup()
{
    // This also runs after a failed check, which returns from the test early, so the tests need no
    // closing code of their own.
    closeForm();
}

void tst_MainWindowEvents::scrollBars_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("barName");
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<bool>("toMaximum");
    QTest::addColumn<int>("expected");

    // Columns, rows, left and top margins, column and line gaps.
    const int minima[] = {1, 1, 1, 1, 1, 0};
    // The three arrays run in step: index i describes the bar named HScroll(i + 1). Index 5, for
    // example, is HScroll6 with Label21 and the range 0 to 15. A new bar needs an entry at the
    // same place in each.
    const int maxima[] = {15, 100, 120, 50, 20, 15};
    const char *labels[] = {"Label3", "Label5", "Label12", "Label14", "Label19", "Label21"};
    for (int i = 0; i < 6; ++i) {
        const QString barName = u"HScroll%1"_s.arg(i + 1);
        QTest::addRow("HScroll%d minimum", i + 1)
                << i << barName << QString::fromLatin1(labels[i]) << false << minima[i];
        QTest::addRow("HScroll%d maximum", i + 1)
                << i << barName << QString::fromLatin1(labels[i]) << true << maxima[i];
    }
}

void tst_MainWindowEvents::scrollBars()
{
    QFETCH(int, bar);
    QFETCH(QString, barName);
    QFETCH(QString, labelName);
    QFETCH(bool, toMaximum);
    QFETCH(int, expected);

    // The index ties the table above to ScrollSettings(), so both must keep the same order. Field
    // is a pointer to a member, which lets one test read whichever setting the bar drives.
    const ScrollSetting &setting = ScrollSettings()[bar];
    auto *scrollBar = child<QScrollBar>(m_form.get(), barName);
    // The bar is sent to its own limit rather than given the expected number, so the comparison
    // below checks the limit itself.
    scrollBar->triggerAction(toMaximum ? QAbstractSlider::SliderToMaximum
                                       : QAbstractSlider::SliderToMinimum);

    // The value has to agree in three places: the bar, the label beside it and the setting.
    QCOMPARE(scrollBar->value(), expected);
    QCOMPARE(text(m_form.get(), qPrintable(labelName)), QString::number(expected));
    QCOMPARE(m_form->settings().*setting.Field, expected);

    // The other five fields keep their start values.
    for (int other = 0; other < 6; ++other) {
        // A default-constructed WorksheetSettings supplies the start values. A bar that also wrote
        // to a neighbour's field would pass the checks above and fail here.
        if (other != bar)
            QCOMPARE(m_form->settings().*ScrollSettings()[other].Field,
                     WorksheetSettings().*ScrollSettings()[other].Field);
    }
}

void tst_MainWindowEvents::scrollBarByKeyboard()
{
    auto *bar = child<QScrollBar>(m_form.get(), u"HScroll6"_s);
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Left);
    QCOMPARE(text(m_form.get(), "Label21"), u"0"_s);
    QCOMPARE(m_form->settings().LineGap, 0);
    QTest::keyClick(bar, Qt::Key_Left); // already at the minimum
    QCOMPARE(m_form->settings().LineGap, 0);
    // Two steps from 0 must give 2. Had the extra press at the minimum been counted below zero,
    // the result would be 1.
    QTest::keyClick(bar, Qt::Key_Right);
    QTest::keyClick(bar, Qt::Key_Right);
    QCOMPARE(text(m_form.get(), "Label21"), u"2"_s);
    QCOMPARE(m_form->settings().LineGap, 2);
}

void tst_MainWindowEvents::optionGroups_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("expected"); // AnswerMode|NumberingMode|PaperName|height|width

    // Each row presses one button and spells out all five fields, so a change that spills into
    // another group shows up. Turning the paper swaps height and width: B5縦 has 257|182 and B5横
    // has 182|257.
    QTest::newRow("answers あり") << u"Option3"_s << 1 << u"あり|なし|B5縦|257|182"_s;
    QTest::newRow("answers 下につける") << u"Option3"_s << 2 << u"下につける|なし|B5縦|257|182"_s;
    QTest::newRow("numbers あり") << u"Option4"_s << 1 << u"なし|あり|B5縦|257|182"_s;
    QTest::newRow("paper B5横") << u"Option2"_s << 1 << u"なし|なし|B5横|182|257"_s;
    QTest::newRow("paper B6縦") << u"Option2"_s << 2 << u"なし|なし|B6縦|182|128"_s;
    QTest::newRow("paper B6横") << u"Option2"_s << 3 << u"なし|なし|B6横|128|182"_s;
    QTest::newRow("paper A4縦") << u"Option2"_s << 4 << u"なし|なし|A4縦|297|210"_s;
    QTest::newRow("paper A4横") << u"Option2"_s << 5 << u"なし|なし|A4横|210|297"_s;
}

void tst_MainWindowEvents::optionGroups()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, expected);

    // The settings are read anew at each call, so the same lambda serves before and after the
    // second click. Joining the fields lets one comparison cover all three groups.
    const auto observed = [this] {
        const WorksheetSettings &s = m_form->settings();
        return QStringList{s.AnswerMode,
                           s.NumberingMode,
                           s.PaperName,
                           QString::number(s.PaperHeight),
                           QString::number(s.PaperWidth)}
                .join(QLatin1Char('|'));
    };
    click(option(m_form.get(), group, index));
    // The caption comes from the button itself, so this checks which button of the group is
    // checked without repeating the texts of the table.
    QCOMPARE(checkedCaption(m_form.get(), group), option(m_form.get(), group, index)->text());
    QCOMPARE(observed(), expected);

    // Back to the first button: the start value again.
    click(option(m_form.get(), group, 0));
    // Index 0 has no row in the table, since it is the start state. This step covers it for every
    // group, and shows that the paper's height and width come back together with its name.
    QCOMPARE(observed(), u"なし|なし|B5縦|257|182"_s);
}

void tst_MainWindowEvents::optionButtonTakesClicksAcrossItsWidth()
{
    // The caption of 答え's "あり" is short; a click right of it still chooses the button.
    OptionButton *button = option(m_form.get(), u"Option3"_s, 1);
    // The point lies 3 pixels inside the right edge at half the height: a button 100 wide is
    // clicked at x = 97.
    QTest::mouseClick(
            button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    QVERIFY(button->isChecked());
    QCOMPARE(m_form->settings().AnswerMode, u"あり"_s);
}

void tst_MainWindowEvents::yearRefillsList()
{
    // The window starts with year 3, so row 20 is looked up in KindLabels(3).
    clickRow(list(), 20);
    QCOMPARE(m_form->settings().KindIndex, 20);
    QCOMPARE(text(m_form.get(), "Text1"), KindLabels(3)[20]);
    // A long label is shown from its beginning.
    QCOMPARE(child<QLineEdit>(m_form.get(), u"Text1"_s)->cursorPosition(), 0);

    // The buttons count from 0 and the years from 1: index 0 is year 1.
    click(option(m_form.get(), u"Option1"_s, 0));
    QCOMPARE(m_form->settings().Grade, 1);
    QStringList rows;
    for (int i = 0; i < list()->count(); ++i)
        rows.append(list()->item(i)->text());
    // Comparing the whole list checks the number of rows, their order and their texts at once.
    QCOMPARE(rows, KindLabels(1));
    QCOMPARE(list()->selectedItems().size(), 0);
    // Refilling chooses no row: the title keeps the year-3 label.
    QCOMPARE(text(m_form.get(), "Text1"), KindLabels(3)[20]);
    // The year's own kinds only: the row chosen in another year is forgotten.
    QCOMPARE(m_form->settings().KindIndex, -1);
    // Generating is the visible proof that the old choice is gone: the window asks for a kind
    // instead of using row 20 of the previous year.
    click(button("Command2"));
    QCOMPARE(m_dialogs->messages, QStringList{NoKindChosenMessage()});
    QVERIFY(!m_form->problemSet().isGenerated());

    click(option(m_form.get(), u"Option1"_s, 1));
    QCOMPARE(list()->count(), 30);
    click(option(m_form.get(), u"Option1"_s, 2));
    // Without this the year-3 rows would be appended to the year-1 rows gathered before.
    rows.clear();
    for (int i = 0; i < list()->count(); ++i)
        rows.append(list()->item(i)->text());
    QCOMPARE(rows, KindLabels(3));
}

void tst_MainWindowEvents::kindChosenByMouseAndKeyboard()
{
    clickRow(list(), 3);
    QCOMPARE(m_form->settings().KindIndex, 3);
    QCOMPARE(text(m_form.get(), "Text1"), KindLabels(3)[3]);

    // Moving with the arrow key chooses at once, with no Enter needed: row 3 becomes row 4 in both
    // the setting and the title.
    QTest::keyClick(list(), Qt::Key_Down);
    QCOMPARE(m_form->settings().KindIndex, 4);
    QCOMPARE(text(m_form.get(), "Text1"), KindLabels(3)[4]);

    // Choosing a row overwrites what the user typed, the row already chosen included.
    auto *title = child<QLineEdit>(m_form.get(), u"Text1"_s);
    title->setFocus();
    // The committed text replaces the selection. Without a selection it would be inserted into the
    // label already there.
    title->selectAll();
    // Japanese reaches a text box as the input method's committed text.
    QInputMethodEvent typed;
    typed.setCommitString(u"たしざん"_s);
    // sendEvent() delivers before it returns, so the event may live on the stack and the new text
    // can be checked on the next line.
    QCoreApplication::sendEvent(title, &typed);
    QCOMPARE(m_form->sheetTexts().TitleText, u"たしざん"_s);
    // Row 4 is already current and selected, so this click changes neither. The title must be
    // rewritten all the same, which a handler that listened only for a changed row would miss.
    clickRow(list(), 4);
    QCOMPARE(text(m_form.get(), "Text1"), KindLabels(3)[4]);
    // A second click on a chosen row must not take the selection away.
    QCOMPARE(list()->selectedItems().size(), 1);
    QCOMPARE(list()->currentRow(), 4);
}

void tst_MainWindowEvents::focusAloneChoosesNoKind()
{
    // Tabbing into the list makes a row current without choosing it.
    list()->setFocus(Qt::TabFocusReason);
    // This shows that the focus did reach the list; the checks after it would otherwise hold
    // without anything having happened. The current row and the chosen kind are separate things,
    // and -1 means no kind is chosen.
    QCOMPARE(list()->currentRow(), 0);
    QCOMPARE(m_form->settings().KindIndex, -1);
    QCOMPARE(text(m_form.get(), "Text1"), u"タイトル"_s);
    QCOMPARE(list()->selectedItems().size(), 0);
}

void tst_MainWindowEvents::problemFont_data()
{
    QTest::addColumn<std::optional<FontChoice>>("answer");
    QTest::addColumn<QString>("sizeLabel");
    QTest::addColumn<QString>("nameLabel");
    QTest::addColumn<float>("size");

    // A cancelled dialog hands back its presets; only the label gains its leading blank.
    QTest::newRow("cancelled") << std::optional<FontChoice>() << u" 16"_s << u"ＭＳ ゴシック"_s
                               << 16.0f;
    QTest::newRow("IPAMincho 10.5") << std::optional<FontChoice>(FontChoice{u"IPAMincho"_s, 10.5f})
                                    << u" 10.5"_s << u"IPAMincho"_s << 10.5f;
    QTest::newRow("ＭＳ 明朝 20") << std::optional<FontChoice>(FontChoice{u"ＭＳ 明朝"_s, 20})
                                  << u" 20"_s << u"ＭＳ 明朝"_s << 20.0f;
}

void tst_MainWindowEvents::problemFont()
{
    QFETCH(std::optional<FontChoice>, answer);
    QFETCH(QString, sizeLabel);
    QFETCH(QString, nameLabel);
    QFETCH(float, size);

    // The answer must be queued before the click, because the handler opens the dialog during it.
    m_dialogs->fontAnswers = {answer};
    click(button("Command1"));

    // The recorded presets show both that exactly one dialog opened and that it started from the
    // current problem font.
    QCOMPARE(m_dialogs->fontPresets, (QList<FontChoice>{{u"ＭＳ ゴシック"_s, 16}}));
    QCOMPARE(text(m_form.get(), "Label9"), sizeLabel);
    QCOMPARE(text(m_form.get(), "Label8"), nameLabel);
    // The label and the setting share one expected name. When cancelled, both must still hold the
    // preset, ＭＳ ゴシック.
    QCOMPARE(m_form->settings().ProblemFontName, nameLabel);
    QCOMPARE(m_form->settings().ProblemFontSize, size);
    // The sheet texts' fonts are not touched.
    QCOMPARE(m_form->settings().TitleFontName, u"ＭＳ ゴシック"_s);
    QCOMPARE(m_form->settings().TitleFontSize, 20.0f);
}

void tst_MainWindowEvents::textBoxFonts_data()
{
    QTest::addColumn<QByteArray>("fontButton");
    QTest::addColumn<QString>("box");
    QTest::addColumn<std::optional<FontChoice>>("answer");
    QTest::addColumn<FontChoice>("preset"); // the box's display font, not the setting
    QTest::addColumn<FontChoice>("stored");

    // These are the fonts the boxes are drawn in, and they differ from the start settings. The
    // title's setting starts as ＭＳ ゴシック 20 while its box shows ＭＳ Ｐゴシック 20.25, so even a cancelled
    // dialog changes the setting, to the preset it hands back.
    const FontChoice pGothic{u"ＭＳ Ｐゴシック"_s, 20.25f};
    const FontChoice pMincho{u"ＭＳ Ｐ明朝"_s, 12};
    const FontChoice chosen{u"IPAGothic"_s, 18};
    const std::optional<FontChoice> cancelled;

    QTest::newRow("title cancelled")
            << QByteArray("Command4") << u"Text1"_s << cancelled << pGothic << pGothic;
    QTest::newRow("title chosen") << QByteArray("Command4") << u"Text1"_s
                                  << std::optional<FontChoice>(chosen) << pGothic << chosen;
    QTest::newRow("instruction cancelled")
            << QByteArray("Command5") << u"Text2"_s << cancelled << pMincho << pMincho;
    QTest::newRow("instruction chosen") << QByteArray("Command5") << u"Text2"_s
                                        << std::optional<FontChoice>(chosen) << pMincho << chosen;
    QTest::newRow("name cancelled")
            << QByteArray("Command6") << u"Text3"_s << cancelled << pGothic << pGothic;
    QTest::newRow("name chosen") << QByteArray("Command6") << u"Text3"_s
                                 << std::optional<FontChoice>(chosen) << pGothic << chosen;
}

void tst_MainWindowEvents::textBoxFonts()
{
    QFETCH(QByteArray, fontButton);
    QFETCH(QString, box);
    QFETCH(std::optional<FontChoice>, answer);
    QFETCH(FontChoice, preset);
    QFETCH(FontChoice, stored);

    m_dialogs->fontAnswers = {answer};
    click(button(fontButton.constData()));
    QCOMPARE(m_dialogs->fontPresets, QList<FontChoice>{preset});

    const QFont shown = child<QLineEdit>(m_form.get(), box)->font();
    QCOMPARE(shown.family(), stored.Name);
    // QFont gives its size as a double and the setting holds a float. The sizes used here, 20.25
    // among them, are exact in both.
    QCOMPARE(shown.pointSizeF(), double(stored.Size));

    const WorksheetSettings &s = m_form->settings();
    // Keyed by text box, so that the loop below can pick out the box whose button was pressed and
    // hold the other two to their defaults.
    const QHash<QString, FontChoice> fields{
            {u"Text1"_s, {s.TitleFontName, s.TitleFontSize}},
            {u"Text2"_s, {s.InstructionFontName, s.InstructionFontSize}},
            {u"Text3"_s, {s.NameFontName, s.NameFontSize}},
    };
    const WorksheetSettings defaults;
    const QHash<QString, FontChoice> unchanged{
            {u"Text1"_s, {defaults.TitleFontName, defaults.TitleFontSize}},
            {u"Text2"_s, {defaults.InstructionFontName, defaults.InstructionFontSize}},
            {u"Text3"_s, {defaults.NameFontName, defaults.NameFontSize}},
    };
    for (const QString &other : fields.keys())
        QCOMPARE(fields[other], other == box ? stored : unchanged[other]);
    QCOMPARE(s.ProblemFontName, defaults.ProblemFontName);
}

void tst_MainWindowEvents::answerColour()
{
    auto *swatch = child<QLabel>(m_form.get(), u"Label25"_s);
    // The answers are used in order, one for each press: first red, then a cancelled dialog.
    m_dialogs->colorAnswers = {quint32(0x0000FF), std::nullopt};

    click(button("Command12"));
    QCOMPARE(m_form->settings().AnswerColor, 0x0000FFu); // red, in the low byte
    // The setting keeps red in its low byte, while QColor takes red first. Passing the number on
    // unconverted would show blue.
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(255, 0, 0));

    // Cancelled: the dialog reports the colour last chosen in it, so nothing changes.
    click(button("Command12"));
    // Two dialogs were opened, so the unchanged colour below comes from the cancelling and not
    // from a press that did nothing.
    QCOMPARE(m_dialogs->colorDialogs, 2);
    QCOMPARE(m_form->settings().AnswerColor, 0x0000FFu);
    QCOMPARE(swatch->palette().color(QPalette::Window), QColor(255, 0, 0));
}

void tst_MainWindowEvents::generateWithoutKind()
{
    click(button("Command2"));
    // The wording is written out here, while yearRefillsList() takes it from
    // NoKindChosenMessage(). A change of the text has to be made in this test too.
    QCOMPARE(m_dialogs->messages, QStringList{u"問題を選んでください。"_s});
    QVERIFY(!m_form->problemSet().isGenerated());
    QVERIFY(m_form->isVisible());
}

void tst_MainWindowEvents::generateReplacesSet()
{
    clickRow(list(), 28); // 少数の足し算(0.5+0.1)
    click(button("Command2"));
    QVERIFY(m_dialogs->messages.isEmpty());
    // A copy, not a reference: the second press below replaces the window's set, and the old texts
    // are still needed for comparison.
    const ProblemSet first = m_form->problemSet();
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i)
        QVERIFY2(first.ProblemTexts[i].contains(u"＋"_s), qPrintable(first.ProblemTexts[i]));
    // Entries count from 1, so slot 0 stays empty and the loop above starts after it.
    QVERIFY(first.ProblemTexts[0].isEmpty());

    // Each press draws afresh; changing a setting in between does not touch the set.
    click(option(m_form.get(), u"Option3"_s, 1));
    QCOMPARE(m_form->problemSet().ProblemTexts, first.ProblemTexts);
    click(button("Command2"));
    // The window keeps its own random source here, so only the sets as wholes are compared; single
    // problems may well repeat.
    QVERIFY(m_form->problemSet().ProblemTexts != first.ProblemTexts);
}

void tst_MainWindowEvents::previewWithoutSet()
{
    click(button("Command7"));
    QCOMPARE(m_dialogs->messages, QStringList{NothingGeneratedMessage()});
    QVERIFY(m_form->isVisible());
    // The list of top-level widgets includes hidden ones, so a preview that was created but not
    // shown would be found as well.
    for (QWidget *window : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<PreviewWindow *>(window));
}

void tst_MainWindowEvents::printerSetup()
{
    // The snapshot is compared as a whole afterwards, so the printer dialog must leave the choices
    // as they were.
    const FormState before = state(*m_form);
    click(button("Command8"));
    QCOMPARE(m_dialogs->printerDialogs, 1);
    QCOMPARE(state(*m_form), before);
}

void tst_MainWindowEvents::endProgram_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("終了") << true;
    QTest::newRow("close box") << false;
}

void tst_MainWindowEvents::endProgram()
{
    QFETCH(bool, byButton);

    clickRow(list(), 0);
    click(button("Command2"));
    // A generated set exists before the window closes, so the missing question below cannot be put
    // down to there being nothing to lose.
    QVERIFY(m_form->problemSet().isGenerated());

    if (byButton)
        click(button("Command9"));
    else
        QVERIFY(m_form->close());
    // Ends at once: no question, no dialog.
    QCOMPARE(m_ends, 1);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogs->messages.isEmpty());
    // None of these counts can be negative, so a sum of 0 means that each of them is 0.
    QCOMPARE(m_dialogs->printerDialogs + m_dialogs->colorDialogs + m_dialogs->fontPresets.size(),
             0);
}

// Supplies main() with a QApplication. The .moc file is included after it because a class with
// Q_OBJECT is declared in this source file.
QTEST_MAIN(tst_MainWindowEvents)
#include "tst_mainwindowevents.moc"
