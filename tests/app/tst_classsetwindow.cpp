// まとめて作る from the main window: the pages of a class set in their order with their
// numbers and answers, the window's own set untouched, and a cancelled job that leaves no
// file.
#include "app/classsetdialog.h"
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/pdftools.h"
#include "app/pdfwords.h"
#include "app/qtdialogs.h"
#include "app/sheetlines.h"
#include "core/answercode.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "sheet/fonttable.h"
#include "sheet/sheetnumber.h"
#include "support/fixedseedsource.h"
#include "support/folderfiles.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

// Drives the class-set command of the main window and reads the resulting PDF pages back with the
// poppler tools. Most tests choose a kind of problem, queue answers in m_dialogs, call
// makeClassSet(), then check what m_dialogs recorded and what is left on disk; queued answers must
// be in place before the call. Two tests leave that path and work on the real ClassSetDialog and
// QtDialogs. The window is opened afresh for each test row, while one temporary folder serves the
// whole run, so tests keep to subfolders of their own.
Q_DECLARE_METATYPE(AnswerPages)

namespace {
// Used twice: init() seeds the window with it, and pagesInOrder() draws the expected problems from
// it. Both must start from the same value or no page would match.
constexpr std::uint64_t Seed = 2026;
} // namespace

// QObject has to stay the first base, because moc requires it when a class inherits from several.
class tst_ClassSetWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void pagesInOrder_data();
    void pagesInOrder();
    void windowKeepsItsOwnSet();
    void noKindChosen();
    void cancelledDialogs_data();
    void cancelledDialogs();
    void stoppedJobLeavesNoFile_data();
    void stoppedJobLeavesNoFile();
    void oneJobOnThePrinter();
    void stoppedPrintJobIsAborted();
    void dialogShowsAndReturnsTheChoice();
    void progressStopButton();
    void fullDiskEndsTheProgressFirst();

private:
    // Chooses year 2, row 13 (two-digit subtraction with borrowing) and 5 rows.
    void chooseKind();
    QString folder(const QString &name);

    QTemporaryDir m_dir;
};

void tst_ClassSetWindow::initTestCase()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

void tst_ClassSetWindow::init()
{
    QVERIFY(openForm());
    // Replaced for every data row, so the draws start again at the beginning of the seed's
    // sequence. Anything that drew numbers between here and makeClassSet() would shift the
    // problems that pagesInOrder() expects.
    m_form->setRandomSource(std::make_unique<FixedSeedSource>(Seed));
}

void tst_ClassSetWindow::cleanup()
{
    closeForm();
}

void tst_ClassSetWindow::chooseKind()
{
    // Option buttons count from 0, so index 1 is year 2. pagesInOrder() repeats this choice as
    // RunKind(2, 13, ...) and takes five lines of problems from each sheet, so a change here has
    // to be made there too.
    click(option(m_form.get(), u"Option1"_s, 1));
    clickRow(list(), 13);
    child<QScrollBar>(m_form.get(), u"HScroll2"_s)->setValue(5);
}

QString tst_ClassSetWindow::folder(const QString &name)
{
    const QString path = m_dir.filePath(name);
    // An existing folder is no error for mkpath, so the rows of one test may ask for the same name
    // and share it.
    QDir().mkpath(path);
    return path;
}

void tst_ClassSetWindow::pagesInOrder_data()
{
    QTest::addColumn<AnswerPages>("answers");
    QTest::addColumn<QString>("order"); // sheet number per page, "A" for an answer page

    // clang-format off
    QTest::newRow("answer page after each") << AnswerPages::Each << u"1 1A 2 2A 3 3A 4 4A 5 5A"_s;
    QTest::newRow("answer pages at the end") << AnswerPages::End << u"1 2 3 4 5 1A 2A 3A 4A 5A"_s;
    QTest::newRow("no answer pages") << AnswerPages::None << u"1 2 3 4 5"_s;
    // clang-format on
}

void tst_ClassSetWindow::pagesInOrder()
{
    // Each page as read back: a pupil's sheet without answers, or its answer page with
    // "（答え）" and the answers inline, and "No. n" at the bottom of both.
    QFETCH(AnswerPages, answers);
    QFETCH(QString, order);

    chooseKind();
    // The three rows share one folder; the number of the answer mode in the name keeps each row's
    // file apart.
    const QString path = QDir(folder(u"pages"_s)).filePath(u"class%1.pdf"_s.arg(int(answers)));
    m_dialogs->classSetAnswers = {ClassSetChoice{5, answers, ClassSetOutput::PdfFile}};
    m_dialogs->pdfPaths = {path};
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->messages, QStringList());
    const QStringList pages = order.split(QLatin1Char(' '));
    // Progress counts pages, not sheets: five sheets make 10 steps with answer pages and 5
    // without. The same figure in progressDone shows that the job ran to its last page.
    QCOMPARE(m_dialogs->progressSteps, QList<int>{int(pages.size())});
    QCOMPARE(m_dialogs->progressDone, QList<int>{int(pages.size())});

    // The expected problems are drawn here independently of the window. One source runs through
    // all five sets, so sheet 3 is what the third draw gives, and the order of the draws matters.
    // Answer pages draw nothing of their own, or the later sheets would differ under
    // AnswerPages::Each.
    EngineRandomSource source(Seed);
    std::vector<ProblemSet> sets(5);
    for (ProblemSet &set : sets)
        QVERIFY(RunKind(2, 13, source, set));
    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.Error, QString());
    QCOMPARE(info.Fields.value(u"Pages"_s).toInt(), int(pages.size()));

    const SheetTexts texts = m_form->sheetTexts();
    QStringList pupilSheets;
    for (int i = 0; i < pages.size(); ++i) {
        const bool answerPage = pages[i].endsWith(QLatin1Char('A'));
        // "3A" loses its last letter and gives 3, a plain "3" is read as it is; both lead to
        // sets[2], so a sheet and its answer page are held against the same problems.
        const int number = pages[i].chopped(answerPage ? 1 : 0).toInt();
        // A copy for this page alone: an answer page is expected to look like the window's sheet
        // with inline answers and a longer title, though the window itself is never switched to
        // that mode.
        WorksheetSettings settings = m_form->settings();
        SheetTexts shown = texts;
        if (answerPage) {
            settings.AnswerMode = u"あり"_s;
            shown.TitleText += u"（答え）"_s;
        }
        const QStringList expected = ExpectedSheetLines(settings, sets[number - 1], shown);
        const PdfText text = ReadPdfText(path, i + 1);
        QCOMPARE(text.Error, QString());
        QStringList lines = text.Lines();
        // The foot: the sheet's answer code, then its number; an answer page has its sheet's.
        const QString foot = lines.takeLast();
        // For sheet 3 this is "No.3", and cutting its four characters off the foot leaves the
        // answer code alone.
        const QString mark = u"No.%1"_s.arg(number);
        QVERIFY2(foot.endsWith(mark), qPrintable(foot));
        // Read against default settings instead of the window's, so the kind checked below has to
        // come from the code and not from what is chosen in the window.
        const AnswerCodeReading code
                = ReadAnswerCode(foot.chopped(mark.size()), WorksheetSettings());
        QVERIFY2(code.Sheet, qPrintable(foot + u' ' + code.Message));
        QCOMPARE(code.Sheet->Number, number);
        QCOMPARE(code.Sheet->Settings.KindIndex, 13);
        // The foot was taken off by takeLast() above, since the expected lines do not include it.
        QCOMPARE(lines, expected);
        // Answer pages stay out of the comparison below. Pupil sheets come in rising order in all
        // three rows, so index 0 is sheet 1.
        if (!answerPage)
            pupilSheets.append(text.Lines().mid(3, 5).join(QLatin1Char('\n')));
    }
    // No two pupils get the same problems.
    for (int i = 0; i < pupilSheets.size(); ++i) {
        // Each pair is compared once: five sheets give ten pairs.
        for (int j = 0; j < i; ++j)
            QVERIFY2(pupilSheets[i] != pupilSheets[j],
                     qPrintable(u"%1 and %2"_s.arg(j + 1).arg(i + 1)));
    }
}

void tst_ClassSetWindow::windowKeepsItsOwnSet()
{
    chooseKind();
    click(button("Command2"));
    // Taken after the window has made a set of its own, so the comparison after the job covers
    // that set as well as the choices.
    const FormState before = state(*m_form);
    m_dialogs->classSetAnswers = {ClassSetChoice{3, AnswerPages::Each, ClassSetOutput::PdfFile}};
    const QString path = QDir(folder(u"own"_s)).filePath(u"set.pdf"_s);
    m_dialogs->pdfPaths = {path};
    m_form->makeClassSet();
    // Three sheets, each followed by its answer page.
    QCOMPARE(ReadPdfInfo(path).Fields.value(u"Pages"_s), u"6"_s);
    QCOMPARE(state(*m_form), before);

    // The dialog opens again on what was chosen.
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->classSetPresets.size(), 2);
    // The first opening shows what a fresh window proposes, 30 sheets; the second has to show the
    // 3 chosen in between.
    QCOMPARE(m_dialogs->classSetPresets[0].Sheets, 30);
    QCOMPARE(m_dialogs->classSetPresets[0].Answers, AnswerPages::Each);
    QCOMPARE(m_dialogs->classSetPresets[1].Sheets, 3);
}

void tst_ClassSetWindow::noKindChosen()
{
    // A fresh window has no kind chosen. The refusal has to come before the first dialog, so that
    // nobody fills in choices for a job that cannot start.
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->messages, QStringList{NoKindChosenMessage()});
    QCOMPARE(m_dialogs->classSetPresets.size(), 0);
    QCOMPARE(m_dialogs->pdfSuggestions.size(), 0);
    QCOMPARE(m_dialogs->progressSteps.size(), 0);
}

void tst_ClassSetWindow::cancelledDialogs_data()
{
    // True means the class-set dialog is accepted; the second column is how many save dialogs are
    // then expected to open.
    QTest::addColumn<bool>("classSetDialog");
    QTest::addColumn<int>("saveDialogs");

    // clang-format off
    QTest::newRow("class-set dialog cancelled") << false << 0;
    QTest::newRow("save dialog cancelled") << true << 1;
    // clang-format on
}

void tst_ClassSetWindow::cancelledDialogs()
{
    QFETCH(bool, classSetDialog);
    QFETCH(int, saveDialogs);

    chooseKind();
    // A dialog without a queued answer counts as cancelled. The first row queues nothing; the
    // second accepts the class-set dialog and leaves pdfPaths empty, so the save dialog is the one
    // cancelled.
    if (classSetDialog)
        m_dialogs->classSetAnswers = {ClassSetChoice{}};
    const QString where = folder(u"cancelled"_s);
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->pdfSuggestions.size(), saveDialogs);
    // The save dialog proposes a name that says the file is a set, told from a sheet's.
    if (saveDialogs > 0) {
        const QString proposed = QFileInfo(m_dialogs->pdfSuggestions.first()).fileName();
        // The count comes from the same default choice that was queued above. The part between it
        // and the ending is left open by the check.
        const QString sheets = u"_%1枚組_"_s.arg(ClassSetChoice{}.Sheets);
        QVERIFY2(proposed.startsWith(m_form->sheetTexts().TitleText + sheets)
                         && proposed.endsWith(u".pdf"_s),
                 qPrintable(proposed));
    }
    QCOMPARE(m_dialogs->progressSteps.size(), 0);
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(FolderEntries(where), QStringList());
}

void tst_ClassSetWindow::stoppedJobLeavesNoFile_data()
{
    QTest::addColumn<bool>("existing");

    // clang-format off
    QTest::newRow("new file") << false;
    QTest::newRow("over an existing file") << true;
    // clang-format on
}

void tst_ClassSetWindow::stoppedJobLeavesNoFile()
{
    QFETCH(bool, existing);

    chooseKind();
    const QString where = folder(existing ? u"stopped-existing"_s : u"stopped-new"_s);
    const QString path = QDir(where).filePath(u"class.pdf"_s);
    const QByteArray old = "last week's sheets";
    if (existing) {
        QFile file(path);
        // The file closes at the end of this block, so the old bytes are on disk before the folder
        // is listed and the job starts.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(old) == old.size());
    }
    // Empty for a new file, one name for an existing one. The same list afterwards rules out a
    // half-written set and a forgotten temporary file alike.
    const QStringList before = FolderEntries(where);
    m_dialogs->classSetAnswers = {ClassSetChoice{30, AnswerPages::Each, ClassSetOutput::PdfFile}};
    m_dialogs->pdfPaths = {path};
    m_dialogs->stopAfter = 7; // 中止 pressed after the seventh page
    m_form->makeClassSet();

    // Thirty sheets with an answer page each make 60 pages. The seventh page is sheet 4 (1 1A 2 2A
    // 3 3A 4), so the stop falls between a sheet and its answers.
    QCOMPARE(m_dialogs->progressSteps, QList<int>{60});
    QCOMPARE(m_dialogs->progressDone, QList<int>{7});
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(FolderEntries(where), before);
    if (existing) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The folder list compares names only; the contents show that the old file was not
        // overwritten.
        QCOMPARE(file.readAll(), old);
    }
}

void tst_ClassSetWindow::oneJobOnThePrinter()
{
    chooseKind();
    const QString path = QDir(folder(u"printer"_s)).filePath(u"job.pdf"_s);
    // With an output file name QPrinter writes a file, so the job can be read back without a real
    // printer.
    m_printer->printer().setOutputFileName(path);
    m_dialogs->classSetAnswers = {ClassSetChoice{4, AnswerPages::End, ClassSetOutput::Printer}};
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->pdfSuggestions.size(), 0);
    QCOMPARE(m_dialogs->messages, QStringList());
    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.Error, QString());
    // Four sheets, then their four answer pages, so page 8 is the answer page of sheet 4.
    QCOMPARE(info.Fields.value(u"Pages"_s), u"8"_s);
    const PdfText last = ReadPdfText(path, 8);
    QVERIFY(last.Lines().last().endsWith(Squeezed(SheetNumberText(4))));
    QVERIFY(last.Lines().first().endsWith(u"（答え）"_s));
}

void tst_ClassSetWindow::stoppedPrintJobIsAborted()
{
    // A print to a file stopped by 中止 leaves no file and says nothing; the folder holds
    // nothing at all, no temporary file either.
    chooseKind();
    const QString dir = folder(u"printer-stopped"_s);
    const QString path = QDir(dir).filePath(u"job.pdf"_s);
    m_printer->printer().setOutputFileName(path);
    m_dialogs->classSetAnswers = {ClassSetChoice{10, AnswerPages::Each, ClassSetOutput::Printer}};
    m_dialogs->stopAfter = 3;
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->progressDone, QList<int>{3});
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(FolderEntries(dir), QStringList());
}

void tst_ClassSetWindow::dialogShowsAndReturnsTheChoice()
{
    // The dialog is never shown or run; choice() is asked directly for what its controls hold.
    ClassSetDialog dialog(ClassSetChoice{12, AnswerPages::End, ClassSetOutput::Printer});
    QCOMPARE(dialog.windowTitle(), u"まとめて作る"_s);
    auto *sheets = dialog.findChild<QSpinBox *>(u"sheets"_s);
    QVERIFY(sheets);
    QCOMPARE(sheets->value(), 12);
    QCOMPARE(sheets->minimum(), 1);
    QCOMPARE(sheets->maximum(), 100);
    QCOMPARE(dialog.choice().Answers, AnswerPages::End);
    QCOMPARE(dialog.choice().Output, ClassSetOutput::Printer);

    // Every control is reached by a mnemonic; the radio buttons in the groups' order.
    QStringList captions;
    // The order found here is relied on below, where buttons are picked by index: 0 to 2 are the
    // answer pages, 3 and 4 the output.
    for (QRadioButton *button : dialog.findChildren<QRadioButton *>())
        captions << button->text();
    QCOMPARE(captions,
             QStringList({u"なし(&A)"_s,
                          u"1枚ずつ答えのページをつける(&B)"_s,
                          u"答えのページを最後にまとめる(&C)"_s,
                          u"PDF ファイル(&F)"_s,
                          u"プリンター(&P)"_s}));
    // A spin box has no caption to carry a mnemonic, so it needs a label that names it as its
    // buddy.
    bool sheetsLabelled = false;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        sheetsLabelled |= label->buddy() == sheets && label->text().contains(u"(&N)"_s);
    QVERIFY(sheetsLabelled);

    sheets->setValue(30);
    // Both choices must hold together, so the two sets of buttons have to be exclusive separately;
    // in one common group the second line would undo the first.
    dialog.findChildren<QRadioButton *>()[1]->setChecked(true);
    dialog.findChildren<QRadioButton *>()[3]->setChecked(true);
    const ClassSetChoice chosen = dialog.choice();
    QCOMPARE(chosen.Sheets, 30);
    QCOMPARE(chosen.Answers, AnswerPages::Each);
    QCOMPARE(chosen.Output, ClassSetOutput::PdfFile);

    // An answer page after each sheet, on the printer: the dialog says the job goes
    // one-sided, and only then.
    auto *note = dialog.findChild<QLabel *>(u"oneSidedNote"_s);
    QVERIFY(note);
    QVERIFY(note->text().contains(u"片面で印刷します"_s));
    // Takes the answer button (0 to 2) and the output (0 for PDF, 1 for printer). The dialog is
    // not on screen, so isVisible() would be false whatever the choice; isVisibleTo() tells
    // whether the note would appear with it.
    const auto shown = [&](int answers, int output) {
        dialog.findChildren<QRadioButton *>()[answers]->setChecked(true);
        dialog.findChildren<QRadioButton *>()[3 + output]->setChecked(true);
        return note->isVisibleTo(&dialog);
    };
    QVERIFY(!shown(1, 0));
    QVERIFY(shown(1, 1));
    QVERIFY(!shown(0, 1));
    QVERIFY(!shown(2, 1));
    // Asked again after the note was hidden, so that it is known to come back.
    QVERIFY(shown(1, 1));
    // A dialog that opens on such a choice shows the note at once.
    ClassSetDialog each(ClassSetChoice{12, AnswerPages::Each, ClassSetOutput::Printer});
    // No button is clicked here, so the note must be set up when the dialog is built, not only
    // when a choice changes.
    QVERIFY(each.findChild<QLabel *>(u"oneSidedNote"_s)->isVisibleTo(&each));
}

void tst_ClassSetWindow::progressStopButton()
{
    // Qt's progress dialog, without waiting on it: its 中止 stops the job at the next step.
    QtDialogs dialogs;
    // Makes the progress dialog a child of the window, which is how findChild() reaches it below.
    dialogs.setParentWindow(m_form.get());
    const std::unique_ptr<Progress> progress = dialogs.startProgress(u"作っています"_s, 60);
    QVERIFY(progress->Advance(1));
    auto *dialog = m_form->findChild<QProgressDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->labelText(), u"作っています"_s);
    QCOMPARE(dialog->maximum(), 60);
    QCOMPARE(dialog->value(), 1);
    // QProgressDialog gives no access to its cancel button, so it is looked up by its caption.
    QPushButton *stop = nullptr;
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == u"中止"_s)
            stop = button;
    }
    QVERIFY(stop);
    stop->click();
    // A false result is how the job learns that it has to stop; the click itself only leaves the
    // request behind.
    QVERIFY(!progress->Advance(2));
}

void tst_ClassSetWindow::fullDiskEndsTheProgressFirst()
{
    // 30 sheets onto a disk of 16 KB: the failure is told once the progress is gone, so a
    // failed set never looks finished under a progress that still stands at 100 %.
    if (geteuid() != 0) {
        // On CI a skip would go unnoticed and the case would no longer be tested, so there it
        // fails instead.
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL("CI runs as root, which a small tmpfs needs");
        QSKIP("mounting a small tmpfs needs root");
    }
    const QString disk = folder(u"full-disk"_s);
    QCOMPARE(QProcess::execute(u"mount"_s,
                               {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=16k"_s, u"tmpfs"_s, disk}),
             0);
    chooseKind();
    m_dialogs->classSetAnswers = {ClassSetChoice{30, AnswerPages::Each, ClassSetOutput::PdfFile}};
    m_dialogs->pdfPaths = {QDir(disk).filePath(u"class.pdf"_s)};
    m_form->makeClassSet();
    // Listed before the unmount, because afterwards the folder underneath would show and look
    // empty whatever the job had left. The checks wait until after the unmount, since a failing
    // one returns at once and would leave the disk mounted inside the temporary folder.
    const QStringList left = FolderEntries(disk);
    QProcess::execute(u"umount"_s, {disk});

    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY2(m_dialogs->messages.first().contains(u"ディスクの空き容量が足りません。"_s),
             qPrintable(m_dialogs->messages.first()));
    // The number of progresses still alive when the message appeared: 0 means that the progress
    // was gone before the failure was told. The next line checks that none was left afterwards
    // either.
    QCOMPARE(m_dialogs->progressesAtMessages, QList<int>{0});
    QCOMPARE(m_dialogs->liveProgresses, 0);
    QCOMPARE(left, QStringList());
}

QTEST_MAIN(tst_ClassSetWindow)
#include "tst_classsetwindow.moc"
