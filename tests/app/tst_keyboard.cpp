// The window worked by keyboard alone: Enter presses the focused button, Esc (and the other
// keys a user tries) closes the preview and the help, the focus stands on the checked year
// after a restore, the scroll bars show their focus, every menu entry has its own mnemonic.
#include "app/classsetdialog.h"
#include "app/helpwindow.h"
#include "app/keptsettings.h"
#include "app/mainwindowfixture.h"
#include "app/mixdialog.h"
#include "app/previewwindow.h"
#include "sheet/fonttable.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {
struct KeyPress
{
    // Qt gives the main Return key and the keypad's Enter separate codes, so each has its own
    // entry in the table.
    Qt::Key Key;
    // The keypad's Enter carries KeypadModifier, as a real press of it does; a plain key has
    // NoModifier.
    Qt::KeyboardModifiers Modifiers;
};

const QMap<QString, KeyPress> &keysByName()
{
    // Built once, on the first call, and handed out by reference. The names are also the values of
    // the "key" columns and go into the row tags, so a name changed here must be changed in the
    // _data functions too.
    static const QMap<QString, KeyPress> keys{
            {u"Return"_s, {Qt::Key_Return, Qt::NoModifier}},
            {u"keypad Enter"_s, {Qt::Key_Enter, Qt::KeypadModifier}},
            {u"Esc"_s, {Qt::Key_Escape, Qt::NoModifier}},
            {u"Ctrl+W"_s, {Qt::Key_W, Qt::ControlModifier}},
    };
    return keys;
}

// Sends the named key where a real one would go: to the focused widget, or to the active window
// when nothing in it has the focus. A failed check in here returns from press() alone; the caller
// runs on, with the failure recorded.
void press(const QString &name)
{
    // A name not in the table gives a KeyPress of zeros, which is no key, so names must be spelled
    // exactly as in keysByName().
    const KeyPress key = keysByName().value(name);
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                  : QApplication::activeWindow();
    QVERIFY2(target, "no window takes the key");
    QTest::keyClick(target, key.Key, key.Modifiers);
}

} // namespace

// Each data row gets its own main window: init() opens and activates it, cleanup() closes it, so
// neither the focus nor the settings of one row reach the next. The form, its lookups and the
// scripted dialogs come from the fixture.
class tst_Keyboard : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Done before init() opens the first window.
        InstallFontSubstitutions();
        QVERIFY(m_dir.isValid());
    }
    void init()
    {
        QVERIFY(openForm());
        m_form->activateWindow();
        // Focus needs an active window: until then QApplication::focusWidget() does not report the
        // form's widget, and press() would have the wrong target.
        QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    }
    void cleanup() { closeForm(); }

    void enterPressesButton_data();
    void enterPressesButton();
    void enterOnMakeThenPreview();
    void enterNeedsNoModifier();
    void keysCloseWindow_data();
    void keysCloseWindow();
    void escCancelsDialog_data();
    void escCancelsDialog();
    void focusOnCheckedYearAfterRestore_data();
    void focusOnCheckedYearAfterRestore();
    void scrollBarsDrawFocus_data();
    void scrollBarsDrawFocus();
    void menuMnemonics();

private:
    // Shared by the whole run and removed with the test object; rows that write here must choose
    // file names of their own.
    QTemporaryDir m_dir;
};

void tst_Keyboard::enterPressesButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("key");
    // Eleven buttons with two keys each make 22 rows; the two for the help window bring them to
    // 24.
    for (const char *name : {"Command1",
                             "Command2",
                             "Command3",
                             "Command4",
                             "Command5",
                             "Command6",
                             "Command7",
                             "Command8",
                             "Command9",
                             "Command10",
                             "Command12"}) {
        for (const QString &key : {u"Return"_s, u"keypad Enter"_s})
            QTest::newRow(qPrintable(u"%1, %2"_s.arg(QLatin1String(name), key)))
                    << QString::fromLatin1(name) << key;
    }
    // The help window's もどる.
    QTest::newRow("help もどる, Return") << u"help"_s << u"Return"_s;
    QTest::newRow("help もどる, keypad Enter") << u"help"_s << u"keypad Enter"_s;
}

void tst_Keyboard::enterPressesButton()
{
    QFETCH(QString, button);
    QFETCH(QString, key);
    QPushButton *target = nullptr;
    // A QPointer turns null when the window is destroyed, which is how the end of the test sees
    // that it has gone.
    QPointer<HelpWindow> help;
    if (button == u"help"_s) {
        m_form->showHelp();
        help = topLevel<HelpWindow>();
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowExposed(help));
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        // Looked up from the help window, since the main window has a Command1 of its own.
        target = child<QPushButton>(help, u"Command1"_s);
    } else {
        // The column's local variable hides the fixture's button(), hence this->. An empty name
        // gives null and fails the check below.
        target = button.toLatin1().isEmpty() ? nullptr
                                             : this->button(button.toLatin1().constData());
    }
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    // press() goes to the focused widget, so this makes sure the key reaches the button under
    // test.
    QCOMPARE(QApplication::focusWidget(), target);
    QSignalSpy clicked(target, &QPushButton::clicked);
    press(key);
    // Exactly one click: 0 would mean the key was ignored, 2 that it was handled twice.
    QCOMPARE(clicked.count(), 1);
    if (button == u"help"_s) {
        // A window that deletes itself on closing may only be waiting for its deferred delete;
        // this lets it go before the QPointer is read.
        deliverDeferredDeletes();
        QVERIFY(!help); // もどる closed it
        QVERIFY(m_form->isVisible());
    }
}

// The report's steps: Return on 問題作成, then Ctrl+E shows the sheet, not
// 「問題作成をしてください。」.
void tst_Keyboard::enterOnMakeThenPreview()
{
    // A new window has no kind selected, so one is chosen before 問題作成 is pressed.
    list()->setCurrentRow(0);
    button("Command2")->setFocus(Qt::TabFocusReason);
    press(u"Return"_s);
    QVERIFY(m_form->problemSet().isGenerated());
    QTest::keyClick(m_form.get(), Qt::Key_E, Qt::ControlModifier);
    // Checked before the preview is looked for, so that a refusal fails with its message text
    // rather than with a missing window.
    QCOMPARE(m_dialogs->messages, QStringList());
    QVERIFY(topLevel<PreviewWindow>());
}

// Enter with a modifier is another key: Ctrl+Return and Shift+Return press nothing.
void tst_Keyboard::enterNeedsNoModifier()
{
    QPushButton *make = button("Command2");
    // With a kind selected the button has something to make, so an unwanted click would not be
    // held back for lack of one.
    list()->setCurrentRow(0);
    make->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(make, &QPushButton::clicked);
    QTest::keyClick(make, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(make, Qt::Key_Return, Qt::ShiftModifier);
    // One count covers both presses.
    QCOMPARE(clicked.count(), 0);
}

void tst_Keyboard::keysCloseWindow_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("key");
    // Enter closes the preview directly. In the help window it works through もどる, which
    // enterPressesButton() covers, so the help rows below have only Esc and Ctrl+W.
    for (const QString &key : {u"Esc"_s, u"Return"_s, u"keypad Enter"_s, u"Ctrl+W"_s})
        QTest::newRow(qPrintable(u"preview, "_s + key)) << u"preview"_s << key;
    for (const QString &key : {u"Esc"_s, u"Ctrl+W"_s})
        QTest::newRow(qPrintable(u"help, "_s + key)) << u"help"_s << key;
}

// Each closes the window as a click or もどる does, and the main window comes back; the
// preview's description says so.
void tst_Keyboard::keysCloseWindow()
{
    QFETCH(QString, window);
    QFETCH(QString, key);
    QPointer<QWidget> opened;
    if (window == u"preview"_s) {
        list()->setCurrentRow(0);
        // The preview shows a made sheet, so the kind is chosen and the problems are generated
        // first.
        m_form->generate();
        m_form->showPreview();
        opened = topLevel<PreviewWindow>();
        QVERIFY(opened);
        QVERIFY2(opened->accessibleDescription().contains(u"Esc キー"_s),
                 qPrintable(opened->accessibleDescription()));
    } else {
        m_form->showHelp();
        opened = topLevel<HelpWindow>();
    }
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened));
    // The main window is hidden while the other is open; without this, finding it visible at the
    // end would prove nothing.
    QVERIFY(!m_form->isVisible());
    // No focus is set first: the key must work from wherever the window puts the focus by itself.
    press(key);
    deliverDeferredDeletes();
    QVERIFY(!opened);
    QVERIFY(m_form->isVisible());
}

void tst_Keyboard::escCancelsDialog_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("まとめて作る") << u"class set"_s;
    QTest::newRow("混ぜて作る") << u"mix"_s;
}

// The dialogs close on Esc as on キャンセル, from wherever the focus is in them.
void tst_Keyboard::escCancelsDialog()
{
    QFETCH(QString, dialog);
    // The test owns the dialog, so after Esc it is hidden but still there to be asked for its
    // result.
    std::unique_ptr<QDialog> opened;
    if (dialog == u"mix"_s)
        opened = std::make_unique<MixDialog>(2, MixChoice{{{7, 10}, {13, 10}}, false}, 20);
    else
        opened = std::make_unique<ClassSetDialog>(ClassSetChoice{});
    // Shown with show(), not exec(), so that control comes back here to send the key.
    opened->show();
    QVERIFY(QTest::qWaitForWindowExposed(opened.get()));
    opened->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(opened.get()));
    QVERIFY(QApplication::focusWidget() && QApplication::focusWidget()->window() == opened.get());
    press(u"Esc"_s);
    QVERIFY(!opened->isVisible());
    // Rejected is 0, the value result() also has before a dialog is closed, so this check and the
    // one on visibility belong together.
    QCOMPARE(opened->result(), int(QDialog::Rejected));
}

void tst_Keyboard::focusOnCheckedYearAfterRestore_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("startWithLast"); // else 設定を開く
    for (int year : {1, 2, 3}) {
        QTest::newRow(qPrintable(u"%1年, 前回の設定で始める"_s.arg(year))) << year << true;
        QTest::newRow(qPrintable(u"%1年, 設定を開く"_s.arg(year))) << year << false;
    }
}

// The focus stands on the restored year, so that Space there keeps the year and its kind.
void tst_Keyboard::focusOnCheckedYearAfterRestore()
{
    QFETCH(int, year);
    QFETCH(bool, startWithLast);
    // The tag differs from row to row, so it names the row's files in the shared directory: "1年,
    // 設定を開く" gives "1年,-設定を開く.ini". It also keeps one row's settings out of the next.
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'-');
    // Declared outside the block because both windows, one after the other, are given its address.
    KeptSettings kept(m_dir.filePath(tag + u".ini"_s));
    const QString path = m_dir.filePath(tag + u".nukaporu"_s);
    {
        // The first window lives only in this block; it is closed and destroyed before the next
        // one is built, as between two runs of the program.
        FreshWindow first(&kept);
        // Option indexes count from 0, so year 3 is index 2.
        click(option(&first.form, u"Option1"_s, year - 1));
        first.form.findChild<QListWidget *>(u"List1"_s)->setCurrentRow(3);
        // The answer to the save dialog is laid ready before saveSheet() asks for it.
        first.dialogs.sheetSavePaths = {path};
        first.form.saveSheet();
        kept.setStartWithLast(startWithLast);
        first.form.close();
    }
    FreshWindow next(&kept);
    // With startWithLast the new window must come up restored with no further step; otherwise the
    // saved sheet is opened by hand.
    if (!startWithLast) {
        // From another year, so that the focus has somewhere else to be.
        click(option(&next.form, u"Option1"_s, year % 3));
        // year % 3 is the index of the following year: 1 gives index 1 (2年), and 3 wraps round to
        // index 0 (1年).
        option(&next.form, u"Option1"_s, year % 3)->setFocus(Qt::TabFocusReason);
        next.dialogs.sheetOpenPaths = {path};
        next.form.openSheet();
        QCOMPARE(next.dialogs.messages, QStringList());
    }
    // The form from init() is open as well, so this window must be the active one before
    // focusWidget() can speak for it.
    QVERIFY(QTest::qWaitForWindowExposed(&next.form));
    next.form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&next.form));
    QCOMPARE(next.form.settings().Grade, year);
    OptionButton *checked = option(&next.form, u"Option1"_s, year - 1);
    QVERIFY(checked->isChecked());
    QCOMPARE(QApplication::focusWidget(), checked);
    QTest::keyClick(checked, Qt::Key_Space);
    QCOMPARE(next.form.settings().Grade, year);
    // The row chosen in the first window. Space clicks the focused option again, and that must not
    // clear the kind.
    QCOMPARE(next.form.settings().KindIndex, 3);
}

void tst_Keyboard::scrollBarsDrawFocus_data()
{
    QTest::addColumn<QString>("bar");
    for (int i = 1; i <= 6; ++i)
        QTest::newRow(qPrintable(u"HScroll%1"_s.arg(i))) << u"HScroll%1"_s.arg(i);
}

// A focused bar looks unlike the same bar unfocused.
void tst_Keyboard::scrollBarsDrawFocus()
{
    QFETCH(QString, bar);
    auto *scroll = child<QScrollBar>(m_form.get(), bar);
    QVERIFY(scroll);
    // Puts the focus elsewhere, so that the first picture surely shows the bar without it.
    button("Command2")->setFocus(Qt::TabFocusReason);
    const QImage unfocused = scroll->grab().toImage();
    scroll->setFocus(Qt::TabFocusReason);
    QVERIFY(scroll->hasFocus());
    const QImage focused = scroll->grab().toImage();
    // Pictures of different sizes would also compare unequal, so the size is ruled out as the
    // cause.
    QCOMPARE(focused.size(), unfocused.size());
    QVERIFY(focused != unfocused);
    button("Command2")->setFocus(Qt::TabFocusReason);
    // Back without the focus the bar looks as it did at first, so the difference came from the
    // focus alone.
    QCOMPARE(scroll->grab().toImage(), unfocused);
}

// Every entry of a menu has a mnemonic, and no two of one menu share theirs: Alt and the
// menu's letter, then the entry's letter, reach each of them.
void tst_Keyboard::menuMnemonics()
{
    // The search is recursive, so submenus are checked too. The minimum below keeps the loop from
    // passing on an empty list.
    const QList<QMenu *> menus = m_form->findChildren<QMenu *>();
    QVERIFY(menus.size() >= 3);
    for (const QMenu *menu : menus) {
        // A new set for each menu: the same letter may serve in two different menus.
        QSet<QChar> letters;
        for (const QAction *entry : menu->actions()) {
            if (entry->isSeparator())
                continue;
            const qsizetype at = entry->text().indexOf(u'&');
            // The second condition refuses a text that ends in "&" and keeps at(at + 1) within the
            // string.
            QVERIFY2(at >= 0 && at + 1 < entry->text().size(), qPrintable(entry->text()));
            // Upper case, because mnemonics ignore case: "&k" and "&K" would clash. A text with
            // "(&K)" gives K.
            const QChar letter = entry->text().at(at + 1).toUpper();
            QVERIFY2(!letters.contains(letter),
                     qPrintable(u"%1: &%2 twice"_s.arg(menu->title()).arg(letter)));
            letters.insert(letter);
        }
    }
    QAction *mix = m_form->findChild<QAction *>(u"actionMix"_s);
    QVERIFY(mix && mix->text().contains(u"(&K)"_s));
}

QTEST_MAIN(tst_Keyboard)
#include "tst_keyboard.moc"
