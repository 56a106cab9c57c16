/*
 * Prints worksheets to PDF and compares the text and word boxes read back with what the settings
 * and the problem set call for. The checks share one route: print() runs a SheetPrinter with
 * scripted dialogs, writes a file into the temporary folder and returns its words, or an error
 * text when printing failed. The same m_texts go into the printed sheet and into the expectations,
 * so both sides follow one set of header texts. The content check compares whole lines in order,
 * the unit check compares positions in points, and the last one looks only at the page count and
 * the title.
 */
#include "app/pdfwords.h"
#include "app/sheetprinter.h"
#include "core/papertable.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

// Printing through the program's own printer object into Qt's PDF output, read back with
// pdftotext: what reaches the page, and where.
class tst_PrintToPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sheetContent_data();
    void sheetContent();
    void printerUnits_data();
    void printerUnits();
    void longSheetStaysOnOnePage();

private:
    // A failed print comes back as a PdfText with Error set, so callers compare Error with an
    // empty string before they look at pages or words. When printable is given, it receives the
    // printable area in points, even after a failure.
    PdfText print(const WorksheetSettings &settings,
                  const ProblemSet &set,
                  QPageSize::PageSizeId page = QPageSize::JisB5,
                  QRectF *printable = nullptr);

    QTemporaryDir m_dir;
    SheetTexts m_texts;
};

namespace {
// Name, height and width are copied together so that the settings describe one paper. The index
// must be a valid position in PaperTable(), as it isn't checked here.
void usePaper(WorksheetSettings &settings, int index)
{
    const PaperChoice &paper = PaperTable()[index];
    settings.PaperName = paper.PaperName;
    settings.PaperHeight = paper.PaperHeight;
    settings.PaperWidth = paper.PaperWidth;
}

// The lines a reader finds on the sheet, white space left out.
QStringList
expectedLines(const WorksheetSettings &settings, const ProblemSet &set, const SheetTexts &texts)
{
    // The order matters, because the result is compared line by line: header first, then problem
    // rows, then the key if there is one.
    QStringList lines{texts.TitleText, texts.NameText, texts.InstructionText};
    const bool numbered = settings.NumberingMode == QStringLiteral("あり");
    const bool inlineAnswers = settings.AnswerMode == QStringLiteral("あり");
    for (int r = 0; r < settings.Rows; ++r) {
        QString line;
        for (int c = 1; c <= settings.Columns; ++c) {
            // Cells are numbered from 1 across each row: with 3 columns, r = 1 and c = 2 give k =
            // 5. Entry 0 of the text lists is not read.
            const int k = settings.Columns * r + c;
            if (numbered)
                line += NumberMark(k);
            line += set.ProblemTexts[k];
            if (inlineAnswers)
                line += set.AnswerTexts[k];
        }
        lines.append(line);
    }
    // In this mode the answers form a second block after all the problem rows, with the same cell
    // order but no number marks. Inline answers were already added in the loop above, and なし
    // matches neither case.
    if (settings.AnswerMode == QStringLiteral("下につける")) {
        for (int r = 0; r < settings.Rows; ++r) {
            QString line;
            for (int c = 1; c <= settings.Columns; ++c)
                line += set.AnswerTexts[settings.Columns * r + c];
            lines.append(line);
        }
    }
    // A row holding only white space leaves no line to read back, so it is dropped here too.
    QStringList squeezed;
    for (const QString &line : lines) {
        if (!Squeezed(line).isEmpty())
            squeezed.append(Squeezed(line));
    }
    return squeezed;
}
} // namespace

void tst_PrintToPdf::initTestCase()
{
    if (!HavePdfToText()) {
        // On CI a missing tool has to fail, or the whole test would pass by as skipped. Elsewhere
        // a skip here passes over every test function.
        if (qEnvironmentVariable("CI") == QStringLiteral("true"))
            QFAIL("pdftotext is missing (package poppler-utils, scripts/setup.sh --test)");
        QSKIP("pdftotext is not installed (package poppler-utils); nothing to read PDFs back with");
    }
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

PdfText tst_PrintToPdf::print(const WorksheetSettings &settings,
                              const ProblemSet &set,
                              QPageSize::PageSizeId page,
                              QRectF *printable)
{
    // The counter outlives the call, so the files become sheet1.pdf, sheet2.pdf and so on, and a
    // test can't read back the output of an earlier print.
    static int count = 0;
    const QString path = m_dir.filePath(QStringLiteral("sheet%1.pdf").arg(++count));
    SheetPrinter printer;
    printer.printer().setOutputFileName(path);
    printer.printer().setPageSize(QPageSize(page));
    // The page is upright whatever paper the settings name; the landscape rows in
    // printerUnits_data depend on that.
    printer.printer().setPageOrientation(QPageLayout::Portrait);
    ScriptedDialogs dialogs;
    const bool printed = printer.printSheet(settings, set, m_texts, dialogs).done();
    // Points are the unit in which the word boxes are compared, so callers need no conversion. The
    // rectangle leaves out the page margins.
    if (printable)
        *printable = printer.printer().pageRect(QPrinter::Point);
    // A message shown to the user counts as a failure even if printSheet() reports that it is
    // done, and its text ends up in the test output.
    if (!printed || !dialogs.messages.isEmpty()) {
        PdfText failed;
        failed.Error = QStringLiteral("not printed: ") + dialogs.messages.join(QLatin1Char(' '));
        return failed;
    }
    return ReadPdfText(path);
}

void tst_PrintToPdf::sheetContent_data()
{
    QTest::addColumn<QString>("answerMode");
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<int>("lineGap");

    QTest::newRow("なし") << QStringLiteral("なし") << QStringLiteral("あり") << true << 1;
    QTest::newRow("あり") << QStringLiteral("あり") << QStringLiteral("あり") << true << 1;
    // Closer rows, so that the key fits on the page too.
    QTest::newRow("下につける") << QStringLiteral("下につける") << QStringLiteral("あり") << true
                                << 0;
    QTest::newRow("never generated")
            << QStringLiteral("あり") << QStringLiteral("あり") << false << 1;
}

void tst_PrintToPdf::sheetContent()
{
    // 2 × 12 of "make ten": full-width signs, □, circled numbers up to ⑳ and cells
    // without; answers like " □= 7".
    QFETCH(QString, answerMode);
    QFETCH(QString, numbering);
    QFETCH(bool, generated);
    QFETCH(int, lineGap);

    WorksheetSettings settings;
    settings.Rows = 12;
    settings.LineGap = lineGap;
    settings.AnswerMode = answerMode;
    settings.NumberingMode = numbering;
    settings.AnswerColor = 0x0000FF;
    // The ungenerated case prints a default-constructed set, and expectedLines() works from that
    // same object.
    const ProblemSet set = generated ? GenTest::runSeeded(1, 4, 21) : ProblemSet();

    const PdfText pdf = print(settings, set);
    // Checked first, so that a failed print is reported with its reason and not as a mismatch of
    // lines.
    QCOMPARE(pdf.Error, QString());
    QCOMPARE(pdf.Pages, 1);
    QCOMPARE(pdf.Lines(), expectedLines(settings, set, m_texts));
}

void tst_PrintToPdf::printerUnits_data()
{
    QTest::addColumn<int>("paper");
    // The page size travels as an int and is cast back to QPageSize::PageSizeId when
    // printerUnits() prints.
    QTest::addColumn<int>("page");

    QTest::newRow("B5縦 on JIS B5") << 0 << int(QPageSize::JisB5);
    QTest::newRow("B5縦 on A4") << 0 << int(QPageSize::A4);
    // Squeezed across and stretched down; the fonts keep their sizes.
    QTest::newRow("A4横 on portrait A4") << 5 << int(QPageSize::A4);
    QTest::newRow("B6横 on JIS B5") << 3 << int(QPageSize::JisB5);
}

void tst_PrintToPdf::printerUnits()
{
    // The printable area spans PaperWidth × PaperHeight units: the title at (15, 15), the
    // name line at (PaperWidth / 2.1, 21), the instruction at (15, 27), the grid from 36.8.
    QFETCH(int, paper);
    QFETCH(int, page);

    WorksheetSettings settings;
    usePaper(settings, paper);
    const ProblemSet set = GenTest::runSeeded(1, 0, 4);
    QRectF area;
    const PdfText pdf = print(settings, set, QPageSize::PageSizeId(page), &area);
    QCOMPARE(pdf.Error, QString());
    QCOMPARE(pdf.Pages, 1);

    // Each axis has its own scale, so a paper of another shape is distorted to fill the area. If
    // the area were 500 points wide and the paper 182 units, x = 15 would lie about 41.2 points
    // from its left edge.
    const qreal perUnitX = area.width() / settings.PaperWidth;
    const qreal perUnitY = area.height() / settings.PaperHeight;
    struct Expect
    {
        QString text;
        // Both offsets count from the corner of the printable area, not of the page; area.left()
        // and area.top() are added when comparing.
        qreal x;
        qreal y;
        qreal points;
    };
    const QList<Expect> expected{
            {m_texts.TitleText, 15 * perUnitX, 15 * perUnitY, 20},
            {QStringLiteral("名前（"), settings.PaperWidth / 2.1 * perUnitX, 21 * perUnitY, 20},
            {m_texts.InstructionText, 15 * perUnitX, 27 * perUnitY, 16},
            // The first problem starts with a blank, half a 16-point em.
            {Squeezed(set.ProblemTexts[1]).left(1), 15 * perUnitX + 8, 36.8 * perUnitY, 16},
    };
    for (const Expect &e : expected) {
        const PdfWord *word = pdf.First(e.text, area.top() + e.y - 1);
        // Stops the test when the word is absent, before the pointer is used below.
        QVERIFY2(word, qPrintable(e.text));
        const QString where = QStringLiteral("%1 at (%2, %3), expected (%4, %5)")
                                      .arg(e.text)
                                      .arg(word->Box.left())
                                      .arg(word->Box.top())
                                      .arg(area.left() + e.x)
                                      .arg(area.top() + e.y);
        QVERIFY2(qAbs(word->Box.left() - (area.left() + e.x)) < 1, qPrintable(where));
        QVERIFY2(qAbs(word->Box.top() - (area.top() + e.y)) < 1, qPrintable(where));
        // The height is held against the plain point size, without perUnitY: the scale moves the
        // text but doesn't resize it.
        QVERIFY2(qAbs(word->Box.height() - e.points) < 0.5,
                 qPrintable(e.text + QStringLiteral(" is %1 pt high").arg(word->Box.height())));
    }
}

void tst_PrintToPdf::longSheetStaysOnOnePage()
{
    // 100 rows with 15 blank lines each run far past the page: still one page, clipped.
    WorksheetSettings settings;
    settings.Rows = 100;
    settings.LineGap = 15;
    settings.LeftMargin = 120;
    settings.Columns = 15;
    // The key adds another 100 rows below the 100 problem rows, which takes the sheet still
    // further past the page end.
    settings.AnswerMode = QStringLiteral("下につける");
    const PdfText pdf = print(settings, GenTest::runSeeded(1, 2, 8));
    QCOMPARE(pdf.Error, QString());
    QCOMPARE(pdf.Pages, 1);
    // One page alone could also be a blank one; finding the title shows that the top of the sheet
    // was drawn.
    QVERIFY(pdf.First(m_texts.TitleText, 0));
}

QTEST_MAIN(tst_PrintToPdf)
#include "tst_printtopdf.moc"
