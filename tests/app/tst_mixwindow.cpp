// 同じ問題を出さない and 混ぜて作る in the window: the menu entries, the few-problems message
// said once, a mixed sheet from the dialog's answer, and the dialog worked by keyboard.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/mixdialog.h"
#include "core/kindcatalogue.h"
#include "core/mixplan.h"
#include "core/sheetfill.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

Q_DECLARE_METATYPE(MixChoice)

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

class tst_MixWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeForm(); }

    void noRepeatsEntry();
    void fewProblemsSaidOnce();
    void mixFromTheMenu();
    void mixCancelled();
    void mixMakesWhatItShows_data();
    void mixMakesWhatItShows();
    void refusalSaysWhy_data();
    void refusalSaysWhy();
    void dialogByKeyboard();
    void totalReachesTheReader();

private:
    QAction *action(const char *name) const
    {
        auto *found = m_form->menuBar()->findChild<QAction *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    void choose(int year, int row)
    {
        click(option(m_form.get(), u"Option1"_s, year - 1));
        list()->setCurrentRow(row);
    }
    QString title() const { return child<QLineEdit>(m_form.get(), u"Text1"_s)->text(); }
};

void tst_MixWindow::noRepeatsEntry()
{
    QAction *entry = action("actionNoRepeats");
    QVERIFY(entry->isCheckable());
    QVERIFY(!entry->isChecked());
    QVERIFY(!m_form->settings().NoRepeats);
    entry->trigger();
    QVERIFY(entry->isChecked());
    QVERIFY(m_form->settings().NoRepeats);
    entry->trigger();
    QVERIFY(!entry->isChecked());
    QVERIFY(!m_form->settings().NoRepeats);
}

// 足して１０ has 9 problems: on the 2 × 10 grid the first nine differ and the message comes
// with the first press only; a kind with enough says nothing.
void tst_MixWindow::fewProblemsSaidOnce()
{
    choose(1, 4);
    action("actionNoRepeats")->trigger();
    click(button("Command2"));
    const QString notice
            = u"「足して１０」の問題は 9 通りしかありません。20 問の中では、どの問題も 1 回ずつ出てから、同じ問題がもう一度出ます。"_s;
    QCOMPARE(m_dialogs->messages, QStringList{notice});
    QStringList first;
    for (int i = 1; i <= 9; ++i)
        first.append(m_form->problemSet().ProblemTexts[i]);
    QCOMPARE(QSet<QString>(first.begin(), first.end()).size(), 9);

    click(button("Command2"));
    QCOMPARE(m_dialogs->messages, QStringList{notice});
    list()->setCurrentRow(3); // 81 problems
    click(button("Command2"));
    QCOMPARE(m_dialogs->messages, QStringList{notice});
}

void tst_MixWindow::mixFromTheMenu()
{
    choose(2, 7);
    QVERIFY(m_dialogs->mixPresets.isEmpty());
    const MixChoice answer{{{7, 10}, {13, 10}}, false};
    m_dialogs->mixAnswers.append(answer);
    action("actionMix")->trigger();

    // The dialog opened on the chosen kind, for the grid's cells.
    QCOMPARE(m_dialogs->mixPresets.size(), 1);
    QCOMPARE(m_dialogs->mixPresets[0].Grade, 2);
    QCOMPARE(m_dialogs->mixPresets[0].Cells, 20);
    QVERIFY((m_dialogs->mixPresets[0].Preset == MixChoice{{{7, 0}}, false}));

    QVERIFY(m_form->settings().Mix == answer.Parts);
    QCOMPARE(m_form->settings().KindIndex, 7);
    QCOMPARE(title(), KindLabels(2)[7] + u"など"_s);
    QVERIFY(list()->selectedItems().isEmpty());
    QVERIFY(action("actionColumnsForm")->isEnabled());
    // Made at once: ten sums, then ten differences.
    const ProblemSet &set = m_form->problemSet();
    for (int i = 1; i <= 20; ++i)
        QVERIFY2(set.ProblemTexts[i].contains(i <= 10 ? u'＋' : u'－'),
                 qPrintable(set.ProblemTexts[i]));

    // The next opening starts from the mix; a kind chosen in the list ends it.
    action("actionMix")->trigger();
    QVERIFY(m_dialogs->mixPresets[1].Preset == answer);
    list()->setCurrentRow(13);
    QVERIFY(m_form->settings().Mix.empty());
    QCOMPARE(title(), KindLabels(2)[13]);
}

void tst_MixWindow::mixCancelled()
{
    choose(3, 5);
    const WorksheetSettings before = m_form->settings();
    action("actionMix")->trigger();
    QCOMPARE(m_dialogs->mixPresets.size(), 1);
    QCOMPARE(m_form->settings(), before);
    QCOMPARE(title(), KindLabels(3)[5]);
    QVERIFY(!m_form->problemSet().isGenerated());
}

namespace {
// Kinds of year 2 whose problems have shapes no other of them has, so that a cell's text
// tells its kind.
const QList<std::pair<int, QRegularExpression>> &kindShapes()
{
    static const QList<std::pair<int, QRegularExpression>> shapes{
            {2, QRegularExpression(u"^\\s*[1-9]0 － [1-9] ＝$"_s)},
            {11, QRegularExpression(u"^\\s*\\d\\d ＋ \\d\\d ＋ \\d\\d ＝$"_s)},
            {12, QRegularExpression(u"^\\s*\\d\\d － \\d\\d ＝$"_s)},
            {22, QRegularExpression(u"^\\s*\\d × \\d ＝$"_s)},
            {24, QRegularExpression(u"^\\s*\\d000 － \\d000 ＝$"_s)},
    };
    return shapes;
}

// "2:7 11:7" as kinds and their cells.
QMap<int, int> partsOf(const QString &text)
{
    QMap<int, int> parts;
    for (const QString &part : text.split(u' ', Qt::SkipEmptyParts))
        parts.insert(part.section(u':', 0, 0).toInt(), part.section(u':', 1, 1).toInt());
    return parts;
}

QCheckBox *tickOf(MixDialog &dialog, int kind)
{
    return dialog.findChild<QCheckBox *>(u"mixKind%1"_s.arg(kind));
}

QSpinBox *countOf(MixDialog &dialog, int kind)
{
    return dialog.findChild<QSpinBox *>(u"mixCount%1"_s.arg(kind));
}
} // namespace

// Steps a teacher takes in the dialog opened from the window on one kind, then 作る: what
// the dialog shows (ticked kinds, their counts, the line naming them, the total) is what
// the sheet holds, kind by kind; a choice that makes no sheet leaves the dialog saying why.
void tst_MixWindow::mixMakesWhatItShows_data()
{
    QTest::addColumn<int>("own");       // the window's kind
    QTest::addColumn<QString>("steps"); // tick k, untick k, count k n, even, shuffle
    QTest::addColumn<QString>("shown"); // the kinds shown ticked, with their counts; "" none made

    QTest::newRow("own kind out of view, two more")
            << 22 << u"tick 2;tick 11"_s << u"2:7 11:7 22:6"_s;
    QTest::newRow("own kind taken away") << 22 << u"tick 2;tick 11;untick 22"_s << u"2:10 11:10"_s;
    QTest::newRow("counts typed") << 22 << u"tick 2;count 2 15;count 22 5"_s << u"2:15 22:5"_s;
    QTest::newRow("even again") << 12 << u"tick 24;tick 2;count 2 1;even"_s << u"2:7 12:7 24:6"_s;
    QTest::newRow("shuffled") << 24 << u"tick 11;shuffle"_s << u"11:10 24:10"_s;
    QTest::newRow("five kinds") << 2 << u"tick 11;tick 12;tick 22;tick 24"_s
                                << u"2:4 11:4 12:4 22:4 24:4"_s;
    QTest::newRow("own kind alone") << 22 << QString() << QString();
    QTest::newRow("a ticked kind at 0")
            << 22 << u"tick 2;tick 11;count 11 0;count 2 13"_s << QString();
    QTest::newRow("sum too big") << 22 << u"tick 2;count 2 12"_s << QString();
}

void tst_MixWindow::mixMakesWhatItShows()
{
    QFETCH(int, own);
    QFETCH(QString, steps);
    QFETCH(QString, shown);
    choose(2, own);
    QMap<int, int> seen; // what the dialog showed when 作る was pressed
    QString chosenLine, status;
    bool accepted = false;
    m_dialogs->mixWork.append([&](MixDialog &dialog) {
        for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
            const QStringList word = step.split(u' ');
            if (word[0] == u"tick"_s || word[0] == u"untick"_s) {
                QCheckBox *tick = tickOf(dialog, word[1].toInt());
                QCOMPARE(tick->isChecked(), word[0] == u"untick"_s);
                tick->click();
            } else if (word[0] == u"count"_s) {
                countOf(dialog, word[1].toInt())->setValue(word[2].toInt());
            } else if (word[0] == u"even"_s) {
                dialog.findChild<QPushButton *>(u"evenSplit"_s)->click();
            } else if (word[0] == u"shuffle"_s) {
                dialog.findChild<QRadioButton *>(u"shuffled"_s)->click();
            }
        }
        for (int kind = 0; kind < KindCount(2); ++kind) {
            if (tickOf(dialog, kind)->isChecked())
                seen.insert(kind, countOf(dialog, kind)->value());
            else
                QCOMPARE(countOf(dialog, kind)->value(), 0);
        }
        chosenLine = dialog.findChild<QLabel *>(u"mixChosen"_s)->text();
        QPushButton *make = nullptr;
        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            if (b->text() == u"作る"_s)
                make = b;
        }
        QVERIFY(make && make->isEnabled()); // never greyed without a word
        make->click();
        status = dialog.findChild<QLabel *>(u"mixStatus"_s)->text();
        accepted = dialog.result() == QDialog::Accepted;
    });
    action("actionMix")->trigger();
    QCOMPARE(m_dialogs->mixWork.size(), 0);
    if (QTest::currentTestFailed())
        return;

    // Every ticked kind is named in the line above the list, with its count, and no other.
    QCOMPARE(chosenLine.count(u"問）"_s), seen.size());
    for (auto part = seen.begin(); part != seen.end(); ++part)
        QVERIFY2(chosenLine.contains(
                         u"%1（%2 問）"_s.arg(KindLabels(2)[part.key()]).arg(part.value())),
                 qPrintable(chosenLine));

    if (shown.isEmpty()) {
        QVERIFY(!accepted);
        QVERIFY2(!status.startsWith(u"合計"_s), qPrintable(status));
        QVERIFY(m_form->settings().Mix.empty());
        QVERIFY(!m_form->problemSet().isGenerated());
        return;
    }
    QVERIFY2(accepted, qPrintable(status));
    QCOMPARE(seen, partsOf(shown));
    int total = 0;
    for (int cells : seen)
        total += cells;
    QCOMPARE(status, u"合計 %1 問です。"_s.arg(total));

    // The sheet, cell by cell: each text of one of the shown kinds, as many as shown.
    QMap<int, int> onSheet;
    const ProblemSet &set = m_form->problemSet();
    for (int cell = 1; cell <= PrintedCells(m_form->settings()); ++cell) {
        int kind = -1;
        for (const auto &[k, shape] : kindShapes()) {
            if (shape.match(set.ProblemTexts[cell]).hasMatch())
                kind = k;
        }
        QVERIFY2(kind >= 0, qPrintable(set.ProblemTexts[cell]));
        ++onSheet[kind];
    }
    QCOMPARE(onSheet, seen);
}

// The arrow keys go from kind to kind and Space ticks one, sharing the cells evenly; Tab
// reaches a ticked kind's count; Alt+K, Alt+B, Alt+R and Alt+E reach their controls; 作る refuses
// a choice that makes no sheet and says why.
void tst_MixWindow::dialogByKeyboard()
{
    MixDialog dialog(2, MixChoice{{{22, 0}}, false}, 20);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow(); // mnemonics reach the active window only
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *status = child<QLabel>(&dialog, u"mixStatus"_s);
    QPushButton *make = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == u"作る"_s)
            make = b;
    }
    QVERIFY(make);
    const auto key = [&](Qt::Key k, int times = 1, Qt::KeyboardModifiers m = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            QCoreApplication::processEvents();
        }
    };
    const auto focused = [] {
        return QApplication::focusWidget()->objectName();
    };

    // It opens on the window's kind, which has all the cells, in view.
    QCOMPARE(focused(), u"mixKind22"_s);
    QVERIFY(!tickOf(dialog, 22)->visibleRegion().isEmpty());
    QVERIFY((dialog.choice() == MixChoice{{{22, 20}}, false}));
    QVERIFY(make->isEnabled());
    key(Qt::Key_Return); // 作る, the default button: one kind is no mix
    QVERIFY(dialog.isVisible());
    QCOMPARE(status->text(), MixProblem(2, {{22, 20}}, 20));

    // Alt+K goes back to the list, on the kind last worked.
    key(Qt::Key_B, 1, Qt::AltModifier);
    QCOMPARE(focused(), u"blocks"_s);
    key(Qt::Key_K, 1, Qt::AltModifier);
    QCOMPARE(focused(), u"mixKind22"_s);
    key(Qt::Key_Up, 15);
    QCOMPARE(focused(), u"mixKind7"_s);
    key(Qt::Key_Space);
    QVERIFY((dialog.choice() == MixChoice{{{7, 10}, {22, 10}}, false}));
    key(Qt::Key_Down, 6);
    key(Qt::Key_Up);
    QCOMPARE(focused(), u"mixKind12"_s);
    key(Qt::Key_Space);
    QVERIFY((dialog.choice() == MixChoice{{{7, 7}, {12, 7}, {22, 6}}, false}));
    // A kind far down comes into view as the focus reaches it.
    key(Qt::Key_Down, 16);
    QCOMPARE(focused(), u"mixKind28"_s);
    QVERIFY(!tickOf(dialog, 28)->visibleRegion().isEmpty());

    // Tab goes from a ticked kind to its count; an unticked kind's count is passed by.
    tickOf(dialog, 12)->setFocus();
    key(Qt::Key_Tab);
    QCOMPARE(focused(), u"mixCount12"_s);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), u"mixKind13"_s);
    key(Qt::Key_Backtab);
    key(Qt::Key_A, 1, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"1"_s);
    QVERIFY((dialog.choice() == MixChoice{{{7, 7}, {12, 1}, {22, 6}}, false}));
    QVERIFY2(status->text().contains(u"合計を 20"_s), qPrintable(status->text()));
    key(Qt::Key_Up, 6); // the spin box's own arrows
    QCOMPARE(countOf(dialog, 12)->value(), 7);
    QCOMPARE(status->text(), u"合計 20 問です。"_s);

    key(Qt::Key_R, 1, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QRadioButton>(&dialog, u"shuffled"_s));
    key(Qt::Key_Space);
    QVERIFY(dialog.choice().Shuffled);
    countOf(dialog, 7)->setValue(3);
    // Alt+E presses 同じ数ずつ (its click follows on a timer).
    key(Qt::Key_E, 1, Qt::AltModifier);
    QTRY_VERIFY((dialog.choice() == MixChoice{{{7, 7}, {12, 7}, {22, 6}}, true}));

    make->setFocus();
    key(Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// 作る stays offered: pressed on a choice that makes no sheet it keeps the dialog open, and
// the line above the buttons (and the button's description, for a reader) says what to do.
void tst_MixWindow::refusalSaysWhy_data()
{
    QTest::addColumn<MixChoice>("preset");
    QTest::addColumn<int>("cells");
    QTest::addColumn<QString>("says");

    QTest::newRow("more kinds than cells")
            << MixChoice{{{2, 1}, {11, 1}, {12, 1}}, false} << 2
            << u"種類を 2 つまでに減らすか、1 枚の問題の数を増やしてください。"_s;
    QTest::newRow("a kind at 0") << MixChoice{{{2, 20}, {11, 0}}, false} << 20
                                 << (KindLabels(2)[11] + u" が 0 問です。"_s);
    QTest::newRow("one kind") << MixChoice{{{2, 20}}, false} << 20 << u"2 つ以上選んで"_s;
}

void tst_MixWindow::refusalSaysWhy()
{
    QFETCH(MixChoice, preset);
    QFETCH(int, cells);
    QFETCH(QString, says);
    MixDialog dialog(2, preset, cells);
    QPushButton *make = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == u"作る"_s)
            make = b;
    }
    QVERIFY(make && make->isEnabled());
    make->click();
    QVERIFY(dialog.result() != QDialog::Accepted);
    const QString status = child<QLabel>(&dialog, u"mixStatus"_s)->text();
    QVERIFY2(status.contains(says), qPrintable(status));
    QCOMPARE(make->accessibleDescription(), status);
}

// A change of the total line reaches a reader where the focus is: the focused count's
// description becomes the new line (that the change is sent is read through AT-SPI).
void tst_MixWindow::totalReachesTheReader()
{
    MixDialog dialog(2, MixChoice{{{7, 10}, {13, 10}}, false}, 20);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSpinBox *count = countOf(dialog, 7);
    count->setFocus(Qt::TabFocusReason);
    count->setValue(4);
    const QString status = child<QLabel>(&dialog, u"mixStatus"_s)->text();
    QVERIFY2(status.contains(u"いまは 14"_s), qPrintable(status));
    QCOMPARE(QAccessible::queryAccessibleInterface(count)->text(QAccessible::Description), status);
    // Ticked, a kind says so with its count.
    QAccessibleInterface *tick = QAccessible::queryAccessibleInterface(tickOf(dialog, 13));
    QVERIFY(tick->state().checked);
    QCOMPARE(tick->role(), QAccessible::CheckBox);
    QCOMPARE(QAccessible::queryAccessibleInterface(countOf(dialog, 13))->text(QAccessible::Name),
             KindLabels(2)[13] + u"の問題の数"_s);
}

QTEST_MAIN(tst_MixWindow)
#include "tst_mixwindow.moc"
