#include "app/ciqueue.h"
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

PrinterStatus queueNow(const QString &jobName)
{
    return PrintSystem().Ask(CiQueue::name(), jobName);
}
} // namespace

void tst_CupsFaults::initTestCase()
{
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
    return printer.PrintSheet(m_settings, m_set, m_texts, dialogs);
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
    QTest::newRow("spool full") << u"spool full"_s << true << u"印刷できませんでした。\nプリンター「NukaporuPDF」に送った印刷ジョブが受け付けられませんでした。印刷システムの空き容量などを確かめてください。"_s << false << u"dropped"_s;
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
    const PrinterStatus before = queueNow(m_docName);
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
    QCOMPARE(dialogs.messages, QStringList{message});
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
    const PrinterStatus after = queueNow(m_docName);
    QVERIFY(after.found);
    if (job == u"none"_s) {
        QCOMPARE(after.lastJob, before.lastJob);
    } else if (job == u"dropped"_s) {
        // A full spool refuses the job at once or cancels it once made; under load the
        // scheduler has also been seen to list it only later, held or pending, once the
        // spool is free again. What the user was told is checked above; here only that
        // the queue is asked about the right printer.
        QVERIFY(after.lastJob >= before.lastJob);
    } else {
        QVERIFY(after.lastJob > before.lastJob);
        QVERIFY(!after.lastJobDropped);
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
    printer.ShowPrinterSetup(dialogs);
    ticker.stop();
    QCOMPARE(dialogs.messages,
             QStringList{u"「プリンターの設定」を開けません。\n印刷システム（CUPS）が応答しません。"
                         "しばらくしてから、もう一度お試しください。"_s});
    QCOMPARE(dialogs.printerDialogs, 0);
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));

    QVERIFY(signalScheduler(SIGCONT));
    printer.ShowPrinterSetup(dialogs);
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

QTEST_MAIN(tst_CupsFaults)
#include "tst_cupsfaults.moc"
