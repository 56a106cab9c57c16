// One press opens one window: presses that come faster than the windows open, and what the
// main window does while a preview or the help is open.
#include "app/formprobe.h"
#include "app/helpwindow.h"
#include "app/mainwindow.h"
#include "app/mainwindowfixture.h"
#include "app/previewwindow.h"
#include "app/windowhold.h"
#include "sheet/fonttable.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

// init() opens the form with a generated sheet before each row of each test, so a preview always
// has something to show. The tests that press buttons hand events straight to the widgets, which
// lets a later press reach a button whose window is already hidden. The last test builds its own
// widgets and works on WindowHold alone.
class tst_OneWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void backToBackPresses_data();
    void backToBackPresses();
    void focusComesBack();
    void lastWindowBringsMainBack_data();
    void lastWindowBringsMainBack();

private:
    // how is "click" or "queued"; other text counts as a key press.
    void press(const QString &name, const QString &how);
};

namespace {
// Counts the visible top-level windows of type T. A closed window can stay in topLevelWidgets()
// until its deferred delete runs, so visibility decides, not existence.
template<typename T>
int openWindows()
{
    int count = 0;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<T *>(window) && window->isVisible())
            ++count;
    }
    return count;
}

// Sends a press and a release to the middle of the target, at once or through the event queue.
// Delivery skips the window system, so a hidden target still gets the events; a disabled widget
// discards them itself.
void sendClick(QWidget *target, bool queued)
{
    const QPointF at = QRectF(target->rect()).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // buttons() is the state after the event: left held for the press, nothing held for the
        // release.
        const Qt::MouseButtons held
                = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        // On the heap because postEvent() takes ownership and deletes the event after delivery.
        // sendEvent() does not, hence the delete in the other branch.
        auto *event = new QMouseEvent(
                type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        if (queued) {
            QCoreApplication::postEvent(target, event);
        } else {
            QCoreApplication::sendEvent(target, event);
            delete event;
        }
    }
}

// Both halves are needed: a button clicks on the release of the space bar, while a list moves on
// the press.
void sendKey(QWidget *target, Qt::Key key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &up);
}
} // namespace

void tst_OneWindow::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_OneWindow::init()
{
    QVERIFY(openForm());
    // Something to preview: year 1, its first kind, generated.
    click(option(m_form.get(), u"Option1"_s, 0));
    // Row 0 is the starting point for the list rows of backToBackPresses(): a Down arrow that got
    // through would move to row 1.
    clickRow(list(), 0);
    click(button("Command2"));
    QVERIFY(m_form->problemSet().isGenerated());
}

void tst_OneWindow::cleanup()
{
    closeForm();
}

// A press as the user makes it: a click, the space bar on a button or the down arrow in the
// list; or a click that was queued before the first one took effect.
void tst_OneWindow::press(const QString &name, const QString &how)
{
    QWidget *target = child(m_form.get(), name);
    QVERIFY(target);
    // A list takes its mouse input on the viewport. A key sent there is not used by the viewport
    // and passes up to the list.
    if (name == u"List1"_s)
        target = list()->viewport();
    if (how == u"click"_s)
        sendClick(target, false);
    else if (how == u"queued"_s)
        sendClick(target, true);
    else
        sendKey(target, name == u"List1"_s ? Qt::Key_Down : Qt::Key_Space);
}

void tst_OneWindow::backToBackPresses_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("preview"); // else the help

    const QString image = u"Command7"_s;
    const QString help = u"Command10"_s;
    const QString list = u"List1"_s;
    // clang-format off
    QTest::newRow("印刷イメージ, three clicks") << QStringList{image, image, image} << u"click"_s << true;
    QTest::newRow("印刷イメージ, three queued clicks") << QStringList{image, image, image} << u"queued"_s << true;
    QTest::newRow("印刷イメージ, three space bars") << QStringList{image, image, image} << u"key"_s << true;
    QTest::newRow("ヘルプ, three clicks") << QStringList{help, help, help} << u"click"_s << false;
    QTest::newRow("ヘルプ, three queued clicks") << QStringList{help, help, help} << u"queued"_s << false;
    QTest::newRow("ヘルプ, three space bars") << QStringList{help, help, help} << u"key"_s << false;
    // With different buttons the first press wins, so the preview column follows the first name in
    // the list.
    QTest::newRow("印刷イメージ, then ヘルプ") << QStringList{image, help} << u"click"_s << true;
    QTest::newRow("ヘルプ, then 印刷イメージ") << QStringList{help, image} << u"queued"_s << false;
    QTest::newRow("印刷イメージ, then the list") << QStringList{image, list, list} << u"click"_s << true;
    QTest::newRow("ヘルプ, then arrows in the list") << QStringList{help, list, list} << u"key"_s << false;
    // clang-format on
}

void tst_OneWindow::backToBackPresses()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, how);
    QFETCH(bool, preview);

    // Taken before the first press, so that a choice made by a later press shows up as a
    // difference.
    const Probe::FormState before = state(*m_form);
    // All presses in one go: none waits for the window the first one opens.
    for (const QString &name : presses)
        press(name, how);
    // Queued clicks have only been posted so far; they arrive here one after another, the later
    // ones after the first has opened its window.
    QCoreApplication::processEvents();

    QCOMPARE(openWindows<PreviewWindow>(), preview ? 1 : 0);
    QCOMPARE(openWindows<HelpWindow>(), preview ? 0 : 1);
    QVERIFY(!m_form->isVisible());
    // What the later presses would have chosen was not chosen.
    QCOMPARE(state(*m_form), before);

    // Closing the one window brings the main window back, working again.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // topLevelWidgets() returned a copy of the list, so closing windows here does not disturb
        // the loop.
        if (window != m_form.get() && window->isVisible())
            QVERIFY(window->close());
    }
    deliverDeferredDeletes();
    QVERIFY(m_form->isVisible());
    QVERIFY(m_form->isEnabled());
    QCOMPARE(openWindows<PreviewWindow>() + openWindows<HelpWindow>(), 0);
    // A second round with one press: if closing had left the form held, no window would open and
    // the sum would be 0.
    press(presses.first(), how);
    QCoreApplication::processEvents();
    QCOMPARE(openWindows<PreviewWindow>() + openWindows<HelpWindow>(), 1);
}

void tst_OneWindow::focusComesBack()
{
    // From the keyboard: the button that opened the window has the focus again after it.
    for (const char *name : {"Command7", "Command10"}) {
        QPushButton *opener = button(name);
        // sendKey() goes straight to the button and does not move the focus, so the focus to be
        // restored has to be set first.
        opener->setFocus();
        sendKey(opener, Qt::Key_Space);
        // No events are processed in between: the window opens inside the key release, before
        // sendKey() returns.
        QVERIFY(!m_form->isVisible());
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window != m_form.get() && window->isVisible())
                QVERIFY(window->close());
        }
        deliverDeferredDeletes();
        QVERIFY(m_form->isVisible());
        QCOMPARE(m_form->focusWidget(), opener);
    }
}

void tst_OneWindow::lastWindowBringsMainBack_data()
{
    QTest::addColumn<bool>("firstClosesFirst");
    QTest::addColumn<bool>("deleteInsteadOfClose");

    QTest::newRow("closed in order") << true << false;
    QTest::newRow("closed in reverse") << false << false;
    QTest::newRow("destroyed in order") << true << true;
    QTest::newRow("destroyed in reverse") << false << true;
}

void tst_OneWindow::lastWindowBringsMainBack()
{
    QFETCH(bool, firstClosesFirst);
    QFETCH(bool, deleteInsteadOfClose);

    QWidget main;
    auto *focused = new QPushButton(u"focus"_s, &main);
    // Gives the focus another place to go, so the last focus check can tell a restored focus from
    // the only possible one.
    new QPushButton(u"other"_s, &main);
    main.show();
    focused->setFocus();
    // Declared after main, so it is destroyed before main.
    WindowHold hold(&main);

    // One window of its own, one parented to the main window.
    QPointer<QWidget> first = new QWidget;
    // Qt::Window makes it a window of its own despite the parent.
    QPointer<QWidget> second = new QWidget(&main, Qt::Window);
    for (QWidget *window : {first.data(), second.data()}) {
        window->setAttribute(Qt::WA_DeleteOnClose);
        hold.hold(window);
        window->show();
        // Disabling a widget also disables its children, child windows included. The second window
        // must take input although its parent main is disabled.
        QVERIFY(window->isEnabled());
    }
    QVERIFY(hold.holding());
    QVERIFY(!main.isVisible());
    QVERIFY(!main.isEnabled());

    // close() leaves the object alive until the deferred delete at the end of the test; delete
    // destroys it at once. The hold has to end either way.
    const auto finish = [&](QWidget *window) {
        if (deleteInsteadOfClose)
            delete window;
        else
            QVERIFY(window->close());
    };
    finish(firstClosesFirst ? first : second);
    // One window is still open, so main stays hidden and disabled, whichever of the two went
    // first.
    QVERIFY(hold.holding());
    QVERIFY(!main.isVisible());
    QVERIFY(!main.isEnabled());

    finish(firstClosesFirst ? second : first);
    // No events have been processed since the last window went: main is back as soon as close() or
    // delete returns, not after the deferred delete.
    QVERIFY(!hold.holding());
    QVERIFY(main.isVisible());
    QVERIFY(main.isEnabled());
    QCOMPARE(main.focusWidget(), focused);
    // WA_DeleteOnClose deletes through this event, so without it both pointers would still be set
    // in the "closed" rows. In the "destroyed" rows they are null already.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);
    QVERIFY(!second);
}

QTEST_MAIN(tst_OneWindow)
#include "tst_onewindow.moc"
