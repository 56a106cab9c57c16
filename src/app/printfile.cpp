#include "app/printfile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString noSpace()
{
    return QStringLiteral("ディスクの空き容量が足りません。");
}

// A failed write on a disk with less than this left is taken for a full disk.
constexpr qint64 NearlyFull = 1024 * 1024;

// Qt writes a PDF with a classic cross-reference table: "startxref" at the end gives the
// table's offset, so a file that lost bytes anywhere before it no longer points at "xref".
bool isWholePdf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64 || file.read(5) != "%PDF-")
        return false;
    const qint64 size = file.size();
    const qint64 tailStart = qMax<qint64>(0, size - 256);
    if (!file.seek(tailStart))
        return false;
    const QByteArray tail = file.readAll().trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 table = tail.mid(at + 9, tail.size() - at - 9 - 5).trimmed().toLongLong(&ok);
    if (!ok || table <= 0 || table >= size || !file.seek(table))
        return false;
    return file.read(4) == "xref";
}

// Whether what was written has reached the disk. A write-back error, such as a disk
// that filled meanwhile, shows here if nowhere else.
bool synced(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The permissions a new file of this user gets, as the program had written it directly.
QFileDevice::Permissions newFilePermissions()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const mode_t mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    if (mode & S_IRUSR)
        permissions |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & S_IWUSR)
        permissions |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & S_IRGRP)
        permissions |= QFileDevice::ReadGroup;
    if (mode & S_IWGRP)
        permissions |= QFileDevice::WriteGroup;
    if (mode & S_IROTH)
        permissions |= QFileDevice::ReadOther;
    if (mode & S_IWOTH)
        permissions |= QFileDevice::WriteOther;
    return permissions;
}
} // namespace

PrintFile::PrintFile(const QString &target)
    : m_target(target)
    , m_folder(QFileInfo(target).absolutePath())
{}

QString PrintFile::open()
{
    const QFileInfo target(m_target);
    const QFileInfo folder(m_folder);
    if (target.isDir())
        return QStringLiteral("同じ名前のフォルダーがあります。");
    if (!folder.isDir())
        return QStringLiteral("フォルダー「%1」がありません。")
                .arg(QDir::toNativeSeparators(m_folder));
    if (::access(QFile::encodeName(m_folder).constData(), W_OK | X_OK) != 0)
        return QStringLiteral("フォルダー「%1」に書き込む権限がありません。")
                .arg(QDir::toNativeSeparators(m_folder));
    if (target.exists() && !target.isWritable())
        return QStringLiteral("ファイルが書き込み禁止になっています。");

    // Hidden, so that a half-written sheet never shows in the user's folder.
    m_temporary.setFileTemplate(
            QDir(m_folder).filePath(QStringLiteral(".%1.XXXXXX").arg(target.fileName())));
    if (!m_temporary.open())
        return writeFailure();
    m_temporary.close();
    return {};
}

QString PrintFile::writeFailure() const
{
    const QStorageInfo disk(m_folder);
    if (disk.isValid() && disk.bytesAvailable() < NearlyFull)
        return noSpace();
    return QStringLiteral("書き込みが途中で失敗しました。");
}

QString PrintFile::commit()
{
    const QString written = m_temporary.fileName();
    if (!synced(written) || !isWholePdf(written))
        return writeFailure();

    const QFileInfo target(m_target);
    QFile::setPermissions(written,
                          target.exists() ? QFile::permissions(m_target) : newFilePermissions());
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(m_target).constData())
        != 0) {
        if (errno == ENOSPC)
            return noSpace();
        if (errno == EISDIR)
            return QStringLiteral("同じ名前のフォルダーがあります。");
        return QStringLiteral("ファイルを置き換えられませんでした。");
    }
    m_temporary.setAutoRemove(false);
    return {};
}
