// The main window as it opens: its controls, their places, captions, fonts and colours,
// and the start state that agrees with the default settings.
#include "app/formprobe.h"
#include "app/mainwindow.h"
#include "app/mainwindowfixture.h"
#include "app/sheetprinter.h"
#include "core/kindcatalogue.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

class tst_MainWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void window();
    void startUpState_data();
    void startUpState();
    void startUpSettings();
    void kindListAtStart();
    void controls_data();
    void controls();
    void optionButtons_data();
    void optionButtons();
    void scrollBarRanges();
};

void tst_MainWindow::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_MainWindow::init()
{
    QVERIFY(openForm());
}

void tst_MainWindow::cleanup()
{
    closeForm();
}

void tst_MainWindow::window()
{
    QCOMPARE(m_form->logicalDpiX(), 96);
    QCOMPARE(m_form->objectName(), u"Form1"_s);
    QCOMPARE(m_form->windowTitle(), u"ヌカポル"_s);
    // 11880 × 8175 twips at 15 twips to the pixel below the menu bar, placed at 60, 345
    // twips; the window is taller by the bar alone.
    QWidget *area = m_form->controlArea();
    QMenuBar *bar = m_form->menuBar();
    QVERIFY(bar && bar->isVisible() && !bar->isNativeMenuBar());
    QVERIFY(bar->height() > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, 792, bar->height()));
    QCOMPARE(area->geometry(), QRect(0, bar->height(), 792, 545));
    QCOMPARE(m_form->size(), QSize(792, 545 + bar->height()));
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QCOMPARE(m_form->pos(), QPoint(4, 23));
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(m_form->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(m_form->font().family(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(m_form->font().pointSizeF(), 9.0);
    // The inner size holds every control down to the bottom row of buttons. Across,
    // "ポイント" (Label24) reaches one pixel past the right edge, as it is laid out.
    for (QWidget *control : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect r = control->geometry();
        QVERIFY2(r.top() >= 0 && r.left() >= 0 && r.bottom() < area->height()
                         && r.right() <= area->width(),
                 qPrintable(control->objectName()));
    }
}

void tst_MainWindow::startUpState_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("expected");

    QTest::newRow("year") << u"Option1"_s << u"3年"_s;
    QTest::newRow("paper") << u"Option2"_s << u"Ｂ\u30005\u3000\u3000縦"_s;
    QTest::newRow("answers") << u"Option3"_s << u"なし"_s;
    QTest::newRow("numbers") << u"Option4"_s << u"なし"_s;
    QTest::newRow("across") << u"Label3"_s << u"2"_s;
    QTest::newRow("down") << u"Label5"_s << u"10"_s;
    QTest::newRow("top margin") << u"Label14"_s << u"15"_s;
    QTest::newRow("left margin") << u"Label12"_s << u"15"_s;
    QTest::newRow("column gap") << u"Label19"_s << u"3"_s;
    QTest::newRow("line gap") << u"Label21"_s << u"1"_s;
    QTest::newRow("bar across") << u"HScroll1"_s << u"2"_s;
    QTest::newRow("bar down") << u"HScroll2"_s << u"10"_s;
    QTest::newRow("bar left margin") << u"HScroll3"_s << u"15"_s;
    QTest::newRow("bar top margin") << u"HScroll4"_s << u"15"_s;
    QTest::newRow("bar column gap") << u"HScroll5"_s << u"3"_s;
    QTest::newRow("bar line gap") << u"HScroll6"_s << u"1"_s;
    QTest::newRow("title") << u"Text1"_s << u"タイトル"_s;
    QTest::newRow("instruction") << u"Text2"_s << u"問題をときましょう。"_s;
    QTest::newRow("name") << u"Text3"_s << u"名前（ \u3000    \u3000\u3000\u3000）"_s;
    QTest::newRow("font size") << u"Label9"_s << u"16"_s;
    QTest::newRow("font name") << u"Label8"_s << u"\uFF2D\uFF33 ゴシック"_s;
    QTest::newRow("swatch") << u"Label25"_s << u""_s;
}

void tst_MainWindow::startUpState()
{
    QFETCH(QString, control);
    QFETCH(QString, expected);

    QString observed;
    if (control.startsWith(QLatin1String("Option")))
        observed = checkedCaption(m_form.get(), control);
    else if (auto *bar = child<QScrollBar>(m_form.get(), control))
        observed = QString::number(bar->value());
    else
        observed = text(m_form.get(), control.toLatin1().constData());
    QCOMPARE(observed, expected);
}

void tst_MainWindow::startUpSettings()
{
    WorksheetSettings defaults;
    LoadDefaultSettings(defaults, 0);
    QCOMPARE(describe(m_form->settings()), describe(defaults));
    QCOMPARE(m_form->settings().KindIndex, -1);
    QCOMPARE(m_form->settings().AnswerColor, 0u);
    QCOMPARE(child<QLabel>(m_form.get(), u"Label25"_s)->palette().color(QPalette::Window),
             QColor(Qt::black));
    QVERIFY(!m_form->problemSet().isGenerated());
    const SheetTexts texts = m_form->sheetTexts();
    QCOMPARE(texts.TitleText, SheetTexts().TitleText);
    QCOMPARE(texts.InstructionText, SheetTexts().InstructionText);
    QCOMPARE(texts.NameText, SheetTexts().NameText);
}

void tst_MainWindow::kindListAtStart()
{
    auto *list = child<QListWidget>(m_form.get(), u"List1"_s);
    QVERIFY(list);
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->item(i)->text());
    QCOMPARE(rows.size(), 32);
    QCOMPARE(rows, KindLabels(3));
    QCOMPARE(list->selectedItems().size(), 0);
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->font().family(), u"MS UI Gothic"_s);
    QCOMPARE(list->font().pointSizeF(), 11.25);
}

void tst_MainWindow::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("family"); // empty: the window's font
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("colour"); // a button's colour, empty for the system's
    QTest::addColumn<bool>("bordered");
    QTest::addColumn<bool>("centred");

    const QString pg = u"\uFF2D\uFF33 \uFF30ゴシック"_s;
    const QString pm = u"\uFF2D\uFF33 \uFF30明朝"_s;
    const QString g = u"\uFF2D\uFF33 ゴシック"_s;
    const QString none;
    const QString fontButton = u"\uFF8C\uFF6B\uFF9D\uFF84"_s; // ﾌｫﾝﾄ, half-width
    const auto row = [](const char *name,
                        const char *type,
                        QRect box,
                        const QString &caption,
                        const QString &family,
                        double size,
                        bool bold,
                        const QString &colour,
                        bool bordered,
                        bool centred) {
        QTest::newRow(name) << QString::fromLatin1(name) << QByteArray(type) << box << caption
                            << family << size << bold << colour << bordered << centred;
    };
    const char *button = "QPushButton";
    const char *label = "QLabel";
    const char *edit = "QLineEdit";
    const char *frame = "QGroupBox";

    row("Command4", button, {120, 120, 375, 615}, fontButton, none, 0, false, none, false, false);
    row("Text1", edit, {480, 120, 4815, 615}, u"タイトル"_s, pg, 20.25, false, none, false, false);
    row("Command6", button, {5640, 120, 375, 615}, fontButton, none, 0, false, none, false, false);
    row("Text3",
        edit,
        {6000, 120, 4095, 615},
        u"名前（ \u3000    \u3000\u3000\u3000）"_s,
        pg,
        20.25,
        false,
        none,
        false,
        false);
    row("Command5", button, {120, 840, 375, 615}, fontButton, none, 0, false, none, false, false);
    row("Text2",
        edit,
        {480, 840, 8175, 615},
        u"問題をときましょう。"_s,
        pm,
        12,
        false,
        none,
        false,
        false);
    row("Command3",
        button,
        {10440, 120, 1335, 735},
        u"印刷"_s,
        pg,
        20.25,
        false,
        u"#80ff80"_s,
        false,
        false);
    row("Command9",
        button,
        {8880, 840, 1095, 615},
        u"終了"_s,
        none,
        0,
        false,
        u"#e0e0e0"_s,
        false,
        false);
    row("Command7",
        button,
        {10440, 1080, 1335, 735},
        u" 印刷イメージ"_s,
        pg,
        9.75,
        true,
        u"#ffc080"_s,
        false,
        false);
    row("Command2",
        button,
        {10440, 2040, 1335, 735},
        u"問題作成"_s,
        pg,
        14.25,
        true,
        u"#80ffff"_s,
        false,
        false);
    row("Command8",
        button,
        {10200, 7200, 1455, 375},
        u"プリンターの設定"_s,
        none,
        0,
        false,
        u"#ffc0ff"_s,
        false,
        false);
    row("Command10",
        button,
        {10200, 7680, 1455, 375},
        u"ヘルプ"_s,
        none,
        0,
        false,
        u"#ffe0c0"_s,
        false,
        false);
    row("List1",
        "QListWidget",
        {120, 1800, 3735, 5910},
        none,
        u"MS UI Gothic"_s,
        11.25,
        false,
        none,
        false,
        false);

    row("Label1",
        label,
        {4080, 1800, 1935, 495},
        u"問\u3000題\u3000数"_s,
        pg,
        18,
        false,
        none,
        true,
        true);
    row("Label2", label, {4080, 3120, 735, 375}, u"横に"_s, pg, 18, false, none, false, false);
    row("HScroll1", "QScrollBar", {4800, 2640, 855, 375}, none, none, 0, false, none, false, false);
    row("Label3", label, {4800, 3000, 855, 615}, u"2"_s, pg, 24, false, none, true, true);
    row("Label6", label, {5640, 3120, 495, 495}, u"問"_s, pg, 20.25, false, none, false, false);
    row("Label4", label, {4080, 4560, 735, 375}, u"縦に"_s, pg, 18, false, none, false, false);
    row("HScroll2", "QScrollBar", {4800, 4080, 855, 375}, none, none, 0, false, none, false, false);
    row("Label5", label, {4800, 4440, 855, 615}, u"10"_s, pg, 24, false, none, true, true);
    row("Label7", label, {5640, 4560, 495, 495}, u"問"_s, pg, 20.25, false, none, false, false);

    row("Label16",
        label,
        {6360, 1800, 1815, 495},
        u"\u3000余\u3000\u3000白"_s,
        pg,
        20.25,
        false,
        none,
        true,
        false);
    row("Label15", label, {6240, 3120, 495, 495}, u"上"_s, pg, 20.25, false, none, false, false);
    row("HScroll4", "QScrollBar", {6720, 2640, 855, 375}, none, none, 0, false, none, false, false);
    row("Label14", label, {6720, 3000, 855, 615}, u"15"_s, pg, 24, false, none, true, true);
    row("Label11",
        label,
        {7680, 3120, 495, 495},
        u"\u339C"_s,
        pg,
        20.25,
        false,
        none,
        false,
        false);
    row("Label13", label, {6240, 4560, 495, 495}, u"左"_s, pg, 20.25, false, none, false, false);
    row("HScroll3", "QScrollBar", {6720, 4080, 855, 375}, none, none, 0, false, none, false, false);
    row("Label12", label, {6720, 4440, 855, 615}, u"15"_s, pg, 24, false, none, true, true);
    row("Label10",
        label,
        {7680, 4560, 495, 495},
        u"\u339C"_s,
        pg,
        20.25,
        false,
        none,
        false,
        false);

    row("Label17",
        label,
        {8520, 1800, 1455, 495},
        u"間\u3000隔"_s,
        pg,
        18,
        false,
        none,
        true,
        true);
    row("Label18", label, {8280, 3120, 495, 495}, u"左右"_s, pg, 11.25, true, none, false, false);
    row("HScroll5", "QScrollBar", {8760, 2640, 855, 375}, none, none, 0, false, none, false, false);
    row("Label19", label, {8760, 3000, 855, 615}, u"3"_s, pg, 24, false, none, true, true);
    row("Label22", label, {9720, 3120, 495, 495}, u"文字"_s, pg, 11.25, true, none, false, false);
    row("Label20", label, {8280, 4560, 495, 495}, u"上下"_s, pg, 11.25, true, none, false, false);
    row("HScroll6", "QScrollBar", {8760, 4080, 855, 375}, none, none, 0, false, none, false, false);
    row("Label21", label, {8760, 4440, 855, 615}, u"1"_s, pg, 24, false, none, true, true);
    row("Label23", label, {9720, 4560, 495, 495}, u"文字"_s, pg, 11.25, true, none, false, false);

    row("Command1",
        button,
        {10440, 3000, 1335, 495},
        u"フォント"_s,
        none,
        0,
        false,
        u"#c0ffc0"_s,
        false,
        false);
    row("Label9", label, {10440, 3840, 615, 495}, u"16"_s, pg, 15.75, true, none, true, true);
    row("Label24",
        label,
        {11160, 3960, 735, 255},
        u"ポイント"_s,
        pg,
        9.75,
        true,
        none,
        false,
        false);
    row("Label8", label, {10440, 4560, 1335, 495}, g, g, 9.75, true, none, true, false);

    row("Frame1", frame, {5160, 5280, 1095, 1815}, u"学年"_s, none, 0, false, none, false, false);
    row("Frame2",
        frame,
        {6480, 5280, 1695, 2655},
        u"用紙サイズ"_s,
        none,
        0,
        false,
        none,
        false,
        false);
    row("Frame3", frame, {8400, 5280, 1575, 1815}, u"答え"_s, none, 0, false, none, false, false);
    row("Frame4",
        frame,
        {10200, 5280, 1455, 1815},
        u"問題番号"_s,
        none,
        0,
        false,
        none,
        false,
        false);

    row("Command12",
        button,
        {8400, 7200, 855, 375},
        u"答えの色"_s,
        none,
        0,
        false,
        u"#ffffc0"_s,
        false,
        false);
    row("Label25", label, {9240, 7200, 735, 375}, none, none, 0, false, none, true, false);
}

void tst_MainWindow::controls()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, type);
    QFETCH(QRect, twips);
    QFETCH(QString, caption);
    QFETCH(QString, family);
    QFETCH(double, size);
    QFETCH(bool, bold);
    QFETCH(QString, colour);
    QFETCH(bool, bordered);
    QFETCH(bool, centred);

    const QList<QWidget *> found = m_form->findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    QWidget *control = found.first();
    QCOMPARE(QByteArray(control->metaObject()->className()), type);
    QCOMPARE(control->parentWidget(), m_form->controlArea());
    // 15 twips to the pixel at 96 dpi.
    const QRect pixels(qRound(twips.x() / 15.0),
                       qRound(twips.y() / 15.0),
                       qRound(twips.width() / 15.0),
                       qRound(twips.height() / 15.0));
    QCOMPARE(control->geometry(), pixels);

    if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), caption);
    else if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), caption);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        QCOMPARE(edit->text(), caption);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        QCOMPARE(box->title(), caption);

    const QFont font = control->font();
    QCOMPARE(font.family(), family.isEmpty() ? u"ＭＳ Ｐゴシック"_s : family);
    QCOMPARE(font.pointSizeF(), family.isEmpty() ? 9.0 : size);
    QCOMPARE(font.bold(), bold);

    if (qobject_cast<QPushButton *>(control)) {
        const QColor shown = control->palette().color(QPalette::Button);
        if (colour.isEmpty())
            QCOMPARE(shown, m_form->palette().color(QPalette::Button));
        else
            QCOMPARE(shown.name(), colour);
    }
    if (auto *label = qobject_cast<QLabel *>(control)) {
        QCOMPARE(label->frameShape() != QFrame::NoFrame, bordered);
        QCOMPARE(bool(label->alignment() & Qt::AlignHCenter), centred);
    }
}

void tst_MainWindow::optionButtons_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips"); // inside the frame
    QTest::addColumn<bool>("checked");

    const auto row = [](const char *group,
                        int index,
                        const char *frame,
                        const QString &caption,
                        QRect box,
                        bool checked) {
        QTest::addRow("%s %d", group, index)
                << QString::fromLatin1(group) << index << QString::fromLatin1(frame) << caption
                << box << checked;
    };
    row("Option1", 0, "Frame1", u"1年"_s, {240, 360, 735, 255}, false);
    row("Option1", 1, "Frame1", u"2年"_s, {240, 840, 735, 255}, false);
    row("Option1", 2, "Frame1", u"3年"_s, {240, 1320, 735, 255}, true);
    const QStringList papers{u"Ｂ\u30005\u3000\u3000縦"_s,
                             u"Ｂ\u30005\u3000\u3000横"_s,
                             u"Ｂ\u30006\u3000\u3000縦"_s,
                             u"Ｂ\u30006\u3000\u3000横"_s,
                             u"Ａ\u30004\u3000\u3000縦"_s,
                             u"Ａ\u30004\u3000\u3000横"_s};
    for (int i = 0; i < 6; ++i)
        row("Option2", i, "Frame2", papers[i], {240, 360 + 360 * i, 1095, 255}, i == 0);
    row("Option3", 0, "Frame3", u"なし"_s, {240, 360, 1215, 375}, true);
    row("Option3", 1, "Frame3", u"あり"_s, {240, 840, 1215, 375}, false);
    row("Option3", 2, "Frame3", u"下につける"_s, {240, 1320, 1215, 375}, false);
    row("Option4", 0, "Frame4", u"なし"_s, {240, 480, 855, 375}, true);
    row("Option4",
        1,
        "Frame4",
        u"あり\u3000\u3000\u3000\u3000（⑳まで）"_s,
        {240, 1080, 1095, 615},
        false);
}

void tst_MainWindow::optionButtons()
{
    QFETCH(QString, group);
    QFETCH(int, index);
    QFETCH(QString, frame);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(bool, checked);

    OptionButton *button = option(m_form.get(), group, index);
    QVERIFY(button);
    QCOMPARE(button->objectName(), group);
    QCOMPARE(button->property("index").toInt(), index);
    QCOMPARE(button->parentWidget()->objectName(), frame);
    QCOMPARE(button->text(), caption);
    QCOMPARE(button->geometry(),
             QRect(qRound(twips.x() / 15.0),
                   qRound(twips.y() / 15.0),
                   qRound(twips.width() / 15.0),
                   qRound(twips.height() / 15.0)));
    QCOMPARE(button->isChecked(), checked);
}

void tst_MainWindow::scrollBarRanges()
{
    struct Range
    {
        const char *bar;
        int minimum, maximum, value;
    };
    const Range ranges[] = {{"HScroll1", 1, 15, 2},
                            {"HScroll2", 1, 100, 10},
                            {"HScroll3", 1, 120, 15},
                            {"HScroll4", 1, 50, 15},
                            {"HScroll5", 1, 20, 3},
                            {"HScroll6", 0, 15, 1}};
    for (const Range &range : ranges) {
        auto *bar = child<QScrollBar>(m_form.get(), QLatin1String(range.bar));
        QVERIFY2(bar, range.bar);
        QCOMPARE(bar->orientation(), Qt::Horizontal);
        QCOMPARE(bar->minimum(), range.minimum);
        QCOMPARE(bar->maximum(), range.maximum);
        QCOMPARE(bar->value(), range.value);
        QCOMPARE(bar->singleStep(), 1);
    }
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
