#include "core/wholefile.h"

#include "core/filefailure.h"

#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#    include <io.h>
#    include <windows.h>
#else
#    include <unistd.h>
#endif

namespace {
bool syncToDisk(int handle)
{
#ifdef Q_OS_WIN
    return _commit(handle) == 0;
#else
    return ::fsync(handle) == 0;
#endif
}

// Before a call whose failure is told: no earlier error is taken for its own.
void clearError()
{
    errno = 0;
#ifdef Q_OS_WIN
    SetLastError(0);
#endif
}

// Why the call just made failed. Qt's files on Windows are Windows' own calls, which set
// their error code and not errno; the C runtime's (_commit) set errno.
QString lastFailure(const QString &folder = QString())
{
#ifdef Q_OS_WIN
    if (errno == 0)
        return WindowsFailure(GetLastError(), folder);
#endif
    return SystemFailure(errno, folder);
}
} // namespace

WholeFile::WholeFile(const QString &path)
    : m_path(path)
    , m_file(path)
{}

Outcome WholeFile::failed(const QString &reason) const
{
    return Outcome::failed(FileFailureMessage(m_path, reason));
}

Outcome WholeFile::open()
{
    if (const QString reason = TargetFailure(m_path); !reason.isEmpty())
        return failed(reason);
    // Unbuffered: a buffered write of a small file "succeeds" in memory, and the failed
    // flush at commit time would go unreported.
    clearError();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(lastFailure(QFileInfo(m_path).absolutePath()));
    return {};
}

Outcome WholeFile::commit(const QByteArray &bytes)
{
    if (!m_file.isOpen())
        return failed(SystemFailure(0));
    for (qint64 done = 0; done < bytes.size();) {
        clearError();
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const QString reason = lastFailure();
            m_file.cancelWriting();
            return failed(reason);
        }
        done += written;
    }
    // A disk that fills while the data waits in the system's cache tells it here.
    clearError();
    if (!syncToDisk(m_file.handle())) {
        const QString reason = lastFailure();
        m_file.cancelWriting();
        return failed(reason);
    }
    clearError();
    if (!m_file.commit()) {
        // A program that opened the file after open() keeps it from being replaced; Windows
        // may tell that as a refusal, so it is asked about first.
        const QString held = HeldOpenFailure(m_path);
        return failed(held.isEmpty() ? lastFailure() : held);
    }
    return {};
}

Outcome WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    WholeFile file(path);
    if (const Outcome opened = file.open(); !opened.done())
        return opened;
    return file.commit(bytes);
}
