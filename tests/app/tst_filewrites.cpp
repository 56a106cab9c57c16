// Every way the program writes a file (the command line, PDFに保存, まとめて作る into a PDF,
// 印刷 into a file) on file systems that cannot take it: a full disk, a nearly full one, one
// with room for half the file, a device node in the file's place and a place that is no
// disk at all. The existing file survives byte for byte, nothing is left behind, and the
// message names the file and the system's reason.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "sheet/fonttable.h"
#include "support/folderfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString NoSpace = u"ディスクの空き容量が足りません。"_s;

struct Written
{
    bool done = false;
    QString message; // what the user was told, empty for none
};

// Fills the file system until at most `leave` bytes are free; returns the filler's path.
QString fillDisk(const QString &folder, qint64 leave)
{
    const QString filler = QDir(folder).filePath(u"filler"_s);
    QFile file(filler);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {};
    const QByteArray block(4096, 'x');
    while (QStorageInfo(folder).bytesAvailable() > leave) {
        if (file.write(block) != block.size())
            break;
    }
    return filler;
}
} // namespace

class tst_FileWrites : public QObject, public MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cannotWrite_data();
    void cannotWrite();

private:
    Written write(const QString &writer, const QString &path);
    QString mountSmallDisk(QString *why);

    QTemporaryDir m_dir;
    QStringList m_mounts;
};

void tst_FileWrites::initTestCase()
{
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
    umask(022);
}

void tst_FileWrites::init()
{
    QVERIFY(openForm());
    // A kind of year 2, a set of problems, and answers: a sheet of some tens of kilobytes.
    clickRow(list(), 3);
    click(button("Command2"));
}

void tst_FileWrites::cleanup()
{
    closeForm();
    for (const QString &mount : std::as_const(m_mounts))
        QProcess::execute(u"umount"_s, {mount});
    m_mounts.clear();
}

QString tst_FileWrites::mountSmallDisk(QString *why)
{
    if (geteuid() != 0) {
        *why = u"mounting a small tmpfs needs root (CI runs as root)"_s;
        return {};
    }
    const QString folder = m_dir.filePath(u"disk%1"_s.arg(m_mounts.size()));
    QDir().mkpath(folder);
    if (QProcess::execute(
                u"mount"_s,
                {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=1024k,mode=0755"_s, u"tmpfs"_s, folder})
        != 0) {
        *why = u"mount -t tmpfs is refused here"_s;
        return {};
    }
    m_mounts.prepend(folder);
    return folder;
}

// Writes the sheet (or a one-sheet class set) to path the way `writer` does.
Written tst_FileWrites::write(const QString &writer, const QString &path)
{
    m_dialogs->messages.clear();
    if (writer == u"command line"_s) {
        QProcess process;
        process.start(QStringLiteral(NUKAPORU_BINARY),
                      {u"--year"_s, u"2"_s, u"--kind"_s, u"13"_s, u"--pdf"_s, path});
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return {false, u"did not finish"_s};
        const QString err = QString::fromUtf8(process.readAllStandardError());
        const int code = process.exitCode();
        // Exit code 1 is a file that could not be written; anything else is a wrong answer.
        if (code != 0 && code != 1)
            return {false, u"exit code %1: %2"_s.arg(code).arg(err)};
        return {code == 0, code == 0 ? QString() : err};
    }
    bool done = false;
    if (writer == u"PDFに保存"_s) {
        m_dialogs->pdfPaths = {path};
        m_form->savePdf();
        done = QFileInfo(path).isFile() && m_dialogs->messages.isEmpty();
    } else if (writer == u"class set"_s) {
        m_dialogs->classSetAnswers
                = {ClassSetChoice{1, AnswerPages::Each, ClassSetOutput::PdfFile}};
        m_dialogs->pdfPaths = {path};
        m_form->makeClassSet();
        done = m_dialogs->messages.isEmpty();
    } else {
        m_printer->printer().setOutputFileName(path);
        m_form->print();
        done = m_dialogs->messages.isEmpty();
    }
    return {done, m_dialogs->messages.join(u'\n')};
}

void tst_FileWrites::cannotWrite_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("reason");

    const QStringList writers{
            u"command line"_s, u"PDFに保存"_s, u"class set"_s, u"print to a file"_s};
    for (const QString &writer : writers) {
        const auto row = [&](const QString &place, const QString &reason) {
            QTest::addRow("%s, %s", qPrintable(writer), qPrintable(place))
                    << writer << place << reason;
        };
        row(u"full"_s, NoSpace);
        row(u"a few KB free"_s, NoSpace);
        row(u"room for half"_s, NoSpace);
        row(u"device node"_s,
            u"ふつうのファイルではない（装置やパイプなど）ので、置き換えません。"_s);
        row(u"not a disk"_s, u"この場所にはファイルを作れません。"_s);
    }
}

void tst_FileWrites::cannotWrite()
{
    QFETCH(QString, writer);
    QFETCH(QString, place);
    QFETCH(QString, reason);

    QString folder;
    QString path;
    QByteArray old;
    QString filler;
    if (place == u"not a disk"_s) {
        folder = u"/proc"_s;
        path = u"/proc/nukaporu-%1.pdf"_s.arg(QCoreApplication::applicationPid());
    } else {
        QString why;
        folder = mountSmallDisk(&why);
        if (folder.isEmpty()) {
            if (qEnvironmentVariable("CI") == u"true"_s)
                QFAIL(qPrintable(why));
            QSKIP(qPrintable(why));
        }
        path = QDir(folder).filePath(u"sheet.pdf"_s);
        if (place == u"device node"_s) {
            // A character device like /dev/null, in the test's own file system.
            QVERIFY(::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3))
                    == 0);
        } else {
            // An earlier sheet by the same writer, which must survive the failed write.
            const Written first = write(writer, path);
            QVERIFY2(first.done, qPrintable(first.message));
            old = FileContents(path);
            QVERIFY(old.startsWith("%PDF-"));
            const qint64 leave = place == u"full"_s            ? 0
                                 : place == u"a few KB free"_s ? 4 * 1024
                                                               : old.size() / 2;
            filler = fillDisk(folder, leave);
            QVERIFY(!filler.isEmpty());
            QVERIFY(QStorageInfo(folder).bytesAvailable() <= leave);
            QVERIFY2(QStorageInfo(folder).bytesAvailable() < old.size(),
                     "the new file must not fit");
        }
    }
    const QStringList before = QFileInfo(folder).isDir() && folder != u"/proc"_s
                                       ? FolderEntries(folder)
                                       : QStringList();

    const Written again = write(writer, path);
    QVERIFY(!again.done);
    QVERIFY2(again.message.contains(QDir::toNativeSeparators(path)), qPrintable(again.message));
    QVERIFY2(again.message.contains(reason), qPrintable(again.message));
    QVERIFY2(!again.message.contains(NoSpace) || reason == NoSpace, qPrintable(again.message));

    if (place == u"not a disk"_s) {
        QVERIFY(!QFileInfo::exists(path));
        return;
    }
    // Nothing replaced, nothing left behind.
    QCOMPARE(FolderEntries(folder), before);
    if (place == u"device node"_s) {
        struct stat node
        {
        };
        QVERIFY(::stat(QFile::encodeName(path).constData(), &node) == 0);
        QVERIFY(S_ISCHR(node.st_mode));
        return;
    }
    QCOMPARE(FileContents(path), old);

    // With room again, the same writer replaces the file.
    QVERIFY(QFile::remove(filler));
    const Written third = write(writer, path);
    QVERIFY2(third.done, qPrintable(third.message));
    QVERIFY(FileContents(path).startsWith("%PDF-"));
    QCOMPARE(FolderEntries(folder), QStringList{u"sheet.pdf"_s});
}

QTEST_MAIN(tst_FileWrites)
#include "tst_filewrites.moc"
