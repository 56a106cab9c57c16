// 答えを出す: the code at the foot of a class set's sheet, typed into the window, gives
// back the answer page that was printed after that sheet; codes it cannot use are said and
// asked for again.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/pdftools.h"
#include "app/pdfwords.h"
#include "app/previewpdf.h"
#include "core/answercode.h"
#include "sheet/fonttable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

class tst_AnswersWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void answerPageOfASheet_data();
    void answerPageOfASheet();
    void sheetCarriesItsCode_data();
    void sheetCarriesItsCode();
    void refusedCodeAskedAgain();
    void cancelledDoesNothing();

private:
    void findAnswers() { child<QAction>(m_form.get(), u"actionAnswersFromCode"_s)->trigger(); }

    QTemporaryDir m_dir;
};

void tst_AnswersWindow::initTestCase()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

void tst_AnswersWindow::init()
{
    QVERIFY(openForm());
}

void tst_AnswersWindow::cleanup()
{
    closeForm();
}

void tst_AnswersWindow::answerPageOfASheet_data()
{
    QTest::addColumn<int>("year"); // its button
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("noRepeats");
    QTest::addColumn<int>("sheet");
    QTest::newRow("year 2, sheet 1") << 1 << 13 << false << 1;
    QTest::newRow("year 3 without repeats, sheet 4") << 2 << 20 << true << 4;
}

void tst_AnswersWindow::answerPageOfASheet()
{
    // A class set made in the window as a teacher makes it, its problems from the clock.
    QFETCH(int, year);
    QFETCH(int, kind);
    QFETCH(bool, noRepeats);
    QFETCH(int, sheet);
    click(option(m_form.get(), u"Option1"_s, year));
    clickRow(list(), kind);
    child<QScrollBar>(m_form.get(), u"HScroll2"_s)->setValue(6);
    if (noRepeats)
        child<QAction>(m_form.get(), u"actionNoRepeats"_s)->trigger();
    const QString set = m_dir.filePath(u"class-%1.pdf"_s.arg(sheet));
    m_dialogs->classSetAnswers = {ClassSetChoice{4, AnswerPages::Each, ClassSetOutput::PdfFile}};
    m_dialogs->pdfPaths = {set};
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->messages, QStringList());
    const QStringList printed = ReadPdfText(set, 2 * sheet).Lines();
    const QString code = FootCode(ReadPdfText(set, 2 * sheet - 1).Lines());
    QVERIFY(!code.isEmpty());

    // Another day, with other choices in the window: the code alone decides the problems.
    click(option(m_form.get(), u"Option1"_s, 0));
    clickRow(list(), 2);
    const QString found = m_dir.filePath(u"found-%1.pdf"_s.arg(sheet));
    m_dialogs->codeAnswers = {code.toLower()};
    m_dialogs->pdfPaths = {found};
    findAnswers();
    QCOMPARE(m_dialogs->messages, QStringList());
    QVERIFY2(m_dialogs->pdfSuggestions.last().contains(u"（答え）"_s),
             qPrintable(m_dialogs->pdfSuggestions.last()));
    QCOMPARE(ReadPdfInfo(found).Fields.value(u"Pages"_s).toInt(), 1);
    QCOMPARE(ReadPdfText(found, 1).Lines(), printed);
}

void tst_AnswersWindow::sheetCarriesItsCode_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("PDFに保存") << u"pdf"_s;
    QTest::newRow("印刷") << u"print"_s;
    QTest::newRow("印刷イメージ") << u"preview"_s;
}

void tst_AnswersWindow::sheetCarriesItsCode()
{
    // A press of 問題作成, then the sheet saved, printed or previewed: its foot is the code
    // of those very problems.
    QFETCH(QString, way);
    click(option(m_form.get(), u"Option1"_s, 2));
    clickRow(list(), 7);
    m_form->generate();
    const QString saved = m_dir.filePath(way + u".pdf"_s);
    if (way == u"pdf"_s) {
        m_dialogs->pdfPaths = {saved};
        m_form->savePdf();
    } else if (way == u"print"_s) {
        m_printer->printer().setOutputFileName(saved);
        m_form->print();
    } else {
        m_form->showPreview();
        QVERIFY(WritePreviewPdf(saved));
    }
    QCOMPARE(m_dialogs->messages, QStringList());
    const AnswerCodeReading read
            = ReadAnswerCode(FootCode(ReadPdfText(saved, 1).Lines()), m_form->settings());
    QVERIFY2(read.Sheet, qPrintable(read.Message));
    QCOMPARE(read.Sheet->Settings, m_form->settings());
    QCOMPARE(read.Sheet->Number, 0);
    ProblemSet again;
    QVERIFY(DrawCodedSheet(*read.Sheet, again));
    QCOMPARE(again.ProblemTexts, m_form->problemSet().ProblemTexts);
}

void tst_AnswersWindow::refusedCodeAskedAgain()
{
    WorksheetSettings year1;
    year1.Grade = 1;
    year1.KindIndex = 3;
    const QString good = AnswerCodeOf(year1, 5, 0);
    QString altered = good;
    altered[2] = altered[2] == u'A' ? u'B' : u'A';
    const QString found = m_dir.filePath(u"after-refusals.pdf"_s);
    m_dialogs->codeAnswers = {u""_s, altered, good};
    m_dialogs->pdfPaths = {found};
    findAnswers();
    // Each refusal said, and the box opened again on what was typed: nothing to type twice.
    QCOMPARE(m_dialogs->codeTyped, (QStringList{QString(), u""_s, altered}));
    QCOMPARE(m_dialogs->messages.size(), 2);
    QVERIFY(m_dialogs->messages[0].startsWith(u"答えのコードを入力してください"_s));
    QVERIFY(m_dialogs->messages[1].startsWith(u"答えのコードが正しくありません"_s));
    const QStringList lines = ReadPdfText(found, 1).Lines();
    QVERIFY2(lines.value(0).endsWith(u"（答え）"_s), qPrintable(lines.join(u'|')));
    QCOMPARE(FootCode(lines), good);
}

void tst_AnswersWindow::cancelledDoesNothing()
{
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files);
    findAnswers();
    QCOMPARE(m_dialogs->codeTyped.size(), 1);
    QCOMPARE(m_dialogs->pdfSuggestions, QStringList());
    QCOMPARE(m_dialogs->messages, QStringList());
    // A good code, then the save dialog cancelled: no file, no message.
    m_dialogs->codeAnswers = {AnswerCodeOf(WorksheetSettings{}, 9, 0)};
    findAnswers();
    QCOMPARE(m_dialogs->pdfSuggestions.size(), 1);
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), before);
}

QTEST_MAIN(tst_AnswersWindow)
#include "tst_answerswindow.moc"
