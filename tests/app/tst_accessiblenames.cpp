// What a screen reader is told about every window of ours: each control that takes the
// focus has a name, no two share one, the scroll bars name their settings, and the keyboard
// starts and lands where a sighted user sees it.
#include "app/classsetdialog.h"
#include "app/helpwindow.h"
#include "app/mainwindowcontrols.h"
#include "app/mainwindowfixture.h"
#include "app/mixdialog.h"
#include "app/previewwindow.h"
#include "app/widgets/optionbutton.h"
#include "core/kindselection.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace Probe;

namespace {
QString spoken(QObject *object, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(what) : QString();
}

// Whether Tab or a click can put the focus on it: what a screen reader lists as focusable.
bool focusable(const QWidget *widget)
{
    return widget->focusPolicy() != Qt::NoFocus && widget->isVisibleTo(widget->window());
}

} // namespace

class tst_AccessibleNames : public QObject, public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlNamed_data();
    void everyControlNamed();
    void scrollBarsNameTheirSettings_data();
    void scrollBarsNameTheirSettings();
    void labelsStandBesideTheirFields_data();
    void labelsStandBesideTheirFields();
    void previewSummarisesTheSheet();
    void focusShownAtStart();
    void windowsReadAsFrames_data();
    void windowsReadAsFrames();
    void checkEntriesSayTheirState();
    void helpOpensOnItsFirstParagraph();
    void tabIntoAnswersLandsOnChecked_data();
    void tabIntoAnswersLandsOnChecked();

private:
    // The window a row opens; owned by the fixture's form or by the returned pointer.
    std::unique_ptr<QWidget> open(const QString &which);
};

void tst_AccessibleNames::init()
{
    QVERIFY(openForm());
}

void tst_AccessibleNames::cleanup()
{
    closeForm();
}

std::unique_ptr<QWidget> tst_AccessibleNames::open(const QString &which)
{
    if (which == u"main")
        return nullptr;
    if (which == u"help")
        return std::make_unique<HelpWindow>(nullptr);
    if (which == u"class set")
        return std::make_unique<ClassSetDialog>(ClassSetChoice{});
    if (which == u"mix")
        return std::make_unique<MixDialog>(2, MixChoice{{{7, 10}, {13, 10}}, false}, 20);
    clickRow(list(), 0);
    m_form->generate();
    return std::make_unique<PreviewWindow>(
            nullptr, m_form->settings(), m_form->problemSet(), m_form->sheetTexts());
}

void tst_AccessibleNames::everyControlNamed_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<int>("fewest"); // focusable controls the window has at least
    QTest::newRow("main window") << u"main"_s << 30;
    QTest::newRow("help") << u"help"_s << 1;
    QTest::newRow("まとめて作る") << u"class set"_s << 8;
    QTest::newRow("混ぜて作る") << u"mix"_s << 60;
}

void tst_AccessibleNames::everyControlNamed()
{
    QFETCH(QString, which);
    QFETCH(int, fewest);

    const std::unique_ptr<QWidget> opened = open(which);
    QWidget *window = opened ? opened.get() : m_form.get();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));

    QHash<QString, QString> seen; // name -> object name
    int count = 0;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (!focusable(widget) || qobject_cast<QMenu *>(widget->window()) != nullptr)
            continue;
        // The parts Qt builds inside a control (a spin box's line edit) speak for it.
        if (widget->parentWidget() && qobject_cast<QAbstractSpinBox *>(widget->parentWidget()))
            continue;
        ++count;
        const QString name = spoken(widget);
        QVERIFY2(!name.trimmed().isEmpty(), qPrintable(widget->objectName()));
        // No mnemonic read out as part of the name.
        QVERIFY2(!name.contains(u'&') && !name.contains(u"(N)"_s), qPrintable(name));
        // Not even two option buttons of different groups: a reader says the name alone.
        QVERIFY2(!seen.contains(name),
                 qPrintable(u"%1 and %2 are both \"%3\""_s.arg(
                         seen.value(name), widget->objectName(), name)));
        seen.insert(name, widget->objectName());
    }
    QVERIFY2(count >= fewest, qPrintable(QString::number(count)));
}

void tst_AccessibleNames::scrollBarsNameTheirSettings_data()
{
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("numberLabel");
    // clang-format off
    QTest::newRow("横に") << u"HScroll1"_s << u"横に並べる問題の数"_s << u"1〜15 問"_s << u"Label3"_s;
    QTest::newRow("縦に") << u"HScroll2"_s << u"縦に並べる問題の数"_s << u"1〜100 問"_s << u"Label5"_s;
    QTest::newRow("左") << u"HScroll3"_s << u"左の余白"_s << u"1〜120 ㎜"_s << u"Label12"_s;
    QTest::newRow("上") << u"HScroll4"_s << u"上の余白"_s << u"1〜50 ㎜"_s << u"Label14"_s;
    QTest::newRow("左右") << u"HScroll5"_s << u"問題の左右の間隔"_s << u"1〜20 文字"_s << u"Label19"_s;
    QTest::newRow("上下") << u"HScroll6"_s << u"問題の上下の間隔"_s << u"0〜15 文字"_s << u"Label21"_s;
    // clang-format on
}

void tst_AccessibleNames::scrollBarsNameTheirSettings()
{
    QFETCH(QString, bar);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, numberLabel);

    auto *scroll = Probe::child<QScrollBar>(m_form.get(), bar);
    QCOMPARE(spoken(scroll), name);
    QCOMPARE(spoken(scroll, QAccessible::Description), description);
    // The range said is the range the bar has.
    QVERIFY(description.startsWith(u"%1〜%2 "_s.arg(scroll->minimum()).arg(scroll->maximum())));
    // Its number label says which setting it shows.
    auto *number = Probe::child<QLabel>(m_form.get(), numberLabel);
    QCOMPARE(number->buddy(), scroll);
    QCOMPARE(spoken(number, QAccessible::Description), name);
}

void tst_AccessibleNames::labelsStandBesideTheirFields_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("field");
    // clang-format off
    QTest::newRow("横に") << u"Label2"_s << u"HScroll1"_s;
    QTest::newRow("縦に 問") << u"Label7"_s << u"HScroll2"_s;
    QTest::newRow("上") << u"Label15"_s << u"HScroll4"_s;
    QTest::newRow("左 ㎜") << u"Label10"_s << u"HScroll3"_s;
    QTest::newRow("左右") << u"Label18"_s << u"HScroll5"_s;
    QTest::newRow("上下 文字") << u"Label23"_s << u"HScroll6"_s;
    QTest::newRow("ポイント") << u"Label24"_s << u"Command1"_s;
    QTest::newRow("font name") << u"Label8"_s << u"Command1"_s;
    // clang-format on
}

void tst_AccessibleNames::labelsStandBesideTheirFields()
{
    QFETCH(QString, label);
    QFETCH(QString, field);

    auto *shown = Probe::child<QLabel>(m_form.get(), label);
    auto *control = Probe::child<QWidget>(m_form.get(), field);
    QCOMPARE(shown->buddy(), control);
    // And a screen reader hears the label as the control's.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face);
    bool labelled = false;
    for (const auto &[other, relation] : face->relations(QAccessible::Label))
        labelled = labelled || other->object() == shown;
    QVERIFY(labelled);
}

void tst_AccessibleNames::previewSummarisesTheSheet()
{
    clickRow(list(), 0);
    click(option(m_form.get(), u"Option2"_s, 5)); // A4横
    click(option(m_form.get(), u"Option3"_s, 2)); // 下につける
    m_form->generate();
    PreviewWindow preview(nullptr, m_form->settings(), m_form->problemSet(), m_form->sheetTexts());
    QCOMPARE(spoken(&preview), u"印刷イメージ（A4横）"_s);
    const QString description = spoken(&preview, QAccessible::Description);
    QVERIFY2(
            description.startsWith(u"用紙 A4横、横に 2 問、縦に 10 問で 20 問、答えは下にまとめて、"
                                   "問題番号なし。"_s),
            qPrintable(description));

    // A grid of more cells than a set has problems shows the set's 200.
    WorksheetSettings large = m_form->settings();
    large.Columns = 15;
    large.Rows = 100;
    QVERIFY(PreviewDescription(large).contains(u"横に 15 問、縦に 100 問で 200 問"_s));
}

void tst_AccessibleNames::focusShownAtStart()
{
    // The window opens on the checked year, and its focus mark is drawn before any key.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    OptionButton *year = option(m_form.get(), u"Option1"_s, 2);
    QCOMPARE(QApplication::focusWidget(), year);
    const QImage focused = year->grab().toImage();
    list()->setFocus(Qt::OtherFocusReason);
    QVERIFY(!year->hasFocus());
    const QImage unfocused = year->grab().toImage();
    QVERIFY(focused != unfocused);
}

void tst_AccessibleNames::tabIntoAnswersLandsOnChecked_data()
{
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("output");
    QTest::newRow("1枚ずつ, PDF") << int(AnswerPages::Each) << int(ClassSetOutput::PdfFile);
    QTest::newRow("最後に, プリンター") << int(AnswerPages::End) << int(ClassSetOutput::Printer);
    QTest::newRow("なし, PDF") << int(AnswerPages::None) << int(ClassSetOutput::PdfFile);
}

void tst_AccessibleNames::tabIntoAnswersLandsOnChecked()
{
    QFETCH(int, answers);
    QFETCH(int, output);

    ClassSetDialog dialog(ClassSetChoice{30, AnswerPages(answers), ClassSetOutput(output)});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto *sheets = dialog.findChild<QSpinBox *>(u"sheets"_s);
    QVERIFY(sheets->hasFocus());
    QCOMPARE(spoken(sheets), u"枚数"_s);

    // 枚数, then the checked one of 答え, then the checked one of 出力.
    const QList<QGroupBox *> groups = dialog.findChildren<QGroupBox *>();
    QCOMPARE(groups.size(), 2);
    const int checked[] = {answers, output};
    for (int g = 0; g < 2; ++g) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto *landed = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        QVERIFY(landed);
        QCOMPARE(landed->parentWidget(), groups[g]);
        QVERIFY(landed->isChecked());
        QCOMPARE(groups[g]->findChildren<QRadioButton *>().indexOf(landed), checked[g]);
    }
}

void tst_AccessibleNames::windowsReadAsFrames_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("main window") << u"main"_s;
    QTest::newRow("help") << u"help"_s;
    QTest::newRow("preview") << u"preview"_s;
}

// The program's own windows are read as windows of the desktop, not as fillers.
void tst_AccessibleNames::windowsReadAsFrames()
{
    QFETCH(QString, which);
    const std::unique_ptr<QWidget> opened = open(which);
    QWidget *window = opened ? opened.get() : m_form.get();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(window);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Window);
    QVERIFY(!face->text(QAccessible::Name).isEmpty());
}

// The 設定 entries read as check boxes of their menu: "not checked" is said as well.
void tst_AccessibleNames::checkEntriesSayTheirState()
{
    for (const char *name :
         {"actionColumnsForm", "actionSquares", "actionNoRepeats", "actionStartWithLast"}) {
        auto *entry = m_form->findChild<QAction *>(QLatin1String(name));
        QVERIFY(entry);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(entry);
        QVERIFY2(face, name);
        QCOMPARE(face->role(), QAccessible::CheckBox);
        QVERIFY(face->state().checkable);
        QCOMPARE(bool(face->state().checked), entry->isChecked());
        QVERIFY(!face->text(QAccessible::Name).contains(u'&'));
        QVERIFY(face->parent() && face->parent()->role() == QAccessible::PopupMenu);
    }
    QAction *noRepeats = m_form->findChild<QAction *>(u"actionNoRepeats"_s);
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(noRepeats);
    QCOMPARE(face->text(QAccessible::Name), u"同じ問題を出さない(N)"_s);
    QVERIFY(!face->state().checked);
    face->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(face->state().checked);
    QVERIFY(m_form->settings().NoRepeats);
    // Reached from its menu as a reader goes, it is the same; a plain command stays a menu item.
    QMenu *settings = qobject_cast<QMenu *>(noRepeats->associatedObjects().value(0));
    QVERIFY(settings);
    QAccessibleInterface *menu = QAccessible::queryAccessibleInterface(settings);
    QAccessibleInterface *item = menu->child(int(settings->actions().indexOf(noRepeats)));
    QVERIFY(item);
    QCOMPARE(item->object(), noRepeats);
    QCOMPARE(item->role(), QAccessible::CheckBox);
    QAction *print = m_form->findChild<QAction *>(u"actionPrint"_s);
    QMenu *file = qobject_cast<QMenu *>(print->associatedObjects().value(0));
    QVERIFY(file);
    QAccessibleInterface *printItem = QAccessible::queryAccessibleInterface(file)->child(
            int(file->actions().indexOf(print)));
    QVERIFY(printItem);
    QCOMPARE(printItem->role(), QAccessible::MenuItem);
}

// The help's text is in the Tab order, paragraph by paragraph from the top; the window opens
// on the first, so that a screen reader starts reading there.
void tst_AccessibleNames::helpOpensOnItsFirstParagraph()
{
    HelpWindow help(nullptr);
    help.show();
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    help.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QStringList read;
    QWidget *at = QApplication::focusWidget();
    QVERIFY(at && qobject_cast<QLabel *>(at));
    QPoint last(-1, -1);
    while (qobject_cast<QLabel *>(at) && read.size() < 20) {
        read.append(spoken(at));
        const QPoint place = at->geometry().topLeft();
        QVERIFY2(place.y() > last.y() || (place.y() == last.y() && place.x() > last.x()),
                 qPrintable(read.last()));
        last = place;
        QTest::keyClick(at, Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    QCOMPARE(read.size(), 11);
    QVERIFY2(read[0].startsWith(u"ヌカポル"_s), qPrintable(read[0]));
    QVERIFY(read.join(u'\n').contains(u"①　まず学年を選びます。"_s));
    QCOMPARE(at->objectName(), u"Command1"_s); // もどる after the text
}

QTEST_MAIN(tst_AccessibleNames)
#include "tst_accessiblenames.moc"
