// How the main window's controls take the mouse and the keyboard, and how they look: the
// scroll bars' thumb and track, the order of Tab, the coloured buttons' faces.
#include "app/formprobe.h"
#include "app/mainwindowcontrols.h"
#include "app/mainwindowfixture.h"
#include "app/widgets/stepscrollbar.h"
#include "core/settingcontrols.h"
#include "sheet/fonttable.h"

#include <QImage>
#include <QStyleOptionSlider>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

// Drives the main window with synthetic mouse and key events, then judges the outcome by scroll
// values, number labels, settings, focus and rendered pixels. Each run of a test, one per data
// row, gets a window opened by init and closed by cleanup, so no row depends on what another left
// behind. The slots ending in _data fill the table that the slot of the same name reads with
// QFETCH. The scroll bar tests ask part for the thumb and the groove first and aim from those
// rectangles, while the focus tests activate the window and compare the names that focusName
// returns.
class tst_FormControls : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void thumbIsSmallAndSquare_data();
    void thumbIsSmallAndSquare();
    void thumbDrag_data();
    void thumbDrag();
    void longDragReachesTheEnd_data();
    void longDragReachesTheEnd();
    void trackClick_data();
    void trackClick();
    void tabOrder();
    void tabLandsOnCheckedYear_data();
    void tabLandsOnCheckedYear();
    void colouredFaces_data();
    void colouredFaces();

private:
    // Looked up by object name in the current form; init opens a form for each run, so the pointer
    // must not be kept from one run to the next.
    QScrollBar *bar(const QString &name) const { return child<QScrollBar>(m_form.get(), name); }
};

namespace {
// Asks the bar's own style where a part lies, so that the tests aim at what is drawn and not at
// fixed pixels. The rectangle is in the bar's coordinates, as the QTest mouse functions expect. It
// describes the bar at the moment of the call: once the value changes, the thumb has to be asked
// for again.
QRect part(QScrollBar *bar, QStyle::SubControl which)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, which, bar);
}

// What Tab has reached: the control's name, and an option button's place in its group.
QString focusName(const QWidget *form)
{
    const QWidget *focus = form->focusWidget();
    if (!focus)
        return u"<none>"_s;
    // The buttons of a group share one object name, so the index tells them apart: the third
    // button of Option1 gives "Option1#2".
    if (auto *option = dynamic_cast<const OptionButton *>(focus))
        return focus->objectName() + u'#' + QString::number(option->index());
    return focus->objectName();
}

// The contrast of two colours as the web's accessibility guidelines reckon it.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        // Turns a gamma-encoded channel of 0 to 1 into linear light before the weights apply; 0.5
        // becomes about 0.21. The three weights sum to 1, so black gives 0 and white gives 1.
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
               + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments does not matter. The result
    // runs from 1 for equal colours to 1.05 / 0.05 = 21 for black on white.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}
} // namespace

void tst_FormControls::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_FormControls::init()
{
    // Should this fail, Qt Test skips the test function for that row, so the tests use m_form
    // without checking it.
    QVERIFY(openForm());
}

void tst_FormControls::cleanup()
{
    closeForm();
}

void tst_FormControls::thumbIsSmallAndSquare_data()
{
    QTest::addColumn<QString>("name");
    // The rows come from the table of bars, so a bar added there is tested without a change here.
    for (const BarNames &names : ScrollBarNames())
        QTest::newRow(names.Bar) << QString::fromLatin1(names.Bar);
}

void tst_FormControls::thumbIsSmallAndSquare()
{
    QFETCH(QString, name);
    QScrollBar *scroll = bar(name);
    const QRect groove = part(scroll, QStyle::SC_ScrollBarGroove);
    // The two ends are where a wrongly placed thumb would stick out of the groove. The middle is
    // an integer division: a range of 1 to 100 is measured at 1, 50 and 100.
    for (int value :
         {scroll->minimum(), (scroll->minimum() + scroll->maximum()) / 2, scroll->maximum()}) {
        scroll->setValue(value);
        const QRect thumb = part(scroll, QStyle::SC_ScrollBarSlider);
        QCOMPARE(thumb.width(), thumb.height());
        QVERIFY2(thumb.width() <= scroll->height(), qPrintable(QString::number(thumb.width())));
        QVERIFY(groove.contains(thumb));
        // Room to click beside it: at least as much track as thumb.
        QVERIFY2(groove.width() - thumb.width() >= thumb.width(),
                 qPrintable(
                         u"%1 px thumb in a %2 px track"_s.arg(thumb.width()).arg(groove.width())));
    }
}

void tst_FormControls::thumbDrag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    // The start must leave at least two steps in the direction of the drag, or the lower bound
    // checked in thumbDrag cannot be met.
    QTest::addColumn<int>("thumbs"); // how many thumb widths, and which way

    // clang-format off
    QTest::newRow("縦に from 1, right") << u"HScroll2"_s << 1 << 1;
    QTest::newRow("縦に from 60, left") << u"HScroll2"_s << 60 << -1;
    QTest::newRow("上 from 1, right") << u"HScroll4"_s << 1 << 1;
    QTest::newRow("左 from 120, left") << u"HScroll3"_s << 120 << -1;
    QTest::newRow("横に from 2, right") << u"HScroll1"_s << 2 << 1;
    QTest::newRow("上下 from 15, left") << u"HScroll6"_s << 15 << -1;
    QTest::newRow("左右 from 3, right") << u"HScroll5"_s << 3 << 1;
    // clang-format on
}

void tst_FormControls::thumbDrag()
{
    QFETCH(QString, name);
    QFETCH(int, start);
    QFETCH(int, thumbs);

    QScrollBar *scroll = bar(name);
    scroll->setValue(start);
    const QRect thumb = part(scroll, QStyle::SC_ScrollBarSlider);
    const QPoint from = thumb.center();
    const QPoint to = from + QPoint(thumbs * thumb.width(), 0);

    QTest::mousePress(scroll, Qt::LeftButton, {}, from);
    // Proves that the press took hold of the thumb; a press on the track would change the value
    // too, but by another path.
    QVERIFY(scroll->isSliderDown());
    // The distance is thumbs times the thumb's width, so stepping by thumbs lands exactly on
    // to.x() in either direction and the != test ends the loop.
    for (int x = from.x(); x != to.x(); x += thumbs)
        QTest::mouseMove(scroll, QPoint(x + thumbs, from.y()));
    // Signed, as is thumbs, so their product is positive when the value followed the pointer: from
    // 60 to 56 with thumbs at -1 gives -4 * -1 = 4. A bar running the wrong way gives a negative
    // product and fails.
    const int moved = scroll->value() - start;
    // A few steps the way the pointer went, not tens.
    QVERIFY2(moved * thumbs >= 2 && moved * thumbs <= 9, qPrintable(QString::number(moved)));
    // The number label and the setting follow while dragging.
    const ScrollSetting *setting = nullptr;
    const char *numberLabel = nullptr;
    // The two tables are read in parallel: entry i of ScrollSettings must belong to the bar in
    // entry i of ScrollBarNames. A change of order in one needs the same change in the other.
    for (int i = 0; i < int(ScrollSettings().size()); ++i) {
        if (name == QLatin1String(ScrollBarNames()[i].Bar)) {
            setting = &ScrollSettings()[i];
            numberLabel = ScrollBarNames()[i].NumberLabel;
        }
    }
    // Stays null when no entry carries the bar's name; the check returns before the pointer is
    // used below.
    QVERIFY(setting);
    QCOMPARE(text(m_form.get(), numberLabel), QString::number(start + moved));
    // Field is a pointer to member, and -> binds tighter than .*, so this reads
    // settings().*(setting->Field).
    QCOMPARE(m_form->settings().*setting->Field, start + moved);

    // Back to where the drag began: back to the value it began at.
    QTest::mouseMove(scroll, from);
    QCOMPARE(scroll->value(), start);
    // One jump this time, where the first pass went pixel by pixel. The value after the release
    // must still equal start + moved, so it may depend on where the pointer is but not on how many
    // moves took it there.
    QTest::mouseMove(scroll, to);
    QTest::mouseRelease(scroll, Qt::LeftButton, {}, to);
    QVERIFY(!scroll->isSliderDown());
    QCOMPARE(scroll->value(), start + moved);
}

void tst_FormControls::longDragReachesTheEnd_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("right");

    // The end named in a row's title is for the reader; the test compares with the bar's own
    // maximum or minimum.
    QTest::newRow("縦に to 100") << u"HScroll2"_s << true;
    QTest::newRow("上 to 120") << u"HScroll4"_s << true;
    QTest::newRow("上下 to 0") << u"HScroll6"_s << false;
}

void tst_FormControls::longDragReachesTheEnd()
{
    // Far past the bar's end: the value stops at the end of the range.
    QFETCH(QString, name);
    QFETCH(bool, right);
    QScrollBar *scroll = bar(name);
    const QPoint from = part(scroll, QStyle::SC_ScrollBarSlider).center();
    const int way = right ? 1 : -1;
    QTest::mousePress(scroll, Qt::LeftButton, {}, from);
    // 200 moves of 5 pixels come to 1000, the same point at which the button is then released.
    for (int i = 1; i <= 200; ++i)
        QTest::mouseMove(scroll, from + QPoint(way * 5 * i, 0));
    QTest::mouseRelease(scroll, Qt::LeftButton, {}, from + QPoint(way * 1000, 0));
    QCOMPARE(scroll->value(), right ? scroll->maximum() : scroll->minimum());
}

void tst_FormControls::trackClick_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("right"); // of the thumb, else left of it
    // One more or one less than start in every row: a click on the track moves a single step,
    // however far from the thumb it falls.
    QTest::addColumn<int>("expected");

    // clang-format off
    QTest::newRow("縦に at 1, right") << u"HScroll2"_s << 1 << true << 2;
    QTest::newRow("縦に at 50, left") << u"HScroll2"_s << 50 << false << 49;
    QTest::newRow("縦に at 50, right") << u"HScroll2"_s << 50 << true << 51;
    QTest::newRow("縦に at 100, left") << u"HScroll2"_s << 100 << false << 99;
    QTest::newRow("上 at 15, right") << u"HScroll4"_s << 15 << true << 16;
    QTest::newRow("上下 at 0, right") << u"HScroll6"_s << 0 << true << 1;
    QTest::newRow("上下 at 15, left") << u"HScroll6"_s << 15 << false << 14;
    QTest::newRow("横に at 8, left") << u"HScroll1"_s << 8 << false << 7;
    // clang-format on
}

void tst_FormControls::trackClick()
{
    QFETCH(QString, name);
    QFETCH(int, start);
    QFETCH(bool, right);
    QFETCH(int, expected);

    QScrollBar *scroll = bar(name);
    scroll->setValue(start);
    const QRect thumb = part(scroll, QStyle::SC_ScrollBarSlider);
    const QRect groove = part(scroll, QStyle::SC_ScrollBarGroove);
    // QRect takes both corners as inside, hence the 1 pixel that keeps the strip off the thumb.
    // With a groove from 20 to 119 and a thumb from 60 to 75, the right strip is 76 to 119 and the
    // left one 20 to 59.
    const QRect strip = right ? QRect(QPoint(thumb.right() + 1, groove.top()), groove.bottomRight())
                              : QRect(groove.topLeft(), QPoint(thumb.left() - 1, groove.bottom()));
    // A strip one can aim at, not a sliver.
    QVERIFY2(strip.width() >= 4, qPrintable(QString::number(strip.width())));
    QTest::mouseClick(scroll, Qt::LeftButton, {}, strip.center());
    QCOMPARE(scroll->value(), expected);
    // Where the thumb is drawn, a click takes it and changes nothing.
    const QPoint onThumb = part(scroll, QStyle::SC_ScrollBarSlider).center() + QPoint(0, 1);
    // Only the column comes from the thumb; the row is just under the groove's top edge, so the
    // thumb must answer there as well as at its centre.
    QTest::mouseClick(scroll, Qt::LeftButton, {}, QPoint(onThumb.x(), groove.top() + 1));
    QCOMPARE(scroll->value(), expected);
}

void tst_FormControls::tabOrder()
{
    // A group of option buttons is one stop, reached at a single button. The first entry is
    // repeated at the end to show that the order closes into a ring: 26 entries, 25 presses of
    // Tab.
    const QStringList expected{
            u"Option1#2"_s, u"List1"_s,     u"Command2"_s,  u"Command7"_s, u"Command3"_s,
            u"Command4"_s,  u"Text1"_s,     u"Command6"_s,  u"Text3"_s,    u"Command5"_s,
            u"Text2"_s,     u"Command9"_s,  u"HScroll1"_s,  u"HScroll2"_s, u"HScroll4"_s,
            u"HScroll3"_s,  u"HScroll5"_s,  u"HScroll6"_s,  u"Command1"_s, u"Option2#0"_s,
            u"Option3#0"_s, u"Option4#0"_s, u"Command12"_s, u"Command8"_s, u"Command10"_s,
            u"Option1#2"_s,
    };
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The window opens on the first of them.
    QCOMPARE(focusName(m_form.get()), expected.first());
    QStringList reached{focusName(m_form.get())};
    for (int i = 1; i < expected.size(); ++i) {
        // The focus widget is read afresh for each key, since the previous key has moved it.
        QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
        reached.append(focusName(m_form.get()));
    }
    QCOMPARE(reached, expected);

    // Shift+Tab goes back the same way.
    QStringList back{focusName(m_form.get())};
    // Starts from where the forward walk ended, the repeated first stop. Each name is put in
    // front, so a walk back over the same stops builds the list in forward order.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(m_form->focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        back.prepend(focusName(m_form.get()));
    }
    QCOMPARE(back, expected);
}

void tst_FormControls::tabLandsOnCheckedYear_data()
{
    QTest::addColumn<int>("year");
    // The neighbours of the year buttons in the tab order: Command10 comes just before them and
    // List1 just after.
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");

    // clang-format off
    QTest::newRow("1年, Tab from ヘルプ") << 0 << u"Command10"_s << false;
    QTest::newRow("2年, Tab from ヘルプ") << 1 << u"Command10"_s << false;
    QTest::newRow("3年, Tab from ヘルプ") << 2 << u"Command10"_s << false;
    QTest::newRow("1年, Shift+Tab from the list") << 0 << u"List1"_s << true;
    QTest::newRow("2年, Shift+Tab from the list") << 1 << u"List1"_s << true;
    // clang-format on
}

void tst_FormControls::tabLandsOnCheckedYear()
{
    QFETCH(int, year);
    QFETCH(QString, from);
    QFETCH(bool, backwards);

    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    // The year is chosen before the focus is moved away; the other way round, the click could
    // leave the focus on the year buttons and the key would start from the wrong place.
    click(option(m_form.get(), u"Option1"_s, year));
    child(m_form.get(), from)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(m_form->focusWidget(),
                    backwards ? Qt::Key_Backtab : Qt::Key_Tab,
                    backwards ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(focusName(m_form.get()), u"Option1#%1"_s.arg(year));

    // The arrow keys then choose the year, and Tab goes on to the list.
    if (year < 2) {
        QTest::keyClick(m_form->focusWidget(), Qt::Key_Down);
        QCOMPARE(focusName(m_form.get()), u"Option1#%1"_s.arg(year + 1));
        // Grade counts from 1 and the button index from 0: from index 0, Down reaches index 1,
        // which is grade 2.
        QCOMPARE(m_form->settings().Grade, year + 2);
    }
    QTest::keyClick(m_form->focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(m_form.get()), u"List1"_s);
}

void tst_FormControls::colouredFaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("colour");

    // clang-format off
    QTest::newRow("印刷") << u"Command3"_s << QColor(0x80, 0xFF, 0x80);
    QTest::newRow("終了") << u"Command9"_s << QColor(0xE0, 0xE0, 0xE0);
    QTest::newRow("印刷イメージ") << u"Command7"_s << QColor(0xFF, 0xC0, 0x80);
    QTest::newRow("問題作成") << u"Command2"_s << QColor(0x80, 0xFF, 0xFF);
    QTest::newRow("プリンターの設定") << u"Command8"_s << QColor(0xFF, 0xC0, 0xFF);
    QTest::newRow("ヘルプ") << u"Command10"_s << QColor(0xFF, 0xE0, 0xC0);
    QTest::newRow("フォント") << u"Command1"_s << QColor(0xC0, 0xFF, 0xC0);
    QTest::newRow("答えの色") << u"Command12"_s << QColor(0xFF, 0xFF, 0xC0);
    // clang-format on
}

void tst_FormControls::colouredFaces()
{
    QFETCH(QString, name);
    QFETCH(QColor, colour);

    QWidget *button = child(m_form.get(), name);
    const QImage shot = button->grab().toImage();
    int face = 0;
    // Starts at white so that any darker pixel replaces it. Smoothed edges of the letters are
    // blends with the face, so the darkest pixel comes nearest to the caption's own colour.
    QColor darkest = Qt::white;
    // Two pixels are left out on each side, so that the button's border counts neither as face nor
    // as caption.
    for (int y = 2; y < shot.height() - 2; ++y) {
        for (int x = 2; x < shot.width() - 2; ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            // An exact match: a shaded or tinted face would not be counted.
            if (pixel.rgb() == colour.rgb())
                ++face;
            if (qGray(pixel.rgb()) < qGray(darkest.rgb()))
                darkest = pixel;
        }
    }
    // The number of pixels the loops visit: a 100 by 30 image gives 96 * 26 = 2496, of which at
    // least 1248 must have the exact colour.
    const int inner = (shot.width() - 4) * (shot.height() - 4);
    // The colour itself fills the face, around the caption.
    QVERIFY2(face >= inner / 2, qPrintable(u"%1 of %2 pixels"_s.arg(face).arg(inner)));
    // The caption stands out from it well enough to read.
    QVERIFY2(contrast(darkest, colour) >= 7,
             qPrintable(u"caption %1 on %2"_s.arg(darkest.name(), colour.name())));
}

// Supplies main with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(tst_FormControls)
#include "tst_formcontrols.moc"
