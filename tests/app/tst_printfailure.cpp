#include "app/pdfwords.h"
#include "app/printerchoice.h"
#include "app/printsystem.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/folderfiles.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Printing where it cannot work. CTest runs this with CUPS_SERVER pointing at a socket
// that does not exist, so there is no printer at all, as on a machine without CUPS.
class tst_PrintFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noPrinter();
    void unwritableFile_data();
    void unwritableFile();
    void fullDisk_data();
    void fullDisk();
    void replacesOnlyWhenWhole();
    void temporaryFolder_data();
    void temporaryFolder();
    void jobStates_data();
    void jobStates();
    void sides_data();
    void sides();

private:
    // Prints to the file and says what the user was told.
    QStringList printTo(SheetPrinter &printer, const QString &path, bool *printed = nullptr);

    WorksheetSettings m_settings;
    ProblemSet m_set = GenTest::runSeeded(1, 1, 2);
    SheetTexts m_texts;
};

namespace {
const QByteArray OldSheet = "an earlier sheet, kept until a whole new one is written";

QString fileMessage(const QString &path, const QString &reason)
{
    return u"印刷できませんでした。\n「%1」に保存できませんでした。\n%2"_s.arg(path, reason);
}

bool runAsRoot()
{
    return geteuid() == 0;
}

// A small tmpfs of its own, mounted while the test runs and always unmounted after.
class SmallDisk
{
public:
    bool mount(const QString &where, int kib)
    {
        m_where = where;
        m_mounted = QProcess::execute(u"mount"_s,
                                      {u"-t"_s,
                                       u"tmpfs"_s,
                                       u"-o"_s,
                                       u"size=%1k,mode=0755"_s.arg(kib),
                                       u"tmpfs"_s,
                                       where})
                    == 0;
        return m_mounted;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(u"umount"_s, {m_where});
    }

private:
    QString m_where;
    bool m_mounted = false;
};

// Fills the disk until only `leave` bytes are free; returns the filler's path.
QString fillDisk(const QString &folder, qint64 leave)
{
    const QString filler = QDir(folder).filePath(u"filler"_s);
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    const QByteArray block(4096, 'x');
    while (QStorageInfo(folder).bytesAvailable() > leave) {
        if (file.write(block) != block.size() || !file.flush())
            break;
        QStorageInfo disk(folder);
        disk.refresh();
    }
    return filler;
}
} // namespace

void tst_PrintFailure::initTestCase()
{
    InstallFontSubstitutions();
    umask(022);
}

QStringList tst_PrintFailure::printTo(SheetPrinter &printer, const QString &path, bool *printed)
{
    printer.printer().setOutputFileName(path);
    ScriptedDialogs dialogs;
    const bool done = printer.printSheet(m_settings, m_set, m_texts, dialogs).done();
    if (printed)
        *printed = done;
    return dialogs.messages;
}

void tst_PrintFailure::noPrinter()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QFAIL("printers are visible although CUPS_SERVER points nowhere; run through CTest");

    SheetPrinter printer;
    ScriptedDialogs dialogs;
    const QString expected = u"印刷できませんでした。\n"
                             "印刷システム（CUPS）に接続できないため、プリンターが見つかりません。"
                             "印刷システムが動いているか確かめてください。"_s;
    QVERIFY(!printer.printSheet(m_settings, m_set, m_texts, dialogs).done());
    QCOMPARE(dialogs.messages, QStringList{expected});

    // Nothing changed: no file was chosen behind the user's back, and the next press
    // fails the same way.
    QCOMPARE(printer.printer().outputFileName(), QString());
    QVERIFY(!printer.printSheet(m_settings, m_set, m_texts, dialogs).done());
    QCOMPARE(dialogs.messages, (QStringList{expected, expected}));

    // A print system that is not there answers at once: the set-up still opens, for a
    // file is all it can offer.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"chosen.pdf"_s);
    dialogs.printerAnswers = {[&](QPrinter &p) {
        p.setOutputFileName(path);
        return true;
    }};
    printer.showPrinterSetup(dialogs);
    QCOMPARE(dialogs.printerDialogs, 1);
    QCOMPARE(dialogs.messages.size(), 2);
    QVERIFY(printer.printSheet(m_settings, m_set, m_texts, dialogs).done());
    QCOMPARE(dialogs.messages.size(), 2);
    QCOMPARE(ReadPdfText(path).Pages, 1);
}

void tst_PrintFailure::unwritableFile_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("needsNonRoot");

    // The folder of the test is written as {dir}.
    // clang-format off
    QTest::newRow("missing folder") << u"missing/sheet.pdf"_s << u"フォルダー「{dir}/missing」がありません。"_s << false;
    QTest::newRow("folder in the way") << u"in-the-way.pdf"_s << u"同じ名前のフォルダーがあります。"_s << false;
    QTest::newRow("read-only folder") << u"locked/sheet.pdf"_s << u"フォルダー「{dir}/locked」に書き込む権限がありません。"_s << true;
    QTest::newRow("read-only file") << u"old.pdf"_s << u"ファイルが書き込み禁止になっています。"_s << true;
    // clang-format on
}

void tst_PrintFailure::unwritableFile()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QFETCH(bool, needsNonRoot);
    if (needsNonRoot && runAsRoot())
        QSKIP("root writes through missing write permissions; this case is checked as a user");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir(u"in-the-way.pdf"_s));
    QVERIFY(QDir(dir.path()).mkdir(u"locked"_s));
    QVERIFY(QFile::setPermissions(dir.filePath(u"locked"_s), QFile::ReadOwner | QFile::ExeOwner));
    QFile old(dir.filePath(u"old.pdf"_s));
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(OldSheet) == OldSheet.size());
    old.close();
    QVERIFY(old.setPermissions(QFile::ReadOwner));
    const QStringList before = FolderEntries(dir.path());

    const QString path = dir.filePath(target);
    SheetPrinter printer;
    bool printed = true;
    QCOMPARE(printTo(printer, path, &printed),
             QStringList{fileMessage(path, reason.replace(u"{dir}"_s, dir.path()))});
    QVERIFY(!printed);
    QCOMPARE(FolderEntries(dir.path()), before);
    QCOMPARE(FolderEntries(dir.filePath(u"locked"_s)), QStringList());
    QCOMPARE(FileContents(dir.filePath(u"old.pdf"_s)), OldSheet);
    QCOMPARE(printer.printer().outputFileName(), path);

    // Once a writable file is chosen, the same printer prints.
    const QString good = dir.filePath(u"good.pdf"_s);
    QCOMPARE(printTo(printer, good), QStringList());
    QCOMPARE(ReadPdfText(good).Pages, 1);
    QFile::setPermissions(dir.filePath(u"locked"_s),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void tst_PrintFailure::fullDisk_data()
{
    QTest::addColumn<qint64>("free");
    QTest::addColumn<bool>("fileThere");

    // A sheet's PDF takes some tens of kilobytes; 8 KiB is room for its first part only.
    // clang-format off
    QTest::newRow("full, new file") << qint64(0) << false;
    QTest::newRow("full, file there") << qint64(0) << true;
    QTest::newRow("nearly full, new file") << qint64(8 * 1024) << false;
    QTest::newRow("nearly full, file there") << qint64(8 * 1024) << true;
    // clang-format on
}

void tst_PrintFailure::fullDisk()
{
    QFETCH(qint64, free);
    QFETCH(bool, fileThere);
    if (!runAsRoot())
        QSKIP("mounting a small tmpfs needs root (CI runs as root)");

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    SmallDisk disk;
    QVERIFY2(disk.mount(dir.path(), 512), "mount -t tmpfs failed");
    const QString path = dir.filePath(u"sheet.pdf"_s);
    if (fileThere) {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(OldSheet) == OldSheet.size());
    }
    const QString filler = fillDisk(dir.path(), free);
    QVERIFY(!filler.isEmpty());
    QVERIFY(QStorageInfo(dir.path()).bytesAvailable() <= free);
    const QStringList before = FolderEntries(dir.path());

    SheetPrinter printer;
    bool printed = true;
    QCOMPARE(printTo(printer, path, &printed),
             QStringList{fileMessage(path, u"ディスクの空き容量が足りません。"_s)});
    QVERIFY(!printed);
    QCOMPARE(FolderEntries(dir.path()), before);
    if (fileThere)
        QCOMPARE(FileContents(path), OldSheet);

    // With room again, the next print writes the file.
    QVERIFY(QFile::remove(filler));
    QCOMPARE(printTo(printer, path), QStringList());
    QCOMPARE(ReadPdfText(path).Pages, 1);
    QCOMPARE(FolderEntries(dir.path()), QStringList{u"sheet.pdf"_s});
}

void tst_PrintFailure::replacesOnlyWhenWhole()
{
    // A good print replaces an existing file, keeping its permissions, and a new file gets
    // the user's usual ones; nothing else is left in the folder.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString kept = dir.filePath(u"kept.pdf"_s);
    QFile old(kept);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(OldSheet) == OldSheet.size());
    old.close();
    const QFile::Permissions ownerOnly
            = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QVERIFY(old.setPermissions(ownerOnly));

    SheetPrinter printer;
    QCOMPARE(printTo(printer, kept), QStringList());
    QCOMPARE(ReadPdfText(kept).Pages, 1);
    QCOMPARE(QFile::permissions(kept), ownerOnly);

    const QString fresh = dir.filePath(u"fresh.pdf"_s);
    QCOMPARE(printTo(printer, fresh), QStringList());
    QCOMPARE(ReadPdfText(fresh).Pages, 1);
    QCOMPARE(QFile::permissions(fresh), ownerOnly | QFile::ReadGroup | QFile::ReadOther);
    QCOMPARE(FolderEntries(dir.path()), (QStringList{u"fresh.pdf"_s, u"kept.pdf"_s}));
}

void tst_PrintFailure::temporaryFolder_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("read-only") << u"read-only"_s << u"は読み取り専用なので、書き込めません。"_s;
    QTest::newRow("full") << u"full"_s << u"ディスクの空き容量が足りません。"_s;
    // clang-format on
}

void tst_PrintFailure::temporaryFolder()
{
    // The program's own temporary folder (TMPDIR) cannot hold the print: the message names
    // that folder, not the printer or the target, and the target stays as it was.
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    if (!runAsRoot())
        QSKIP("mounting a small tmpfs needs root (CI runs as root)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString temporary = dir.filePath(u"tmp"_s);
    QVERIFY(QDir().mkpath(temporary));
    SmallDisk disk;
    QVERIFY2(disk.mount(temporary, 512), "mount -t tmpfs failed");
    if (fault == u"full"_s)
        QVERIFY(!fillDisk(temporary, 0).isEmpty());
    else
        QVERIFY(QProcess::execute(u"mount"_s, {u"-o"_s, u"remount,ro"_s, temporary}) == 0);
    const QString path = dir.filePath(u"sheet.pdf"_s);
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write(OldSheet) == OldSheet.size());
    old.close();

    const QByteArray kept = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary));
    SheetPrinter printer;
    bool printed = true;
    const QStringList told = printTo(printer, path, &printed);
    qputenv("TMPDIR", kept);
    if (kept.isEmpty())
        qunsetenv("TMPDIR");

    QVERIFY(!printed);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(u"一時ファイル用のフォルダー「%1」"_s.arg(temporary)),
             qPrintable(told.first()));
    QVERIFY2(told.first().contains(reason), qPrintable(told.first()));
    QCOMPARE(FileContents(path), OldSheet);
}

void tst_PrintFailure::jobStates_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("dropped");

    const int given = int(PrintAnswer::Given);
    // IPP's job states as libcups reports them; a finished job may already be gone from the
    // print system's history, and a print system may not answer at all.
    // clang-format off
    QTest::newRow("pending") << given << true << 3 << false;
    QTest::newRow("held") << given << true << 4 << false;
    QTest::newRow("processing") << given << true << 5 << false;
    QTest::newRow("stopped") << given << true << 6 << false;
    QTest::newRow("cancelled") << given << true << 7 << true;
    QTest::newRow("aborted") << given << true << 8 << true;
    QTest::newRow("completed") << given << true << 9 << false;
    QTest::newRow("no longer listed") << given << false << 0 << false;
    QTest::newRow("no answer") << int(PrintAnswer::Silent) << false << 0 << false;
    QTest::newRow("not reachable") << int(PrintAnswer::Unreachable) << false << 0 << false;
    // clang-format on
}

void tst_PrintFailure::jobStates()
{
    QFETCH(int, answer);
    QFETCH(bool, found);
    QFETCH(int, state);
    QFETCH(bool, dropped);
    JobStatus status;
    status.answer = PrintAnswer(answer);
    status.found = found;
    status.state = state;
    QCOMPARE(JobDropped(status), dropped);
}

void tst_PrintFailure::sides_data()
{
    QTest::addColumn<int>("duplex");
    QTest::addColumn<bool>("oneSided");
    QTest::addColumn<QString>("sides");
    // clang-format off
    QTest::newRow("one-sided printer") << int(QPrinter::DuplexNone) << false << u"one-sided"_s;
    QTest::newRow("printer's own choice") << int(QPrinter::DuplexAuto) << false << u"two-sided-long-edge"_s;
    QTest::newRow("long edge") << int(QPrinter::DuplexLongSide) << false << u"two-sided-long-edge"_s;
    QTest::newRow("short edge") << int(QPrinter::DuplexShortSide) << false << u"two-sided-short-edge"_s;
    QTest::newRow("long edge, answer after each sheet") << int(QPrinter::DuplexLongSide) << true << u"one-sided"_s;
    QTest::newRow("short edge, answer after each sheet") << int(QPrinter::DuplexShortSide) << true << u"one-sided"_s;
    // clang-format on
}

void tst_PrintFailure::sides()
{
    // What a job asks the print system for: a set with an answer page after each sheet is
    // printed one-sided, or each answer would land on the back of its sheet.
    QFETCH(int, duplex);
    QFETCH(bool, oneSided);
    QFETCH(QString, sides);
    QCOMPARE(JobSides(QPrinter::DuplexMode(duplex), QPageLayout::Portrait, oneSided),
             sides.toUtf8());
}

QTEST_MAIN(tst_PrintFailure)
#include "tst_printfailure.moc"
