// The reasons a file could not be written: Windows' error codes in the same words as the
// errors of the same cause, and a file that another program holds open (the latter for
// real only on Windows, where the cross-build runs it under wine).
#include "core/filefailure.h"
#include "core/wholefile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

#ifdef Q_OS_WIN
#    include <windows.h>
#endif

using namespace Qt::StringLiterals;

class tst_FileFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowsCodes_data();
    void windowsCodes();
    void heldOpen_data();
    void heldOpen();
};

void tst_FileFailure::windowsCodes_data()
{
    QTest::addColumn<unsigned long>("code");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("reason");

    const QString folder = QDir::tempPath();
    QTest::newRow("sharing violation")
            << 32ul << QString() << u"ほかのプログラムがこのファイルを開いています。"_s;
    QTest::newRow("lock violation")
            << 33ul << QString() << u"ほかのプログラムがこのファイルを開いています。"_s;
    QTest::newRow("mapped by another program")
            << 1224ul << QString() << u"ほかのプログラムがこのファイルを開いています。"_s;
    // Errno's words for the same cause, the folder named where a refusal concerns it.
    QTest::newRow("access denied") << 5ul << QString() << SystemFailure(EACCES);
    QTest::newRow("access denied in a folder") << 5ul << folder << SystemFailure(EACCES, folder);
    QTest::newRow("disk full") << 112ul << QString() << SystemFailure(ENOSPC);
    QTest::newRow("handle disk full") << 39ul << QString() << SystemFailure(ENOSPC);
    QTest::newRow("path not found") << 3ul << QString() << SystemFailure(ENOENT);
    QTest::newRow("write protected") << 19ul << folder << SystemFailure(EROFS, folder);
    QTest::newRow("name too long") << 206ul << QString() << SystemFailure(ENAMETOOLONG);
    QTest::newRow("device error") << 31ul << QString() << SystemFailure(EIO);
    QTest::newRow("no error told") << 0ul << QString() << u"書き込みが途中で失敗しました。"_s;
}

void tst_FileFailure::windowsCodes()
{
    QFETCH(unsigned long, code);
    QFETCH(QString, folder);
    QFETCH(QString, reason);

    QCOMPARE(WindowsFailure(code, folder), reason);
}

void tst_FileFailure::heldOpen_data()
{
    QTest::addColumn<bool>("shareDelete");
    QTest::addColumn<bool>("refused");

    // A viewer that opens without letting others delete keeps the file; one that allows it
    // is not what keeps it.
    QTest::newRow("held by a viewer") << false << true;
    QTest::newRow("open, deletion shared") << true << false;
}

void tst_FileFailure::heldOpen()
{
#ifndef Q_OS_WIN
    QSKIP("only Windows keeps a file that another program holds open");
#else
    QFETCH(bool, shareDelete);
    QFETCH(bool, refused);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"開いている.pdf"_s);
    const QByteArray old = "old contents";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    HANDLE viewer = CreateFileW(name.c_str(),
                                GENERIC_READ,
                                FILE_SHARE_READ
                                        | (shareDelete ? FILE_SHARE_DELETE | FILE_SHARE_WRITE : 0),
                                nullptr,
                                OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    QVERIFY(viewer != INVALID_HANDLE_VALUE);

    const Outcome written = WriteWholeFile(path, "new contents");
    const QString heldFailure = HeldOpenFailure(path);
    CloseHandle(viewer);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    if (refused) {
        QVERIFY(!written.done());
        QCOMPARE(written.message,
                 FileFailureMessage(path, u"ほかのプログラムがこのファイルを開いています。"_s));
        QCOMPARE(heldFailure, u"ほかのプログラムがこのファイルを開いています。"_s);
        QCOMPARE(file.readAll(), old);
        // Once the viewer lets go, the same write goes through.
        file.close();
        QVERIFY(WriteWholeFile(path, "new contents").done());
    } else {
        // Whether Windows then replaces a file still open is its own affair; the program
        // must not blame the other program for it.
        QVERIFY(heldFailure.isEmpty());
        QVERIFY(!written.message.contains(u"ほかのプログラム"_s));
    }
#endif
}

QTEST_GUILESS_MAIN(tst_FileFailure)
#include "tst_filefailure.moc"
