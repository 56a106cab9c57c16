// The main window as it opens: its controls, their places, captions, fonts and colours,
// and the start state that agrees with the default settings.
#include "app/formprobe.h"
#include "app/mainwindow.h"
#include "app/mainwindowfixture.h"
#include "app/sheetprinter.h"
#include "core/kindcatalogue.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QGroupBox>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <tuple>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

// Each test function and data row starts from a newly opened form, so the tests see the start
// state whatever ran before them. They only read the form; the expected values are written out
// here or kept in mainwindow_controls.txt.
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
    void controls();
    void optionButtons_data();
    void optionButtons();
    void scrollBarRanges();
};

void tst_MainWindow::initTestCase()
{
    // The font checks below are not affected by the substitutes: QFont::family() returns the name
    // that was asked for, not the font found for it.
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
    // The places below count on 96 dpi: 1440 twips to the inch / 96 = 15 twips to the pixel. At
    // another resolution they would fail without saying why.
    QCOMPARE(m_form->logicalDpiX(), 96);
    QCOMPARE(m_form->objectName(), u"Form1"_s);
    QCOMPARE(m_form->windowTitle(), u"ヌカポル"_s);
    // 11880 × 8175 twips at 15 twips to the pixel below the menu bar, placed at 60, 345
    // twips; the window is taller by the bar alone.
    QWidget *area = m_form->controlArea();
    QMenuBar *bar = m_form->menuBar();
    // A native menu bar would lie outside the window and take no height from it, which would upset
    // the sums below.
    QVERIFY(bar && bar->isVisible() && !bar->isNativeMenuBar());
    QVERIFY(bar->height() > 0);
    QCOMPARE(bar->geometry(), QRect(0, 0, 792, bar->height()));
    // 11880 / 15 = 792 and 8175 / 15 = 545. The bar's height depends on the font and style, so it
    // is read from the bar and not written as a number.
    QCOMPARE(area->geometry(), QRect(0, bar->height(), 792, 545));
    QCOMPARE(m_form->size(), QSize(792, 545 + bar->height()));
    // Equal minimum and maximum sizes mean that the user cannot resize the window.
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    // 60 / 15 = 4 and 345 / 15 = 23.
    QCOMPARE(m_form->pos(), QPoint(4, 23));
    // Every control lives in the area: the window itself holds the bar and the area alone.
    const QList<QWidget *> direct = m_form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // Compared as sets, since the order of the children does not matter here.
    QCOMPARE(QSet<QWidget *>(direct.begin(), direct.end()), (QSet<QWidget *>{bar, area}));
    QVERIFY(!(m_form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(m_form->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(m_form->font().family(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(m_form->font().pointSizeF(), 9.0);
    // The inner size holds every control down to the bottom row of buttons. Across,
    // "ポイント" (Label24) reaches one pixel past the right edge, as it is laid out.
    for (QWidget *control : area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        const QRect r = control->geometry();
        // QRect's bottom() and right() name the last pixel inside, top + height - 1 and left +
        // width - 1. So "<" keeps a control fully inside, while "<=" lets it reach one pixel over:
        // in a width of 792 the last column is 791, and a right() of 792 still passes.
        QVERIFY2(r.top() >= 0 && r.left() >= 0 && r.bottom() < area->height()
                         && r.right() <= area->width(),
                 qPrintable(control->objectName()));
    }
}

void tst_MainWindow::startUpState_data()
{
    // The name decides how startUpState() reads the control: an Option group gives the caption of
    // its checked button, a scroll bar its value in digits, anything else its text.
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
    // Each bar expects the number its label shows: HScroll1 and Label3 both 2, HScroll3 and
    // Label12 both 15. A bar and label that start out of step fail in one of the two rows.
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
    // The M and S are full-width letters, escaped so that they are not taken for the ASCII ones in
    // "MS UI Gothic".
    QTest::newRow("font name") << u"Label8"_s << u"\uFF2D\uFF33 ゴシック"_s;
    // The swatch has no text; its colour is checked in startUpSettings().
    QTest::newRow("swatch") << u"Label25"_s << u""_s;
}

void tst_MainWindow::startUpState()
{
    QFETCH(QString, control);
    QFETCH(QString, expected);

    QString observed;
    // Tested first, because the buttons of a group share one object name and a plain lookup could
    // not tell which of them is checked.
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
    // Compares the form with the defaults as a whole. The checks that follow pin single values, so
    // a change to the defaults themselves shows up too.
    QCOMPARE(m_form->settings(), defaults);
    QCOMPARE(m_form->settings().KindIndex, -1);
    QCOMPARE(m_form->settings().AnswerColor, 0u);
    // The swatch must show the colour held in the settings: AnswerColor 0 is black.
    QCOMPARE(child<QLabel>(m_form.get(), u"Label25"_s)->palette().color(QPalette::Window),
             QColor(Qt::black));
    QVERIFY(!m_form->problemSet().isGenerated());
    const SheetTexts texts = m_form->sheetTexts();
    // Compared field by field with a default-constructed SheetTexts, so that a failure tells which
    // text differs.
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
    // The labels for year 3, the year checked at the start, in the same order.
    QCOMPARE(rows, KindLabels(3));
    QCOMPARE(list->selectedItems().size(), 0);
    // Checked apart from the selection: a Qt list can have a current row with nothing selected.
    // The -1 matches the KindIndex of the start settings.
    QCOMPARE(list->currentRow(), -1);
    QCOMPARE(list->selectionMode(), QAbstractItemView::SingleSelection);
    // The row number serves as the kind's index, so a sorted list would pair rows with the wrong
    // kinds.
    QVERIFY(!list->isSortingEnabled());
    QCOMPARE(list->font().family(), u"MS UI Gothic"_s);
    // 11.25 points are 15 pixels at 96 dpi: 11.25 * 96 / 72.
    QCOMPARE(list->font().pointSizeF(), 11.25);
}

namespace {
// Gives x, y, width and height: a QRect(16, 24, 49, 17) becomes "240,360,735,255". Going from
// pixels to twips is exact, so no rounding enters the golden file.
QString twips(const QRect &pixels)
{
    // 15 twips to the pixel at 96 dpi.
    return u"%1,%2,%3,%4"_s.arg(pixels.x() * 15)
            .arg(pixels.y() * 15)
            .arg(pixels.width() * 15)
            .arg(pixels.height() * 15);
}

// The quotes show spaces at the ends of a caption and tell an empty one, "", from a control that
// has none, "-".
QString caption(const QWidget *control)
{
    QString text;
    if (auto *button = qobject_cast<const QAbstractButton *>(control))
        text = button->text();
    else if (auto *label = qobject_cast<const QLabel *>(control))
        text = label->text();
    else if (auto *edit = qobject_cast<const QLineEdit *>(control))
        text = edit->text();
    else if (auto *box = qobject_cast<const QGroupBox *>(control))
        text = box->title();
    else
        return u"-"_s;
    return u'"' + text + u'"';
}

// Family, size and, only when set, " bold", as in "MS UI Gothic 11.25".
QString font(const QWidget *control)
{
    const QFont font = control->font();
    return font.family() + u' ' + QString::number(font.pointSizeF())
           + (font.bold() ? u" bold"_s : QString());
}

// A button's own colour, and the colour a label fills itself with; "-" for the system's.
QString colour(const QWidget *control, const QWidget *form)
{
    if (qobject_cast<const QPushButton *>(control)) {
        const QColor shown = control->palette().color(QPalette::Button);
        // A button that has not been given a colour inherits the one of the form, so an equal
        // colour is written as "-". This keeps the system's palette out of the golden file.
        return shown == form->palette().color(QPalette::Button) ? u"-"_s : shown.name();
    }
    // Without autoFillBackground the Window colour of the palette is not painted, so it is not
    // reported.
    if (control->autoFillBackground())
        return control->palette().color(QPalette::Window).name();
    return u"-"_s;
}

QString frame(const QWidget *control)
{
    auto *label = qobject_cast<const QLabel *>(control);
    if (!label)
        return u"-"_s;
    // "left" stands for any alignment without AlignHCenter. The frame counts as a border whatever
    // its shape, as long as it has one.
    return (label->frameShape() != QFrame::NoFrame ? u"bordered"_s : u"plain"_s)
           + (label->alignment() & Qt::AlignHCenter ? u" centred"_s : u" left"_s);
}

// One line per control of the area below the menu bar, top to bottom and left to right;
// places are relative to that area.
QStringList controlLines(const QWidget *area)
{
    // Direct children only: the option buttons inside the frames are not listed here and have
    // their own test, optionButtons().
    QList<QWidget *> controls = area->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    // The object name settles ties between controls at the same place, so the order of the lines
    // does not depend on the order in which the controls were created.
    std::sort(controls.begin(), controls.end(), [](const QWidget *a, const QWidget *b) {
        const QRect ra = a->geometry();
        const QRect rb = b->geometry();
        return std::tuple(ra.y(), ra.x(), a->objectName())
               < std::tuple(rb.y(), rb.x(), b->objectName());
    });
    QStringList lines;
    for (const QWidget *control : controls) {
        // The name must stay the first field, because controls() cuts it off again at the first "
        // | ".
        lines.append(QStringList{control->objectName(),
                                 QString::fromLatin1(control->metaObject()->className()),
                                 twips(control->geometry()),
                                 caption(control),
                                 font(control),
                                 colour(control, area),
                                 frame(control)}
                             .join(u" | "_s));
    }
    return lines;
}

// Returns the file's lines without the empty ones and those starting with "#", which may therefore
// be used for notes. A file that cannot be opened, or an empty path, gives an empty list.
QStringList goldenLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines.append(line);
    }
    return lines;
}
} // namespace

// Every control of the window against mainwindow_controls.txt. When they differ, the window's
// lines are written to mainwindow_controls.actual.txt in the working directory, to compare
// with the file, and to copy over it when the change is meant.
void tst_MainWindow::controls()
{
    const QStringList shown = controlLines(m_form->controlArea());
    QStringList names;
    for (const QString &line : shown)
        names.append(line.section(u" | "_s, 0, 0));
    // A name used twice makes this list shorter than the list of lines, and the sizes below then
    // differ.
    names.removeDuplicates();
    QCOMPARE(names.size(), shown.size()); // every object name once

    // QFINDTESTDATA gives an empty string when the file is not found; this is reported only after
    // the window's lines have been written.
    const QString path = QFINDTESTDATA("mainwindow_controls.txt");
    const QStringList golden = goldenLines(path);
    // Comes before the checks on the golden file because a failed check leaves the function at
    // once. So the lines are written even when there is no golden file yet.
    if (shown != golden) {
        QFile actual(u"mainwindow_controls.actual.txt"_s);
        // UTF-8 with one control to the line, the form goldenLines() reads, so the file can be
        // used as it is.
        if (actual.open(QIODevice::WriteOnly | QIODevice::Text))
            actual.write((shown.join(u'\n') + u'\n').toUtf8());
    }
    QVERIFY2(!path.isEmpty(), "mainwindow_controls.txt is missing");
    // Goes as far as the shorter list, so that a failure shows the first differing line instead of
    // two sizes.
    for (int i = 0; i < std::min(shown.size(), golden.size()); ++i)
        QCOMPARE(shown[i], golden[i]);
    // Catches missing or surplus lines at the end: with 4 shown and 3 golden lines that all match,
    // only this check fails.
    QCOMPARE(shown.size(), golden.size());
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
        // addRow() builds the tag in the manner of printf, as "Option1 0".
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
    // The six papers stand 360 twips apart, from 360 for the first to 360 + 360 * 5 = 2160 for the
    // last. Only the first is checked, as in the "paper" row of startUpState_data().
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

    // The buttons of a group share one object name; the "index" property tells them apart, and the
    // checks below confirm both.
    OptionButton *button = option(m_form.get(), group, index);
    QVERIFY(button);
    QCOMPARE(button->objectName(), group);
    QCOMPARE(button->property("index").toInt(), index);
    QCOMPARE(button->parentWidget()->objectName(), frame);
    QCOMPARE(button->text(), caption);
    // Relative to the frame the button stands in. The twips in the rows are multiples of 15, so
    // the division comes out even: 240, 360, 735, 255 becomes 16, 24, 49, 17.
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
        // A plain C string, so that it can also serve as the message of QVERIFY2.
        const char *bar;
        int minimum, maximum, value;
    };
    // Minimum, maximum and start value. HScroll6, the line gap, is the one bar that goes down to
    // 0; the others stop at 1.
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
        // One click on an arrow changes the value by 1, so every whole number in the range can be
        // reached.
        QCOMPARE(bar->singleStep(), 1);
    }
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"
