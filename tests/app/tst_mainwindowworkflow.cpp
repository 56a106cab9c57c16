// Whole requests driven through the main window's controls: choose, generate, preview,
// print, open the help; and what a round trip through another window leaves behind.
#include "app/formprobe.h"
#include "app/helpwindow.h"
#include "app/mainwindow.h"
#include "app/mainwindowfixture.h"
#include "app/previewwindow.h"
#include "app/sheetprinter.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/numbertext.h"
#include "core/scriptedrandomsource.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QImage>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <random>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {

// Fractions from a fixed seed: enough for any kind's 200 entries with redos.
std::vector<double> fractions(unsigned seed)
{
    // The engine's output is fixed by the standard, the distribution's is not, so the values may
    // differ between standard libraries. typicalRequest() does not depend on them: form and replay
    // read the same list.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::vector<double> list(20000);
    for (double &f : list)
        f = uniform(engine);
    return list;
}

// pdftotext's text of the page, in reading order with the layout kept.
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // A missing tool, a timeout and an error exit all give an empty text; the page then shows no
    // sums and the comparison with the expected list fails.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page as an image, for its colours.
QImage pdfImage(const QString &pdf, const QString &dir)
{
    const QString stem = dir + u"/page"_s;
    QProcess process;
    // With -singlefile the output is the stem plus .png with no page number, so a second call in
    // the same directory overwrites the first image. That does no harm, as QImage has read the
    // file by the time the function returns.
    process.start(u"pdftoppm"_s, {u"-r"_s, u"60"_s, u"-png"_s, u"-singlefile"_s, pdf, stem});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QImage();
    return QImage(stem + u".png"_s);
}

int reddishPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pure red blended into white paper at the glyph edges keeps red at 255 while green
            // and blue rise; under 100 they mean about 61 percent ink or more. Black, grey and
            // white each fail at least one of the three tests.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++count;
        }
    }
    return count;
}

// Every "a ＋ b ＝" problem of the page, with its answer where one follows on the line.
QStringList sumsOnPage(const QString &text)
{
    // An answer is a number after ＝ that is not the first operand of the next problem.
    static const QRegularExpression sum(u"(\\d+) ＋ (\\d+) ＝(?:( +\\d+)(?!\\d)(?! ＋))?"_s);
    // The two lookaheads work together. On "12 ＋ 34 ＝  21 ＋ 57 ＝" the last group first takes 21
    // and is refused because ＋ follows, then falls back to 2 and is refused because a digit
    // follows. It stays empty, the result is "12+34=", and the search goes on to find 21 ＋ 57.
    QStringList found;
    for (const QRegularExpressionMatch &m : sum.globalMatch(text)) {
        found.append(m.captured(1) + u"+"_s + m.captured(2) + u"="_s + m.captured(3).trimmed());
    }
    return found;
}

// Gives an entry the form that sumsOnPage() gives a printed sum, so that both lists compare
// directly. A text that is not a sum of two numbers leaves the captures empty and gives a string
// starting with "+=", which no sum on a page can equal.
QString sumOfEntry(const ProblemSet &set, int entry, bool withAnswer)
{
    static const QRegularExpression operands(u"^ (\\d+) ＋ (\\d+) ＝$"_s);
    const QRegularExpressionMatch m = operands.match(set.ProblemTexts[entry]);
    return m.captured(1) + u"+"_s + m.captured(2) + u"="_s
           + (withAnswer ? set.AnswerTexts[entry].trimmed() : QString());
}

} // namespace

class tst_MainWindowWorkflow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void typicalRequest();
    void helpRoundTrip_data();
    void helpRoundTrip();
    void previewRoundTrip_data();
    void previewRoundTrip();
    void screenshots();

private:
    void makeSomeChoices();
};

void tst_MainWindowWorkflow::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_MainWindowWorkflow::init()
{
    QVERIFY(openForm());
}

void tst_MainWindowWorkflow::cleanup()
{
    closeForm();
}

void tst_MainWindowWorkflow::typicalRequest()
{
    const std::vector<double> script = fractions(7);
    auto source = std::make_unique<ScriptedRandomSource>(script);
    // The form owns the source after the move; this pointer only serves to read the reseed count
    // and holds while the form keeps that source.
    ScriptedRandomSource *used = source.get();
    m_form->setRandomSource(std::move(source));

    // "2年", then row 7: the title becomes the row's label.
    click(option(m_form.get(), u"Option1"_s, 1));
    QCOMPARE(list()->count(), 30);
    clickRow(list(), 7);
    QCOMPARE(text(m_form.get(), "Text1"), u"二桁の足し算の筆算(繰り上がらない）"_s);
    QCOMPARE(m_form->settings().Grade, 2);
    QCOMPARE(m_form->settings().KindIndex, 7);

    // Three problems across, by the bar's arrow key.
    auto *across = child<QScrollBar>(m_form.get(), u"HScroll1"_s);
    across->setFocus();
    // One step of the bar ends at 3 columns, and the label and the setting must both follow.
    QTest::keyClick(across, Qt::Key_Right);
    QCOMPARE(text(m_form.get(), "Label3"), u"3"_s);
    QCOMPARE(m_form->settings().Columns, 3);

    // 問題作成: one reseed, then the rule of year-2 row 7 for entries 1 to 200.
    click(button("Command2"));
    QCOMPARE(used->reseedCount(), 1);
    ProblemSet expected;
    // A second source over the same list starts at its first fraction, so equal texts show that
    // the button ran the same kind with the same draws in the same order.
    ScriptedRandomSource replay(script);
    QVERIFY(RunKind(2, 7, replay, expected));
    const ProblemSet &set = m_form->problemSet();
    QCOMPARE(set.ProblemTexts, expected.ProblemTexts);
    QCOMPARE(set.AnswerTexts, expected.AnswerTexts);
    static const QRegularExpression noCarry(u"^ ([1-8])([1-8]) ＋ ([1-8])([1-8]) ＝$"_s);
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        const QRegularExpressionMatch m = noCarry.match(set.ProblemTexts[i]);
        QVERIFY2(m.hasMatch(), qPrintable(set.ProblemTexts[i]));
        // For 23 ＋ 45 the tens make 6 and the units 8, so the answer must be 68; were either sum
        // to pass 9, the problem would need a carry.
        const int tens = m.captured(1).toInt() + m.captured(3).toInt();
        const int units = m.captured(2).toInt() + m.captured(4).toInt();
        QVERIFY2(tens <= 9 && units <= 9, qPrintable(set.ProblemTexts[i]));
        QCOMPARE(set.AnswerTexts[i], NumberText(10 * tens + units));
    }

    // " 印刷イメージ": the preview at the screen's top-left, MainWindow hidden.
    click(button("Command7"));
    auto *preview = topLevel<PreviewWindow>();
    QVERIFY(preview);
    QVERIFY(!m_form->isVisible());
    QCOMPARE(preview->windowTitle(), u"印刷イメージ\u3000\u3000B5縦"_s);
    // Half of B5 portrait: 5159.7 × 7541.1 twips, with the frame.
    QCOMPARE(preview->outerSize(), QSize(344, 503));
    QCOMPARE(preview->frameGeometry().topLeft(), QPoint(0, 0));
    QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(50, 50));
    // A deferred delete only takes effect when its event is delivered; without this the closed
    // preview could still be found below.
    deliverDeferredDeletes();
    QVERIFY(m_form->isVisible());
    QVERIFY(!topLevel<PreviewWindow>());

    // 印刷 to a PDF file, first without answers, then with them in red.
    QTemporaryDir dir;
    // Setting KEEP_PDF to anything non-empty leaves the PDFs in place for a look by eye.
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("KEEP_PDF"));
    QVERIFY(dir.isValid());
    m_printer->printer().setOutputFileName(dir.filePath(u"without.pdf"_s));
    click(button("Command3"));
    QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(u'\n')));

    // The lowest byte is red, as the count of red pixels below confirms. Queued before the click,
    // since the answer has to be waiting when the button asks for a colour.
    m_dialogs->colorAnswers = {quint32(0x0000FF)};
    click(button("Command12"));
    click(option(m_form.get(), u"Option3"_s, 1));
    QCOMPARE(m_form->settings().AnswerMode, u"あり"_s);
    m_printer->printer().setOutputFileName(dir.filePath(u"with.pdf"_s));
    click(button("Command3"));
    QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.join(u'\n')));
    // Changing the answer mode and colour and printing twice must not have made a new set, or the
    // two PDFs would hold different problems.
    QCOMPARE(m_form->problemSet().ProblemTexts, expected.ProblemTexts);

    // 10 rows of 3: the first 30 entries in reading order, row by row.
    QStringList problemsOnly;
    QStringList withAnswers;
    for (int i = 1; i <= 30; ++i) {
        problemsOnly.append(sumOfEntry(set, i, false));
        withAnswers.append(sumOfEntry(set, i, true));
    }
    QCOMPARE(sumsOnPage(pdfText(dir.filePath(u"without.pdf"_s))), problemsOnly);
    QCOMPARE(sumsOnPage(pdfText(dir.filePath(u"with.pdf"_s))), withAnswers);

    const int redWithout = reddishPixels(pdfImage(dir.filePath(u"without.pdf"_s), dir.path()));
    const int redWith = reddishPixels(pdfImage(dir.filePath(u"with.pdf"_s), dir.path()));
    QCOMPARE(redWithout, 0);
    // Also catches a failed rendering, since a null image has no pixels and counts 0, just like
    // the page without answers.
    QVERIFY2(redWith > 100, qPrintable(QString::number(redWith)));
}

// Settings, texts, a list choice and a problem set, all away from their start values.
void tst_MainWindowWorkflow::makeSomeChoices()
{
    click(option(m_form.get(), u"Option1"_s, 1));
    clickRow(list(), 12);
    child<QScrollBar>(m_form.get(), u"HScroll2"_s)->triggerAction(QAbstractSlider::SliderToMaximum);
    child<QScrollBar>(m_form.get(), u"HScroll6"_s)->triggerAction(QAbstractSlider::SliderToMinimum);
    click(option(m_form.get(), u"Option2"_s, 5));
    click(option(m_form.get(), u"Option3"_s, 2));
    click(option(m_form.get(), u"Option4"_s, 1));
    m_dialogs->fontAnswers = {FontChoice{u"IPAMincho"_s, 12}, FontChoice{u"IPAGothic"_s, 24}};
    click(button("Command1"));
    click(button("Command4"));
    m_dialogs->colorAnswers = {quint32(0x00FF00)};
    click(button("Command12"));
    child<QLineEdit>(m_form.get(), u"Text3"_s)->setText(u"なまえ"_s);
    click(button("Command2"));
    QVERIFY(m_form->problemSet().isGenerated());
    QVERIFY(m_dialogs->messages.isEmpty());
}

void tst_MainWindowWorkflow::helpRoundTrip_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::newRow("もどる") << true;
    QTest::newRow("close box") << false;
}

void tst_MainWindowWorkflow::helpRoundTrip()
{
    QFETCH(bool, byButton);
    makeSomeChoices();
    const FormState before = state(*m_form);

    click(button("Command10"));
    // QPointer turns null when the window is destroyed, which is what the check after closing
    // relies on.
    QPointer<HelpWindow> help = topLevel<HelpWindow>();
    QVERIFY(help);
    QVERIFY(!m_form->isVisible());
    QVERIFY(help->testAttribute(Qt::WA_DeleteOnClose));

    if (byButton)
        click(child<QPushButton>(help, u"Command1"_s));
    else
        QVERIFY(help->close());
    // WA_DeleteOnClose destroys through a deferred delete, so the window still exists until those
    // events are delivered.
    deliverDeferredDeletes();
    QVERIFY(!help); // destroyed, not just hidden
    QVERIFY(m_form->isVisible());
    QCOMPARE(state(*m_form), before);

    // Each press opens a new help window.
    click(button("Command10"));
    QVERIFY(topLevel<HelpWindow>());
}

void tst_MainWindowWorkflow::previewRoundTrip_data()
{
    QTest::addColumn<bool>("byClick");
    QTest::newRow("click") << true;
    QTest::newRow("close box") << false;
}

void tst_MainWindowWorkflow::previewRoundTrip()
{
    QFETCH(bool, byClick);
    makeSomeChoices();
    const FormState before = state(*m_form);

    click(button("Command7"));
    QPointer<PreviewWindow> preview = topLevel<PreviewWindow>();
    QVERIFY(preview);
    // Follows from the choices of makeSomeChoices(); with the start settings typicalRequest() sees
    // B5縦.
    QCOMPARE(preview->windowTitle(), u"印刷イメージ\u3000\u3000A4横"_s);
    QVERIFY(!m_form->isVisible());
    if (byClick)
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(10, 10));
    else
        QVERIFY(preview->close());
    deliverDeferredDeletes();
    QVERIFY(!preview);
    QVERIFY(m_form->isVisible());
    QCOMPARE(state(*m_form), before);
}

void tst_MainWindowWorkflow::screenshots()
{
    const QString dir = QStringLiteral(SCREENSHOT_DIR);
    QVERIFY(QDir().mkpath(dir));

    const QImage main = m_form->grab().toImage();
    // The menu bar's height varies with style and font, so it is measured; the rest of the window
    // is a fixed 792 by 545.
    QCOMPARE(main.size(), QSize(792, 545 + m_form->menuBar()->height()));
    QVERIFY(main.save(dir + u"/form1.png"_s));

    click(button("Command10"));
    HelpWindow *help = topLevel<HelpWindow>();
    QVERIFY(help);
    QVERIFY(QTest::qWaitForWindowExposed(help));
    const QImage page = help->grab().toImage();
    QCOMPARE(page.size(), QSize(441, 408));
    QVERIFY(page.save(dir + u"/form3.png"_s));
    qInfo("screenshots in %s", qPrintable(dir));
}

QTEST_MAIN(tst_MainWindowWorkflow)
#include "tst_mainwindowworkflow.moc"
