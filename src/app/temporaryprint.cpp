#include "app/temporaryprint.h"

#include "core/filefailure.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#ifdef Q_OS_WIN
#    include <io.h>
#else
#    include <fcntl.h>
#    include <unistd.h>
#endif

namespace {
Outcome folderFailure(int error)
{
    return Outcome::failed(
            TemporaryFolderFailure(QDir::tempPath(), SystemFailure(error, QDir::tempPath())));
}

// Qt writes a PDF with a classic cross-reference table: "startxref" at the end gives the
// table's offset, so a file that lost bytes anywhere before it no longer points at "xref".
bool isWholePdf(const QByteArray &pdf)
{
    if (pdf.size() < 64 || !pdf.startsWith("%PDF-"))
        return false;
    const QByteArray tail = pdf.right(256).trimmed();
    if (!tail.endsWith("%%EOF"))
        return false;
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        return false;
    bool ok = false;
    const qint64 table = tail.mid(at + 9, tail.size() - at - 9 - 5).trimmed().toLongLong(&ok);
    return ok && table > 0 && table < pdf.size() && pdf.mid(table, 4) == "xref";
}

// Whether what was written has reached the disk: a write-back error, such as a disk that
// filled meanwhile, shows here if nowhere else. Returns the error, 0 for none.
int syncError(const QString &path)
{
#ifdef Q_OS_WIN
    // Windows flushes only through a handle that may write.
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadWrite))
        return errno;
    return _commit(file.handle()) == 0 ? 0 : errno;
#else
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return error;
#endif
}

// The printer's failed write left no error behind; a write of our own to the same file
// tells what the system says now (0 when it takes it).
int probeError(const QString &path)
{
    QFile probe(path);
    errno = 0;
    if (!probe.open(QIODevice::Append | QIODevice::Unbuffered))
        return errno;
    const QByteArray block(64 * 1024, '\0');
    errno = 0;
    if (probe.write(block) != block.size())
        return errno ? errno : ENOSPC;
    return syncError(path);
}
} // namespace

Outcome OpenTemporaryPrint(QTemporaryFile &file)
{
    file.setFileTemplate(QDir(QDir::tempPath()).filePath(QStringLiteral("nukaporu-XXXXXX.pdf")));
    errno = 0;
    if (!file.open())
        return folderFailure(errno);
    file.close();
    return {};
}

Outcome ReadTemporaryPrint(QTemporaryFile &file, QByteArray &document)
{
    const QString path = file.fileName();
    if (const int error = syncError(path))
        return folderFailure(error);
    QFile written(path);
    errno = 0;
    if (!written.open(QIODevice::ReadOnly))
        return folderFailure(errno);
    document = written.readAll();
    written.close();
    if (!isWholePdf(document))
        return folderFailure(probeError(path));
    return {};
}
