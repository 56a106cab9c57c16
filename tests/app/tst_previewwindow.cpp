/*
 * Shows previews over a plain widget that plays the main window and checks caption, size, drawn
 * ink and the way back. ShowPreview either reports an empty problem set and returns null, or hides
 * the widget and returns a visible window. Each test row starts from a new widget and default
 * settings made in init(), and cleanup() deletes that widget, so no window is carried into the
 * next row. Sizes and positions are worked out from the window's logical DPI, so the checks do not
 * depend on one screen resolution.
 */
#include "app/previewwindow.h"
#include "core/papertable.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"
#include "support/settingstext.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

// Form2 with a plain widget standing in for the main window.
class tst_PreviewWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void nothingGenerated();
    void windowPerPaper_data();
    void windowPerPaper();
    void drawsHalfSize();
    void backToMainWindow_data();
    void backToMainWindow();
    void newWindowEachTime();
    void expectedFrame_data();
    void expectedFrame();

private:
    QWidget *m_form1 = nullptr;
    WorksheetSettings m_settings;
    ProblemSet m_set;
    // No test assigns to this, so init() does not renew it as it does the settings and the set.
    SheetTexts m_texts;
    ScriptedDialogs m_dialogs;
};

namespace {
// Counts visible windows only: a closed preview stays among the top-level widgets until its
// deletion has run.
QList<PreviewWindow *> openPreviews()
{
    QList<PreviewWindow *> found;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *preview = qobject_cast<PreviewWindow *>(w); preview && preview->isVisible())
            found.append(preview);
    }
    return found;
}

// The dark pixels of a screenshot.
QRect ink(const QImage &image, const QRect &within)
{
    // Starts null; uniting a null rectangle with a pixel gives that pixel, so an area without dark
    // pixels returns an empty box. The area must lie inside the image, and its right and bottom
    // edges are included.
    QRect box;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

void tst_PreviewWindow::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_PreviewWindow::init()
{
    m_form1 = new QWidget;
    m_form1->setWindowTitle(QStringLiteral("Form1"));
    m_form1->show();
    // Tests that choose another paper change these settings, and init() runs before each data row
    // too.
    m_settings = WorksheetSettings();
    m_set = GenTest::runSeeded(1, 0, 3);
    m_dialogs.messages.clear();
}

void tst_PreviewWindow::cleanup()
{
    delete m_form1; // takes an open preview with it
    m_form1 = nullptr;
    // Carries out pending deleteLater() requests now, without an event loop, so that a closed
    // window is not still listed when the next test looks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void tst_PreviewWindow::nothingGenerated()
{
    const ProblemSet empty;
    QCOMPARE(ShowPreview(m_form1, m_settings, empty, m_texts, m_dialogs), nullptr);
    QCOMPARE(m_dialogs.messages, QStringList{QStringLiteral("問題作成をしてください。")});
    QCOMPARE(NothingGeneratedMessage(), QStringLiteral("問題作成をしてください。"));
    QVERIFY(m_form1->isVisible());
    QVERIFY(openPreviews().isEmpty());
}

void tst_PreviewWindow::windowPerPaper_data()
{
    // Index into PaperTable(), so the rows depend on the order of that table.
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("widthTwips");
    QTest::addColumn<double>("heightTwips");

    // Half the paper, 56.7 twips to the millimetre, the height with 9 mm more for the
    // caption bar; the caption has two U+3000 before the paper name.
    QTest::newRow("B5縦") << 0 << QStringLiteral("印刷イメージ\u3000\u3000B5縦") << 5159.7
                          << 7541.1;
    // The 9 mm are added before halving: this sheet is 257 by 182 mm, so the width is 257 / 2 *
    // 56.7 = 7285.95 and the height (182 + 9) / 2 * 56.7 = 5414.85.
    QTest::newRow("B5横") << 1 << QStringLiteral("印刷イメージ\u3000\u3000B5横") << 7285.95
                          << 5414.85;
    QTest::newRow("B6縦") << 2 << QStringLiteral("印刷イメージ\u3000\u3000B6縦") << 3628.8
                          << 5414.85;
    QTest::newRow("B6横") << 3 << QStringLiteral("印刷イメージ\u3000\u3000B6横") << 5159.7
                          << 3883.95;
    QTest::newRow("A4縦") << 4 << QStringLiteral("印刷イメージ\u3000\u3000A4縦") << 5953.5
                          << 8675.1;
    QTest::newRow("A4横") << 5 << QStringLiteral("印刷イメージ\u3000\u3000A4横") << 8419.95
                          << 6208.65;
}

void tst_PreviewWindow::windowPerPaper()
{
    QFETCH(int, paper);
    QFETCH(QString, caption);
    QFETCH(double, widthTwips);
    QFETCH(double, heightTwips);

    const PaperChoice &choice = PaperTable()[paper];
    // Name and measurements are set together: the caption shows the one, the window size follows
    // from the others.
    m_settings.PaperName = choice.PaperName;
    m_settings.PaperHeight = choice.PaperHeight;
    m_settings.PaperWidth = choice.PaperWidth;

    PreviewWindow *preview = ShowPreview(m_form1, m_settings, m_set, m_texts, m_dialogs);
    QVERIFY(preview);
    QVERIFY(m_dialogs.messages.isEmpty());
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QVERIFY(!m_form1->isVisible());
    QCOMPARE(openPreviews(), QList<PreviewWindow *>{preview});

    QCOMPARE(preview->windowTitle(), caption);
    // 1440 twips make an inch. At 96 dpi the A4縦 row gives 5953.5 * 96 / 1440 = 396.9, so 397
    // pixels, and a height of 578.
    const QSize expected(qRound(widthTwips * preview->logicalDpiX() / 1440),
                         qRound(heightTwips * preview->logicalDpiY() / 1440));
    // The size applies to the whole window with its frame, not to the drawing area inside.
    QCOMPARE(preview->frameGeometry().size(), expected);
    QCOMPARE(preview->frameGeometry().topLeft(), QPoint(0, 0));

    // Fixed size, a close box and no minimise or maximise button.
    QCOMPARE(preview->minimumSize(), preview->size());
    QCOMPARE(preview->maximumSize(), preview->size());
    const Qt::WindowFlags flags = preview->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Deleting the main widget takes the preview along, yet it must be a window of its own and not
    // be embedded in that widget.
    QVERIFY(preview->isWindow());
}

void tst_PreviewWindow::drawsHalfSize()
{
    // Default sheet: the title's top-left 7.5 mm from the drawing area's left and top, in
    // 10 points; the name line in the right half at 10.5 mm.
    PreviewWindow *preview = ShowPreview(m_form1, m_settings, m_set, m_texts, m_dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    const QImage shot = preview->grab().toImage();
    const qreal perMm = preview->logicalDpiX() / 25.4;
    const qreal title = 7.5 * perMm;
    const qreal tenPoints = 10.0 * preview->logicalDpiY() / 72;

    // Ends where the name line begins, so that only the title's ink can fall inside.
    const QRect leftHalf(0, 0, shot.width() / 2, qRound(10.5 * perMm));
    const QRect titleInk = ink(shot, leftHalf);
    QVERIFY(!titleInk.isEmpty());
    // Glyphs start a little to the right of the text position, hence the allowance. At 96 dpi the
    // title is at 28.35 pixels and ink may start at columns 28 to 32.
    QVERIFY2(titleInk.left() >= title - 1 && titleInk.left() < title + tenPoints / 3,
             qPrintable(QString::number(titleInk.left())));
    QVERIFY2(titleInk.top() >= title - 1 && titleInk.top() < title + tenPoints / 2,
             qPrintable(QString::number(titleInk.top())));

    // A little left of the middle: a shot 420 pixels wide gives 200.
    const int nameX = qRound(shot.width() / 2.1);
    // Begins two columns early, so that text placed too far left shows up and fails the check
    // below instead of being cut off.
    const QRect nameInk = ink(shot,
                              QRect(nameX - 2,
                                    qRound(10.5 * perMm) - 1,
                                    shot.width() - nameX + 2,
                                    qRound(tenPoints * 1.5)));
    QVERIFY(!nameInk.isEmpty());
    QVERIFY2(nameInk.left() >= nameX - 1 && nameInk.left() < nameX + tenPoints,
             qPrintable(QString::number(nameInk.left())));

    // Problems from 18.4 mm down; nothing drawn left of the margin.
    const QRect gridInk
            = ink(shot, QRect(0, qRound(18.4 * perMm), shot.width(), shot.height() / 2));
    QVERIFY(!gridInk.isEmpty());
    // The searched area starts at column 0, so ink in the margin would pull the left edge below
    // this limit.
    QVERIFY(gridInk.left() >= title - 1);
}

void tst_PreviewWindow::backToMainWindow_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::addColumn<QPoint>("where");

    QTest::newRow("click, top left") << true << QPoint(2, 2);
    QTest::newRow("click, on the sheet") << true << QPoint(100, 200);
    QTest::newRow("close box") << false << QPoint();
}

void tst_PreviewWindow::backToMainWindow()
{
    QFETCH(bool, byClick);
    QFETCH(QPoint, where);

    const WorksheetSettings before = m_settings;
    // QPointer turns null when the window is deleted, which lets the test watch for that without
    // touching a dead object.
    QPointer<PreviewWindow> preview = ShowPreview(m_form1, m_settings, m_set, m_texts, m_dialogs);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    QVERIFY(!m_form1->isVisible());

    if (byClick)
        QTest::mouseClick(preview, Qt::LeftButton, {}, where);
    else
        preview->close();

    // The main window must be back at once, while the deletion may need the event loop, hence
    // QTRY_VERIFY for the next check.
    QVERIFY(m_form1->isVisible());
    QTRY_VERIFY(preview.isNull());
    QVERIFY(openPreviews().isEmpty());
    QCOMPARE(m_settings, before);
    QVERIFY(m_dialogs.messages.isEmpty());
}

void tst_PreviewWindow::newWindowEachTime()
{
    // Each preview is a new window, sized for the paper chosen at that time.
    QPointer<PreviewWindow> first = ShowPreview(m_form1, m_settings, m_set, m_texts, m_dialogs);
    QVERIFY(first);
    // Copied now, since the window is gone by the time the sizes are compared.
    const QSize portrait = first->size();
    first->close();
    QTRY_VERIFY(first.isNull());

    const PaperChoice &landscape = PaperTable()[5];
    m_settings.PaperName = landscape.PaperName;
    m_settings.PaperHeight = landscape.PaperHeight;
    m_settings.PaperWidth = landscape.PaperWidth;
    QPointer<PreviewWindow> second = ShowPreview(m_form1, m_settings, m_set, m_texts, m_dialogs);
    QVERIFY(second);
    QVERIFY(second->width() > portrait.width());
    QVERIFY(second->height() < portrait.height());
    QCOMPARE(second->windowTitle(), QStringLiteral("印刷イメージ\u3000\u3000A4横"));
}

void tst_PreviewWindow::expectedFrame_data()
{
    QTest::addColumn<QSize>("frame"); // expected, before the window system reports one

    // clang-format off
    QTest::newRow("no frame") << QSize(0, 0);
    // Totals for both sides: 2 pixels in width and 21 in height, so an outer size of 397 by 578
    // would leave 395 by 557 inside.
    QTest::newRow("border and caption") << QSize(2, 21);
    QTest::newRow("wide border") << QSize(10, 30);
    // clang-format on
}

void tst_PreviewWindow::expectedFrame()
{
    QFETCH(QSize, frame);

    // Until the window is up, the expected frame is what counts; once the window system
    // reports the window's own, that one does.
    PreviewWindow preview(m_form1, m_settings, m_set, m_texts);
    // Has to come before fitOuterSize(), which takes this frame off the outer size.
    preview.setExpectedFrame(frame);
    preview.fitOuterSize();
    QCOMPARE(preview.size(), preview.outerSize() - frame);
    QCOMPARE(preview.minimumSize(), preview.maximumSize());
    // The window is a local object, so it is destroyed before cleanup() deletes its parent and is
    // not deleted twice.
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    // Holds for each row, whatever frame was expected, so a wrong expectation must be corrected
    // once the real frame is known.
    QCOMPARE(preview.frameGeometry().size(), preview.outerSize());
}

QTEST_MAIN(tst_PreviewWindow)
#include "tst_previewwindow.moc"
