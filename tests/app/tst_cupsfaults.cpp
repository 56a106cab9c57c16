#include "app/ciqueue.h"
#include "app/formprobe.h"
#include "app/mainwindow.h"
#include "app/printerchoice.h"
#include "app/printsystem.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace Qt::StringLiterals;

// What 印刷 and プリンターの設定 tell the user when the print system is paused, refuses
// jobs, is not running, hangs or has no room, or when the printer was removed: each case
// gives its message, changes nothing, and once the cause is gone the next print goes out.
// Works on the scheduler CI starts, and puts it back after every row, failed or not.
class tst_CupsFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void faults_data();
    void faults();
    void hungSetUp();
    void removedAndAddedBack_data();
    void removedAndAddedBack();
    void noInputWhileWaiting();
    void temporaryFolderReadOnly();
    void rejectedClassSet();

private:
    bool print(SheetPrinter &printer, ScriptedDialogs &dialogs);
    // Gives the printer's jobs this test's title. Only while the scheduler answers: the
    // printer object is made here if it is not there yet.
    void titleJobs(SheetPrinter &printer) { printer.printer().setDocName(m_docName); }

    WorksheetSettings m_settings;
    ProblemSet m_set = GenTest::runSeeded(1, 2, 7);
    SheetTexts m_texts;
    // Its jobs' title: the test counts its own jobs, not those of other programs printing
    // meanwhile, and removes cups-pdf's files of them, named after it.
    QString m_docName = u"nukaporufaults%1"_s.arg(QCoreApplication::applicationPid());
};

namespace {
const QString SpoolFolder = u"/var/spool/cups"_s;

bool spoolMounted()
{
    QFile mounts(u"/proc/mounts"_s);
    return mounts.open(QIODevice::ReadOnly)
           && mounts.readAll().contains(" " + SpoolFolder.toUtf8() + " tmpfs ");
}

bool signalScheduler(int signal)
{
    const qint64 pid = CiQueue::schedulerPid();
    return pid > 0 && ::kill(pid_t(pid), signal) == 0;
}

// cupsd ends on SIGTERM after it has closed its listeners.
bool stopScheduler()
{
    const qint64 pid = CiQueue::schedulerPid();
    if (pid <= 0 || ::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QTest::qSleep(100)) {
        if (::kill(pid_t(pid), 0) != 0)
            return true;
    }
    return false;
}

// Whether the queue has finished every job, waiting for it a while.
bool queueDrained()
{
    for (QDeadlineTimer deadline(30000); !deadline.hasExpired(); QTest::qWait(250)) {
        QString jobs;
        if (CiQueue::run(u"lpstat"_s, {u"-o"_s, CiQueue::name()}, &jobs)
            && jobs.trimmed().isEmpty())
            return true;
    }
    return false;
}

// The spool behind a small full tmpfs: the scheduler cannot take a job's document in.
// A job still being converted would fail in there too, so the queue is let finish first.
bool fillSpool()
{
    if (!queueDrained())
        return false;
    const QString tmp = SpoolFolder + u"/tmp"_s;
    return CiQueue::run(
                   u"mount"_s,
                   {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k,mode=0710"_s, u"tmpfs"_s, SpoolFolder})
           && CiQueue::run(u"chgrp"_s, {u"lp"_s, SpoolFolder})
           && CiQueue::run(u"install"_s, {u"-d"_s, u"-m"_s, u"1770"_s, u"-g"_s, u"lp"_s, tmp})
           // dd ends with "no space left", which is the point.
           && (CiQueue::run(u"dd"_s,
                            {u"if=/dev/zero"_s, u"of=%1/filler"_s.arg(SpoolFolder), u"bs=4k"_s}),
               true);
}

bool applyFault(const QString &fault)
{
    if (fault == u"paused"_s)
        return CiQueue::run(u"cupsdisable"_s, {CiQueue::name()});
    if (fault == u"not accepting"_s)
        return CiQueue::run(u"cupsreject"_s, {CiQueue::name()});
    if (fault == u"scheduler stopped"_s)
        return stopScheduler();
    if (fault == u"scheduler not answering"_s)
        return signalScheduler(SIGSTOP);
    if (fault == u"spool full"_s)
        return fillSpool();
    if (fault == u"printer removed"_s)
        return CiQueue::run(u"lpadmin"_s, {u"-x"_s, CiQueue::name()});
    return false;
}

// Everything back as CI set it up: spool, scheduler, queue.
void restoreAll()
{
    if (spoolMounted())
        CiQueue::run(u"umount"_s, {u"-l"_s, SpoolFolder});
    QString output;
    if (!CiQueue::restore(&output))
        qWarning("scripts/ci-printer.sh could not put the print system back: %s",
                 qPrintable(output));
}

PrinterStatus queueNow()
{
    return PrintSystem().ask(CiQueue::name());
}
} // namespace

void tst_CupsFaults::initTestCase()
{
    CiQueue::takeTurn();
    if (const QString reason = CiQueue::cannotManipulate(); !reason.isEmpty()) {
        // In CI the queue must be there; only its absence is a failure.
        if (CiQueue::inCi() && reason == CiQueue::missing())
            QFAIL(qPrintable(reason));
        QSKIP(qPrintable(reason));
    }
    InstallFontSubstitutions();
    restoreAll();
}

void tst_CupsFaults::cleanup()
{
    restoreAll();
}

void tst_CupsFaults::cleanupTestCase()
{
    if (!CiQueue::cannotManipulate().isEmpty())
        return;
    restoreAll();
    // The jobs this test printed, once cups-pdf has written them.
    for (QDeadlineTimer deadline(60000); !deadline.hasExpired(); QTest::qWait(250)) {
        QString jobs;
        if (CiQueue::run(u"lpstat"_s, {u"-o"_s, CiQueue::name()}, &jobs)
            && jobs.trimmed().isEmpty())
            break;
    }
    QDir out(QDir::home().filePath(u"PDF"_s));
    for (const QString &file : out.entryList({u"*%1*"_s.arg(m_docName)}, QDir::Files))
        out.remove(file);
}

bool tst_CupsFaults::print(SheetPrinter &printer, ScriptedDialogs &dialogs)
{
    return printer.printSheet(m_settings, m_set, m_texts, dialogs).done();
}

void tst_CupsFaults::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("printedBefore");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("printed");
    // What the queue holds of the job afterwards: none, the job waiting, or the job
    // cancelled by the scheduler.
    QTest::addColumn<QString>("job");

    // Before the first print no printer is chosen yet; after one, the message names it.
    const QString unreachable
            = u"印刷できませんでした。\n印刷システム（CUPS）に接続できないため、"
              "%1が見つかりません。印刷システムが動いているか確かめてください。"_s;
    const QString silent
            = u"印刷できませんでした。\n%1しばらくしてから、もう一度お試しください。"_s;
    const QString named = u"プリンター「NukaporuPDF」"_s;
    const QString silentNamed
            = u"印刷システム（CUPS）が応答しないため、プリンター「NukaporuPDF」に印刷できません。"_s;
    const QString silentUnnamed = u"印刷システム（CUPS）が応答しません。"_s;
    // clang-format off
    QTest::newRow("paused") << u"paused"_s << true << u"プリンター「NukaporuPDF」は一時停止しています。印刷はプリンターが再開されるまで待機します。"_s << true << u"waiting"_s;
    QTest::newRow("not accepting") << u"not accepting"_s << true << u"印刷できませんでした。\nプリンター「NukaporuPDF」は今、印刷を受け付けていません。"_s << false << u"none"_s;
    QTest::newRow("scheduler stopped") << u"scheduler stopped"_s << true << unreachable.arg(named) << false << u"none"_s;
    QTest::newRow("scheduler stopped, first print") << u"scheduler stopped"_s << false << unreachable.arg(u"プリンター"_s) << false << u"none"_s;
    QTest::newRow("scheduler not answering") << u"scheduler not answering"_s << true << silent.arg(silentNamed) << false << u"none"_s;
    QTest::newRow("scheduler not answering, first print") << u"scheduler not answering"_s << false << silent.arg(silentUnnamed) << false << u"none"_s;
    QTest::newRow("spool full") << u"spool full"_s << true << u"印刷できませんでした。\nプリンター「NukaporuPDF」に送った印刷ジョブが受け付けられませんでした。"_s << false << u"dropped"_s;
    // clang-format on
}

void tst_CupsFaults::faults()
{
    QFETCH(QString, fault);
    QFETCH(bool, printedBefore);
    QFETCH(QString, message);
    QFETCH(bool, printed);
    QFETCH(QString, job);

    SheetPrinter printer;
    ScriptedDialogs dialogs;
    PrinterChoice choice;
    if (printedBefore) {
        titleJobs(printer);
        QVERIFY(print(printer, dialogs));
        QCOMPARE(dialogs.messages, QStringList());
        choice = KeepPrinterChoice(printer.printer());
    }
    const PrinterStatus before = queueNow();
    QVERIFY(before.found && before.accepting && !before.paused);
    QVERIFY2(applyFault(fault), qPrintable(fault));

    // The window goes on with its events while the print system is asked.
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    const bool wentOut = print(printer, dialogs);
    const qint64 waited = clock.elapsed();
    ticker.stop();

    QCOMPARE(wentOut, printed);
    if (job == u"dropped"_s) {
        // Then the print system's own words: the scheduler refuses the document (HTTP 413),
        // or cancels the job once made.
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.first().startsWith(message),
                 qPrintable(dialogs.messages.first()));
    } else {
        QCOMPARE(dialogs.messages, QStringList{message});
    }
    // Asked twice at most (before the job and after it), each bounded.
    const PrintSystem system;
    QVERIFY2(waited < 2 * system.longestWait().count() + 10000,
             qPrintable(QString::number(waited)));
    if (fault == u"scheduler not answering"_s) {
        QVERIFY2(waited >= system.timeout().count(), qPrintable(QString::number(waited)));
        QVERIFY2(ticks >= 10, qPrintable(u"%1 ticks in %2 ms"_s.arg(ticks).arg(waited)));
    }
    if (printedBefore)
        QVERIFY(KeepPrinterChoice(printer.printer()) == choice);

    // Once the cause is gone: the job went out or it did not, and the next print goes out.
    restoreAll();
    // The job is looked up by the id the print system gave it, whatever else its history
    // holds or has forgotten.
    QVERIFY(queueNow().found);
    if (job == u"none"_s) {
        QCOMPARE(printer.lastJob(), 0);
    } else if (job == u"dropped"_s) {
        // A full spool refuses the document, or takes the job and cancels it.
        QVERIFY(printer.lastJob() == 0
                || JobDropped(PrintSystem().jobStatus(CiQueue::name(), printer.lastJob())));
    } else {
        const JobStatus waiting = PrintSystem().jobStatus(CiQueue::name(), printer.lastJob());
        QVERIFY(printer.lastJob() > 0);
        QVERIFY(waiting.found);
        QVERIFY(!JobDropped(waiting));
    }
    titleJobs(printer);
    QVERIFY(print(printer, dialogs));
    QCOMPARE(dialogs.messages.size(), 1);
}

void tst_CupsFaults::hungSetUp()
{
    // プリンターの設定 on a hung print system: a message instead of a dialog that would
    // hang with it, the window running meanwhile; after SIGCONT the dialog opens.
    SheetPrinter printer;
    ScriptedDialogs dialogs;
    QVERIFY(signalScheduler(SIGSTOP));
    int ticks = 0;
    QTimer ticker;
    ticker.setInterval(50);
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start();
    printer.showPrinterSetup(dialogs);
    ticker.stop();
    QCOMPARE(dialogs.messages,
             QStringList{u"「プリンターの設定」を開けません。\n印刷システム（CUPS）が応答しません。"
                         "しばらくしてから、もう一度お試しください。"_s});
    QCOMPARE(dialogs.printerDialogs, 0);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));

    QVERIFY(signalScheduler(SIGCONT));
    printer.showPrinterSetup(dialogs);
    QCOMPARE(dialogs.printerDialogs, 1);
    QCOMPARE(dialogs.messages.size(), 1);
}

void tst_CupsFaults::removedAndAddedBack_data()
{
    QTest::addColumn<bool>("printedBefore");
    QTest::addColumn<QString>("message");

    // Without the printer CUPS has no default either, so a first print names none.
    // clang-format off
    QTest::newRow("printed before") << true << u"印刷できませんでした。\nプリンター「NukaporuPDF」が見つかりません。「プリンターの設定」でプリンターを確かめてください。"_s;
    QTest::newRow("first print") << false << u"印刷できませんでした。\nプリンターが見つかりません。「プリンターの設定」でプリンターを確かめてください。"_s;
    // clang-format on
}

void tst_CupsFaults::removedAndAddedBack()
{
    QFETCH(bool, printedBefore);
    QFETCH(QString, message);

    SheetPrinter printer;
    ScriptedDialogs dialogs;
    if (printedBefore) {
        titleJobs(printer);
        QVERIFY(print(printer, dialogs));
    }
    QVERIFY(applyFault(u"printer removed"_s));
    QVERIFY(!print(printer, dialogs));
    QCOMPARE(dialogs.messages, QStringList{message});

    // Added back under the same name: the next 印刷 finds it again.
    restoreAll();
    titleJobs(printer);
    QVERIFY(print(printer, dialogs));
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(printer.printer().printerName(), CiQueue::name());
}

void tst_CupsFaults::noInputWhileWaiting()
{
    // While 印刷 waits for the print system the window takes no input: a press of 問題作成,
    // まとめて作る (Ctrl+M) or its close box does nothing, and the job is the sheet of the
    // moment 印刷 was pressed. The scheduler is held (SIGSTOP) until the window has been
    // poked, so the pokes come while the print waits; a long timeout keeps it waiting.
    ScriptedDialogs dialogs;
    SheetPrinter printer(std::chrono::seconds(60));
    titleJobs(printer);
    MainWindow form(dialogs, printer);
    bool ended = false;
    form.setProgramEnd([&] { ended = true; });
    form.load();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Probe::clickRow(Probe::child<QListWidget>(&form, u"List1"_s), 3);
    QPushButton *generate = Probe::child<QPushButton>(&form, u"Command2"_s);
    Probe::click(generate);
    const auto pressed = form.problemSet().ProblemTexts;

    QVERIFY(signalScheduler(SIGSTOP));
    bool poked = false;
    QTimer::singleShot(100, this, [&] {
        Probe::click(generate);
        QTest::keyClick(&form, Qt::Key_M, Qt::ControlModifier);
        form.close();
        poked = true;
        signalScheduler(SIGCONT);
    });
    form.print();
    QVERIFY(poked);
    QCOMPARE(dialogs.messages, QStringList());
    QVERIFY(printer.lastJob() > 0);
    QCOMPARE(form.problemSet().ProblemTexts, pressed);
    QVERIFY(dialogs.classSetPresets.isEmpty());
    QVERIFY(!ended);
    QVERIFY(form.isVisible());

    // Afterwards the window answers again.
    Probe::click(generate);
    QVERIFY(form.problemSet().ProblemTexts != pressed);
}

void tst_CupsFaults::temporaryFolderReadOnly()
{
    // The program's own temporary folder (TMPDIR) is read-only: the job cannot be drawn,
    // the message names that folder rather than the printer, and nothing is sent.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(CiQueue::run(u"mount"_s,
                         {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64k,ro"_s, u"tmpfs"_s, dir.path()}));
    SheetPrinter printer;
    titleJobs(printer);
    ScriptedDialogs dialogs;
    const QByteArray kept = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(dir.path()));
    const bool printed = print(printer, dialogs);
    qputenv("TMPDIR", kept);
    if (kept.isEmpty())
        qunsetenv("TMPDIR");
    CiQueue::run(u"umount"_s, {dir.path()});

    QVERIFY(!printed);
    QCOMPARE(dialogs.messages,
             QStringList{
                     u"印刷できませんでした。\n一時ファイル用のフォルダー「%"
                     u"1」に書き込めませんでした。\n"
                     "フォルダー「%1」は読み取り専用なので、書き込めません。"_s.arg(dir.path())});
    QCOMPARE(printer.lastJob(), 0);
}

void tst_CupsFaults::rejectedClassSet()
{
    // まとめて作る onto a queue that takes no jobs: its progress has ended (at 0 %) before the
    // message says so, and nothing was sent.
    ScriptedDialogs dialogs;
    SheetPrinter printer;
    titleJobs(printer);
    MainWindow form(dialogs, printer);
    form.load();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Probe::clickRow(Probe::child<QListWidget>(&form, u"List1"_s), 3);
    QVERIFY(applyFault(u"not accepting"_s));
    dialogs.classSetAnswers = {ClassSetChoice{30, AnswerPages::None, ClassSetOutput::Printer}};
    form.makeClassSet();

    QCOMPARE(dialogs.messages,
             QStringList{u"印刷できませんでした。\nプリンター「NukaporuPDF」は今、"
                         "印刷を受け付けていません。"_s});
    QCOMPARE(dialogs.progressDone, QList<int>{0});
    QCOMPARE(dialogs.progressesAtMessages, QList<int>{0});
    QCOMPARE(printer.lastJob(), 0);
}

QTEST_MAIN(tst_CupsFaults)
#include "tst_cupsfaults.moc"
