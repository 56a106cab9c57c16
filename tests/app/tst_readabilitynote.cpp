#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/previewwindow.h"
#include "app/readabilitystrip.h"
#include "core/readablesize.h"
#include "sheet/fonttable.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace Probe;

// The note a teacher gets in the window and in 印刷イメージ when the sheet would print too
// small to read, and the one step to the grid that reads well.
class tst_ReadabilityNote : public QObject, MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeForm(); }
    void readableSheetHasNoNote();
    void columnsFormProposesTheGrid();
    void oneLineOnSmallPaper();
    void inThePreview();

private:
    // Year (1 to 3) and row, as a user clicks them.
    void choose(int year, int row)
    {
        click(option(m_form.get(), u"Option1"_s, year - 1));
        clickRow(list(), row);
    }
    QScrollBar *bar(const char *name) const
    {
        return child<QScrollBar>(m_form.get(), QLatin1String(name));
    }
    int placedHeight() const { return 545 + m_form->menuBar()->height(); }
};

void tst_ReadabilityNote::readableSheetHasNoNote()
{
    choose(1, 0);
    click(button("Command2"));
    m_form->updateReadabilityNow();
    QVERIFY(!m_form->readabilityStrip()->isVisibleTo(m_form.get()));
    QCOMPARE(m_form->height(), placedHeight());
}

// 筆算の形 on for long divisions in the default grid: the note appears with its button,
// which the keyboard is on; pressing it puts the grid in, and the note goes.
void tst_ReadabilityNote::columnsFormProposesTheGrid()
{
    choose(3, 24);
    click(button("Command2"));
    m_form->updateReadabilityNow();
    QVERIFY(!m_form->readabilityStrip()->isVisibleTo(m_form.get()));

    m_form->toggleColumnsForm();
    ReadabilityStrip *strip = m_form->readabilityStrip();
    QVERIFY(strip->isVisibleTo(m_form.get()));
    const Readability r = m_form->readability();
    QVERIFY(r.TooSmall());
    QVERIFY(r.HasGrid());
    QCOMPARE(r.Columns, 2);
    QVERIFY(r.Rows < 10);
    QVERIFY(strip->accessibleName().startsWith(u"この並べ方では問題の文字が "_s));
    QCOMPARE(strip->accessibleName(), ReadabilityNote(r, 2));
    QCOMPARE(strip->button()->text(), u"縦に %1 問にする"_s.arg(r.Rows));
    QCOMPARE(QApplication::focusWidget(), strip->button());
    QVERIFY(m_form->height() > placedHeight());
    // The note is below every control, none of which it covers.
    QCOMPARE(strip->y(), 545);

    QTest::keyClick(strip->button(), Qt::Key_Space);
    QCOMPARE(bar("HScroll2")->value(), r.Rows);
    QCOMPARE(m_form->settings().Rows, r.Rows);
    QCOMPARE(m_form->settings().Columns, 2);
    QVERIFY(!strip->isVisibleTo(m_form.get()));
    QCOMPARE(m_form->height(), placedHeight());
    QVERIFY(!m_form->readability().TooSmall());

    // Back to ten rows, by the bar: the note comes back once the bar stops.
    bar("HScroll2")->setValue(10);
    QTRY_VERIFY(strip->isVisibleTo(m_form.get()));
}

void tst_ReadabilityNote::oneLineOnSmallPaper()
{
    choose(1, 0);
    click(option(m_form.get(), u"Option2"_s, 3)); // B6横
    click(button("Command2"));
    QTRY_VERIFY(m_form->readabilityStrip()->isVisibleTo(m_form.get()));
    const Readability r = m_form->readability();
    QVERIFY(r.TooSmall());
    QCOMPARE(r.Floor, 12.0f);
}

// In 印刷イメージ the note lies over the foot of the sheet, the window keeps the paper's
// size, and its button puts the grid in and draws the sheet in it.
void tst_ReadabilityNote::inThePreview()
{
    choose(3, 24);
    m_form->toggleColumnsForm();
    click(button("Command2"));
    click(button("Command7"));
    PreviewWindow *preview = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<PreviewWindow *>(w); p && p->isVisible())
            preview = p;
    }
    QVERIFY(preview);
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    ReadabilityStrip *strip = preview->readabilityStrip();
    QVERIFY(strip->isVisibleTo(preview));
    QCOMPARE(strip->accessibleName(), ReadabilityNote(m_form->readability(), 2));
    QCOMPARE(strip->geometry().bottom(), preview->height() - 1);
    const QSize size = preview->size();

    const int rows = m_form->readability().Rows;
    click(strip->button());
    QVERIFY(preview->isVisible()); // the button does not close the preview
    QCOMPARE(m_form->settings().Rows, rows);
    QVERIFY(!strip->isVisibleTo(preview));
    QCOMPARE(preview->size(), size);
    QVERIFY(preview->accessibleDescription().contains(u"縦に %1 問"_s.arg(rows)));
}

QTEST_MAIN(tst_ReadabilityNote)
#include "tst_readabilitynote.moc"
