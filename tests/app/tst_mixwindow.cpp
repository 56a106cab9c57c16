// 同じ問題を出さない and 混ぜて作る in the window: the menu entries, the few-problems message
// said once, a mixed sheet from the dialog's answer, and the dialog worked by keyboard.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/mixdialog.h"
#include "core/kindcatalogue.h"
#include "core/mixplan.h"
#include "core/sheetfill.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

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
    void dialogByKeyboard();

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

// Space ticks a kind and splits the cells evenly; F2 edits a count; 作る is offered only
// while the counts add up; Alt+R shuffles.
void tst_MixWindow::dialogByKeyboard()
{
    MixDialog dialog(2, MixChoice{}, 20);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow(); // mnemonics reach the active window only
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *table = child<QTableWidget>(&dialog, u"mixKinds"_s);
    auto *status = child<QLabel>(&dialog, u"mixStatus"_s);
    QPushButton *make = nullptr;
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        if (b->text() == u"作る"_s)
            make = b;
    }
    QVERIFY(make);
    QVERIFY(!make->isEnabled());

    table->setFocus();
    // The delegate closes its editor through a queued call: each key's work is done before
    // the next key.
    const auto key = [&](Qt::Key k, int times = 1, Qt::KeyboardModifiers m = Qt::NoModifier) {
        for (int i = 0; i < times; ++i) {
            QTest::keyClick(QApplication::focusWidget(), k, m);
            QCoreApplication::processEvents();
        }
    };
    key(Qt::Key_Down, 7);
    key(Qt::Key_Space);
    QVERIFY(!make->isEnabled()); // one kind is no mix
    key(Qt::Key_Down, 6);
    key(Qt::Key_Space);
    QVERIFY((dialog.choice() == MixChoice{{{7, 10}, {13, 10}}, false}));
    QVERIFY(make->isEnabled());

    key(Qt::Key_Up, 6);
    key(Qt::Key_Right);
    key(Qt::Key_F2);
    key(Qt::Key_A, 1, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"5"_s);
    key(Qt::Key_Return);
    QVERIFY((dialog.choice() == MixChoice{{{7, 5}, {13, 10}}, false}));
    QVERIFY(!make->isEnabled());
    QVERIFY2(status->text().contains(u"合計を 20"_s), qPrintable(status->text()));

    key(Qt::Key_Down, 6);
    key(Qt::Key_F2);
    key(Qt::Key_A, 1, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), u"15"_s);
    key(Qt::Key_Return);
    QVERIFY(make->isEnabled());
    // Alt+R reaches the button (its click follows on a timer); Space chooses it now.
    key(Qt::Key_R, 1, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), child<QRadioButton>(&dialog, u"shuffled"_s));
    key(Qt::Key_Space);
    QVERIFY((dialog.choice() == MixChoice{{{7, 5}, {13, 15}}, true}));

    // 同じ数ずつ, the next stop after the table.
    table->setFocus();
    key(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), child<QPushButton>(&dialog, u"evenSplit"_s));
    key(Qt::Key_Space);
    QVERIFY((dialog.choice() == MixChoice{{{7, 10}, {13, 10}}, true}));
}

QTEST_MAIN(tst_MixWindow)
#include "tst_mixwindow.moc"
