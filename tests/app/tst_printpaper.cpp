// The printed page follows the paper chosen under 用紙サイズ: size and orientation of Qt's
// PDF output as pdfinfo reads them, and what the printer set-up chooses after that.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/pdfpage.h"
#include "app/sheetprinter.h"
#include "core/papertable.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QPageSize>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

// QObject has to stay the first base, as moc requires. The fixture supplies m_form, m_printer and
// m_dialogs for the main window test; the other tests make a SheetPrinter of their own.
class tst_PrintPaper : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void pageFollowsPaper_data();
    void pageFollowsPaper();
    void setUpChoiceStands();
    void chosenInMainWindow_data();
    void chosenInMainWindow();

private:
    QString newPdfPath();
    QTemporaryDir m_dir;
};

namespace {
// Within the rounding of Qt's page sizes to whole points.
bool samePage(const QSizeF &page, const QSizeF &millimetres)
{
    const QSizeF expected = MillimetresInPoints(millimetres);
    // Width and height are compared separately, so a turned page does not pass. A4 is 210 x 297
    // mm, about 595.3 x 841.9 pt; a page rounded to 595 x 842 is off by 0.3 and 0.1 pt.
    return qAbs(page.width() - expected.width()) < 1.5
           && qAbs(page.height() - expected.height()) < 1.5;
}

QString describe(const QSizeF &points)
{
    return QStringLiteral("%1 x %2 pt").arg(points.width()).arg(points.height());
}

// The sizes of the papers by name: JIS B5, JIS B6 and A4, upright or turned.
QSizeF paperMillimetres(const QString &paperName)
{
    // clang-format off
    static const QHash<QString, QSizeF> sizes{
        {u"B5縦"_s, {182, 257}}, {u"B5横"_s, {257, 182}},
        {u"B6縦"_s, {128, 182}}, {u"B6横"_s, {182, 128}},
        {u"A4縦"_s, {210, 297}}, {u"A4横"_s, {297, 210}},
    };
    // clang-format on
    return sizes.value(paperName);
}
} // namespace

void tst_PrintPaper::initTestCase()
{
    // Every test measures its page with pdfinfo. Skipping here skips them all, which CI must not
    // do quietly, so there it fails.
    if (QStandardPaths::findExecutable(u"pdfinfo"_s).isEmpty()) {
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL("pdfinfo is missing (package poppler-utils, scripts/setup.sh --test)");
        QSKIP("pdfinfo is not installed (package poppler-utils); nothing to read pages with");
    }
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

void tst_PrintPaper::cleanup()
{
    // QTest calls this after each row, even one that failed midway, so no form stays open into the
    // next. It also runs after tests that opened none.
    closeForm();
}

QString tst_PrintPaper::newPdfPath()
{
    // The count runs on across rows and tests (page1.pdf, page2.pdf and so on), so a page measured
    // is never left over from an earlier print.
    static int count = 0;
    return m_dir.filePath(u"page%1.pdf"_s.arg(++count));
}

void tst_PrintPaper::pageFollowsPaper_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("beforePrinterMade");

    // Two rows for each paper in the program's table. A paper added there also needs its size in
    // paperMillimetres(); an unknown name gives an invalid QSizeF of -1 x -1, and its rows fail.
    for (int paper = 0; paper < int(PaperTable().size()); ++paper) {
        const QString name = PaperTable()[paper].PaperName;
        QTest::addRow("%s, chosen before the printer is made", qPrintable(name)) << paper << true;
        QTest::addRow("%s, chosen after", qPrintable(name)) << paper << false;
    }
}

void tst_PrintPaper::pageFollowsPaper()
{
    QFETCH(int, paper);
    QFETCH(bool, beforePrinterMade);

    const PaperChoice &choice = PaperTable()[paper];
    SheetPrinter printer;
    if (beforePrinterMade)
        printer.setPaper(choice.PaperWidth, choice.PaperHeight);
    const QString path = newPdfPath();
    // In the row names, the printer is made by the first call of printer(), which is here. The
    // paper must reach the page whether setPaper() comes before or after it.
    printer.printer().setOutputFileName(path);
    if (!beforePrinterMade)
        printer.setPaper(choice.PaperWidth, choice.PaperHeight);

    WorksheetSettings settings;
    // The settings name the same paper as setPaper(), so the sheet is laid out for the page it is
    // printed on.
    settings.PaperName = choice.PaperName;
    settings.PaperWidth = choice.PaperWidth;
    settings.PaperHeight = choice.PaperHeight;
    ScriptedDialogs dialogs;
    QVERIFY(printer.printSheet(settings, GenTest::runSeeded(1, 0, 4), SheetTexts(), dialogs).done());
    QCOMPARE(dialogs.messages, QStringList());

    const QSizeF page = PdfPageSize(path);
    QVERIFY2(samePage(page, paperMillimetres(choice.PaperName)), qPrintable(describe(page)));
}

void tst_PrintPaper::setUpChoiceStands()
{
    SheetPrinter printer;
    printer.setPaper(182, 257);
    // Nothing is printed to this path; each job below sets its own first.
    printer.printer().setOutputFileName(newPdfPath());
    // What the user then picks in the set-up holds for every later print ...
    printer.printer().setPageSize(QPageSize(QPageSize::A4));
    printer.printer().setPageOrientation(QPageLayout::Landscape);
    WorksheetSettings settings;
    ScriptedDialogs dialogs;
    // Two jobs, because a print that put the earlier paper back afterwards would show only in the
    // second.
    for (int job = 0; job < 2; ++job) {
        const QString path = newPdfPath();
        printer.printer().setOutputFileName(path);
        QVERIFY(printer.printSheet(settings, ProblemSet(), SheetTexts(), dialogs).done());
        const QSizeF page = PdfPageSize(path);
        QVERIFY2(samePage(page, {297, 210}), qPrintable(describe(page)));
    }
    // ... until another paper is chosen.
    printer.setPaper(128, 182);
    const QString path = newPdfPath();
    printer.printer().setOutputFileName(path);
    QVERIFY(printer.printSheet(settings, ProblemSet(), SheetTexts(), dialogs).done());
    // Now 128 x 182 mm, about 363 x 516 pt: the new paper replaces both the A4 size and the
    // landscape turn picked in the set-up.
    const QSizeF page = PdfPageSize(path);
    QVERIFY2(samePage(page, {128, 182}), qPrintable(describe(page)));
    QCOMPARE(dialogs.messages, QStringList());
}

void tst_PrintPaper::chosenInMainWindow_data()
{
    QTest::addColumn<int>("button"); // of 用紙サイズ; -1 leaves the one checked at start
    QTest::addColumn<QString>("paperName");

    // B5縦 is already chosen when the form opens, so it is checked without a click and the other
    // rows click buttons 1 to 5.
    QTest::newRow("at start") << -1 << u"B5縦"_s;
    QTest::newRow("B5横") << 1 << u"B5横"_s;
    QTest::newRow("B6縦") << 2 << u"B6縦"_s;
    QTest::newRow("B6横") << 3 << u"B6横"_s;
    QTest::newRow("A4縦") << 4 << u"A4縦"_s;
    QTest::newRow("A4横") << 5 << u"A4横"_s;
}

void tst_PrintPaper::chosenInMainWindow()
{
    QFETCH(int, button);
    QFETCH(QString, paperName);

    QVERIFY(openForm());
    // Printing to a file: every size is there, whatever the system's printers offer.
    const QString path = newPdfPath();
    m_printer->printer().setOutputFileName(path);
    if (button >= 0)
        click(option(m_form.get(), u"Option2"_s, button));
    QCOMPARE(m_form->settings().PaperName, paperName);

    // The set-up dialog would open on this page.
    const QSizeF layout = m_printer->printer().pageLayout().fullRectPoints().size();
    QVERIFY2(samePage(layout, paperMillimetres(paperName)), qPrintable(describe(layout)));

    // The fetched int named button hides the member function of that name, hence this->. The click
    // starts the print whose file is measured next.
    click(this->button("Command3"));
    QCOMPARE(m_dialogs->messages, QStringList());
    const QSizeF page = PdfPageSize(path);
    QVERIFY2(samePage(page, paperMillimetres(paperName)), qPrintable(describe(page)));
}

QTEST_MAIN(tst_PrintPaper)
#include "tst_printpaper.moc"
