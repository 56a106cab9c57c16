// The main window's menu bar: every entry and every shortcut reaches the handler of the
// button that does the same, with the same outcome.
#include "app/formprobe.h"
#include "app/helpwindow.h"
#include "app/mainwindowfixture.h"
#include "app/previewwindow.h"
#include "sheet/fonttable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {
// What an entry is seen to do.
enum Effect {
    // The test table carries these as plain ints and entries() casts them back. outcomeOf() looks
    // only for Preview, Help and ProgramEnd, the effects after which the main window may be
    // hidden.
    OpenSheetDialog,
    SaveSheetDialog,
    SaveDialog,
    ClassSetDialog,
    Preview,
    Print,
    PrinterSetup,
    ProgramEnd,
    Help,
    About,
    AddressDialog
};

// Looks one level deep: an action that is in no top menu's own list, such as one inside a submenu,
// gives null. Actions are compared by pointer, so another action with the same text does not
// count.
QMenu *menuHolding(QMenuBar *bar, QAction *action)
{
    for (QAction *top : bar->actions()) {
        if (top->menu() && top->menu()->actions().contains(action))
            return top->menu();
    }
    return nullptr;
}
} // namespace

// QObject has to be the first base for moc. The slots run on a form that init() opens and
// cleanup() closes, and a test that needs untouched state halfway through calls reopen() itself.
class tst_MainWindowMenu : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void mnemonicsOpenMenus_data();
    void mnemonicsOpenMenus();
    void aboutNamesVersionLicenceAndFonts();
    void columnsFormFollowsTheKind_data();
    void columnsFormFollowsTheKind();
    void squaresFollowTheColumnForm();

private:
    void reopen();
    // Does what the entry does, by its action or by its keys, and says what followed.
    QString outcomeOf(Effect effect);

    // Lives as long as the test object, so the print files of the whole run land here and go with
    // it.
    QTemporaryDir m_dir;
    QString m_printed;
    // Counts the calls of the callback given to openForm(), which is how a request to end the
    // program shows without ending the test.
    int m_ends = 0;
};

void tst_MainWindowMenu::initTestCase()
{
    InstallFontSubstitutions();
    QVERIFY(m_dir.isValid());
}

void tst_MainWindowMenu::init()
{
    reopen();
}

void tst_MainWindowMenu::cleanup()
{
    closeForm();
}

// A loaded window with a generated set, active so that it takes shortcuts, printing into
// a file of its own.
void tst_MainWindowMenu::reopen()
{
    closeForm();
    m_ends = 0;
    QVERIFY(openForm([this] { ++m_ends; }));
    clickRow(list(), 0);
    click(button("Command2"));
    QVERIFY(m_form->problemSet().isGenerated());
    // Static, so the number grows over all rows and reopenings: the first form prints to
    // printed1.pdf, the next to printed2.pdf. With one shared name, a file printed by the action
    // would still be there when the shortcut is tried and would pass for its work.
    static int prints = 0;
    m_printed = m_dir.filePath(u"printed%1.pdf"_s.arg(++prints));
    m_printer->printer().setOutputFileName(m_printed);
    m_form->activateWindow();
    // Activation is asynchronous, and Qt matches shortcuts only for the active window; keys sent
    // before it is active could go unanswered.
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
}

// Goes through the records in a fixed order and adds a word for each thing found, so an entry that
// prints and also shows a dialog gives two words and fails against a one-word outcome. Nothing
// happening gives an empty string, which matches no row either.
QString tst_MainWindowMenu::outcomeOf(Effect effect)
{
    // Each effect, checked with everything else that could have happened instead.
    QStringList seen;
    if (!m_dialogs->sheetOpenFolders.isEmpty())
        seen << u"open dialog"_s;
    if (!m_dialogs->sheetSaveSuggestions.isEmpty())
        seen << u"sheet save dialog"_s;
    if (!m_dialogs->pdfSuggestions.isEmpty())
        seen << u"save dialog"_s;
    if (!m_dialogs->classSetPresets.isEmpty())
        seen << u"class-set dialog"_s;
    if (topLevel<PreviewWindow>())
        seen << u"preview"_s;
    // QFileInfo gives size 0 for a missing file, so no separate exists() check is needed; an empty
    // file does not count as printed.
    if (QFileInfo(m_printed).size() > 0)
        seen << u"printed"_s;
    if (m_dialogs->printerDialogs > 0)
        seen << u"printer setup"_s;
    if (m_ends > 0)
        seen << u"end"_s;
    if (topLevel<HelpWindow>())
        seen << u"help"_s;
    if (!m_dialogs->abouts.isEmpty())
        seen << u"about"_s;
    if (!m_dialogs->addressTyped.isEmpty())
        seen << u"address dialog"_s;
    if (!m_dialogs->messages.isEmpty())
        seen << u"message: "_s + m_dialogs->messages.join(u" / "_s);
    // Preview and help take the main window's place and the program's end may close it; for the
    // other effects a hidden window adds a word of its own, which breaks the comparison.
    if (!m_form->isVisible() && effect != Preview && effect != Help && effect != ProgramEnd)
        seen << u"main window hidden"_s;
    return seen.join(u", "_s);
}

void tst_MainWindowMenu::entries_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<int>("effect");
    QTest::addColumn<QString>("outcome");

    // clang-format off
    QTest::newRow("設定を開く Ctrl+O") << u"actionOpenSheet"_s << u"ファイル(&F)"_s << u"設定を開く(&O)…"_s << QKeySequence(u"Ctrl+O"_s) << int(OpenSheetDialog) << u"open dialog"_s;
    QTest::newRow("設定を保存 Ctrl+Shift+S") << u"actionSaveSheet"_s << u"ファイル(&F)"_s << u"設定を保存(&A)…"_s << QKeySequence(u"Ctrl+Shift+S"_s) << int(SaveSheetDialog) << u"sheet save dialog"_s;
    QTest::newRow("PDFに保存 Ctrl+S") << u"actionSavePdf"_s << u"ファイル(&F)"_s << u"PDFに保存(&S)…"_s << QKeySequence(u"Ctrl+S"_s) << int(SaveDialog) << u"save dialog"_s;
    QTest::newRow("まとめて作る Ctrl+M") << u"actionClassSet"_s << u"ファイル(&F)"_s << u"まとめて作る(&M)…"_s << QKeySequence(u"Ctrl+M"_s) << int(ClassSetDialog) << u"class-set dialog"_s;
    QTest::newRow("印刷イメージ Ctrl+E") << u"actionPreview"_s << u"ファイル(&F)"_s << u"印刷イメージ(&V)"_s << QKeySequence(u"Ctrl+E"_s) << int(Preview) << u"preview"_s;
    QTest::newRow("印刷 Ctrl+P") << u"actionPrint"_s << u"ファイル(&F)"_s << u"印刷(&P)"_s << QKeySequence(u"Ctrl+P"_s) << int(Print) << u"printed"_s;
    // The empty sequence states that the entry has no shortcut; entries() compares it and then
    // stops after the action.
    QTest::newRow("プリンターの設定") << u"actionPrinterSetup"_s << u"ファイル(&F)"_s << u"プリンターの設定(&R)…"_s << QKeySequence() << int(PrinterSetup) << u"printer setup"_s;
    QTest::newRow("終了 Ctrl+Q") << u"actionQuit"_s << u"ファイル(&F)"_s << u"終了(&X)"_s << QKeySequence(u"Ctrl+Q"_s) << int(ProgramEnd) << u"end"_s;
    QTest::newRow("使い方 F1") << u"actionHelp"_s << u"ヘルプ(&H)"_s << u"使い方(&H)"_s << QKeySequence(u"F1"_s) << int(Help) << u"help"_s;
    QTest::newRow("答えのページのアドレス") << u"actionAnswerAddress"_s << u"設定(&S)"_s << u"答えのページのアドレス(&W)…"_s << QKeySequence() << int(AddressDialog) << u"address dialog"_s;
    QTest::newRow("ヌカポルについて") << u"actionAbout"_s << u"ヘルプ(&H)"_s << u"ヌカポルについて(&A)"_s << QKeySequence() << int(About) << u"about"_s;
    // clang-format on
}

void tst_MainWindowMenu::entries()
{
    QFETCH(QString, action);
    QFETCH(QString, menu);
    QFETCH(QString, text);
    QFETCH(QKeySequence, keys);
    QFETCH(int, effect);
    QFETCH(QString, outcome);

    auto *entry = m_form->findChild<QAction *>(action);
    QVERIFY(entry);
    QCOMPARE(entry->text(), text);
    QCOMPARE(entry->shortcut(), keys);
    QMenu *holder = menuHolding(m_form->menuBar(), entry);
    QVERIFY(holder);
    QCOMPARE(holder->title(), menu);

    // trigger() does nothing on a disabled action, so an entry wrongly greyed out gives an empty
    // outcome here.
    entry->trigger();
    QCOMPARE(outcomeOf(Effect(effect)), outcome);

    if (keys.isEmpty())
        return;
    // The action's traces, such as an open preview or a raised m_ends, would answer for the
    // shortcut; on a new form the keys have to bring about the outcome alone.
    reopen();
    QTest::keySequence(m_form.get(), keys);
    QCOMPARE(outcomeOf(Effect(effect)), outcome);
}

void tst_MainWindowMenu::mnemonicsOpenMenus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("menu");

    // clang-format off
    QTest::newRow("Alt+F") << int(Qt::Key_F) << u"ファイル(&F)"_s;
    QTest::newRow("Alt+S") << int(Qt::Key_S) << u"設定(&S)"_s;
    QTest::newRow("Alt+H") << int(Qt::Key_H) << u"ヘルプ(&H)"_s;
    // clang-format on
}

void tst_MainWindowMenu::mnemonicsOpenMenus()
{
    QFETCH(int, key);
    QFETCH(QString, menu);

    QTest::keyClick(m_form.get(), Qt::Key(key), Qt::AltModifier);
    QMenu *open = nullptr;
    for (QAction *top : m_form->menuBar()->actions()) {
        if (top->menu() && top->menu()->isVisible())
            open = top->menu();
    }
    QVERIFY(open);
    QCOMPARE(open->title(), menu);
    // An open popup grabs keyboard and mouse, so it goes before cleanup() closes the form.
    open->close();
}

void tst_MainWindowMenu::aboutNamesVersionLicenceAndFonts()
{
    m_form->showAbout();
    QCOMPARE(m_dialogs->abouts.size(), 1);
    const QString about = m_dialogs->abouts.first();
    // Fragments, not the whole text: the font names stop inside the full-width bracket so that
    // more may follow, and the version comes from the build's macro, not from a number to be kept
    // up here.
    for (const QString &part : {u"ヌカポル"_s,
                                QStringLiteral(NUKAPORU_PROJECT_VERSION),
                                u"MIT"_s,
                                u"IPAGothic（ＭＳ ゴシック"_s,
                                u"IPAMincho（ＭＳ 明朝"_s,
                                u"IPAPGothic（ＭＳ Ｐゴシック"_s})
        QVERIFY2(about.contains(part), qPrintable(part + u" in\n"_s + about));
}

void tst_MainWindowMenu::columnsFormFollowsTheKind_data()
{
    QTest::addColumn<int>("year"); // the index of the year's button
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("offered");

    // clang-format off
    QTest::newRow("year 2 two-digit column sum") << 1 << 7 << true;
    QTest::newRow("year 2 mental sum") << 1 << 0 << false;
    QTest::newRow("year 3 long division") << 2 << 22 << true;
    QTest::newRow("year 3 decimals") << 2 << 28 << true;
    QTest::newRow("year 3 mental") << 2 << 0 << false;
    QTest::newRow("year 1") << 0 << 2 << false;
    // clang-format on
}

void tst_MainWindowMenu::columnsFormFollowsTheKind()
{
    QFETCH(int, year);
    QFETCH(int, row);
    QFETCH(bool, offered);

    reopen();
    auto *entry = m_form->findChild<QAction *>(u"actionColumnsForm"_s);
    QVERIFY(entry);
    QVERIFY(entry->isCheckable());
    QCOMPARE(menuHolding(m_form->menuBar(), entry)->title(), u"設定(&S)"_s);
    QCOMPARE(entry->text(), u"筆算の形で並べる(&C)"_s);
    QVERIFY(!entry->isChecked());
    QVERIFY(!m_form->settings().ColumnsForm);

    // A year chosen afresh has no kind chosen: nothing to write in columns.
    click(option(m_form.get(), u"Option1"_s, year));
    QVERIFY(!entry->isEnabled());
    clickRow(list(), row);
    QCOMPARE(entry->isEnabled(), offered);
    if (!offered)
        return;

    entry->trigger();
    QVERIFY(entry->isChecked());
    QVERIFY(m_form->settings().ColumnsForm);
    // The choice stays while the program runs, through other kinds and years.
    click(option(m_form.get(), u"Option1"_s, (year + 1) % 3));
    QVERIFY(!entry->isEnabled());
    QVERIFY(entry->isChecked());
    QVERIFY(m_form->settings().ColumnsForm);
    click(option(m_form.get(), u"Option1"_s, year));
    clickRow(list(), row);
    QVERIFY(entry->isEnabled());
    entry->trigger();
    QVERIFY(!entry->isChecked());
    QVERIFY(!m_form->settings().ColumnsForm);
}

// マス目をつける: off at first, offered only while the column form is on for a kind that has
// one; the choice stays while the entry is not offered.
void tst_MainWindowMenu::squaresFollowTheColumnForm()
{
    reopen();
    auto *squares = m_form->findChild<QAction *>(u"actionSquares"_s);
    auto *columns = m_form->findChild<QAction *>(u"actionColumnsForm"_s);
    QVERIFY(squares && columns);
    QVERIFY(squares->isCheckable());
    QCOMPARE(menuHolding(m_form->menuBar(), squares)->title(), u"設定(&S)"_s);
    QCOMPARE(squares->text(), u"マス目をつける(&G)"_s);
    QVERIFY(!squares->isChecked());
    QVERIFY(!squares->isEnabled());
    QVERIFY(!m_form->settings().Squares);

    click(option(m_form.get(), u"Option1"_s, 1));
    clickRow(list(), 10); // 二桁の足し算の筆算(繰り上がる）
    // This kind has a column form, but the form itself is still off, and that alone keeps the
    // squares greyed.
    QVERIFY(!squares->isEnabled());
    columns->trigger();
    QVERIFY(squares->isEnabled());
    squares->trigger();
    QVERIFY(squares->isChecked());
    QVERIFY(m_form->settings().Squares);

    columns->trigger();
    QVERIFY(!squares->isEnabled());
    QVERIFY(squares->isChecked());
    click(option(m_form.get(), u"Option1"_s, 2));
    clickRow(list(), 5); // 暗算　23＋45: no column form
    QVERIFY(!squares->isEnabled());
    QVERIFY(m_form->settings().Squares);

    click(option(m_form.get(), u"Option1"_s, 1));
    clickRow(list(), 10);
    // Third toggle. The column form has been off since the second one, through the change of year,
    // so this turns it on and offers the squares, still ticked.
    columns->trigger();
    QVERIFY(squares->isEnabled());
    squares->trigger();
    QVERIFY(!squares->isChecked());
    QVERIFY(!m_form->settings().Squares);
}

QTEST_MAIN(tst_MainWindowMenu)
#include "tst_mainwindowmenu.moc"
