#include "core/wholefile.h"

#include "core/filefailure.h"

#include <QFileInfo>

#include <cerrno>

#ifdef Q_OS_WIN
#    include <io.h>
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
    errno = 0;
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return failed(SystemFailure(errno, QFileInfo(m_path).absolutePath()));
    return {};
}

Outcome WholeFile::commit(const QByteArray &bytes)
{
    if (!m_file.isOpen())
        return failed(SystemFailure(0));
    for (qint64 done = 0; done < bytes.size();) {
        errno = 0;
        const qint64 written = m_file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            const int error = errno;
            m_file.cancelWriting();
            return failed(SystemFailure(error));
        }
        done += written;
    }
    // A disk that fills while the data waits in the system's cache tells it here.
    errno = 0;
    if (!syncToDisk(m_file.handle())) {
        const int error = errno;
        m_file.cancelWriting();
        return failed(SystemFailure(error));
    }
    errno = 0;
    if (!m_file.commit())
        return failed(SystemFailure(errno));
    return {};
}

Outcome WriteWholeFile(const QString &path, const QByteArray &bytes)
{
    WholeFile file(path);
    if (const Outcome opened = file.open(); !opened.done())
        return opened;
    return file.commit(bytes);
}
