#pragma once

// The print system CI sets up (scripts/ci-printer.sh): cupsd with the cups-pdf queue
// NukaporuPDF as the default printer. Tests that need it skip elsewhere, and fail in CI
// where it should be there.
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace CiQueue {

inline QString name()
{
    return QStringLiteral("NukaporuPDF");
}

inline bool inCi()
{
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

// The suites that print through the scheduler or stop it take turns across every build tree
// on the machine, not only within one ctest run (whose RESOURCE_LOCK sees only its own):
// held from the call to the end of the process. Close-on-exec, so that a scheduler started
// from the test does not hold the turn after it.
inline void takeTurn()
{
    static const int held = [] {
        const QByteArray path
                = QFile::encodeName(QDir::tempPath() + QStringLiteral("/nukaporu-cups.lock"));
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd >= 0)
            ::flock(fd, LOCK_EX);
        return fd;
    }();
    Q_UNUSED(held);
}

// Runs a command with a bound; returns whether it ran and exited 0.
inline bool run(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(60000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Why the queue cannot be used here, empty when it can.
inline QString missing()
{
    if (!QPrinterInfo::availablePrinterNames().contains(name()))
        return QStringLiteral("there is no %1 queue (scripts/ci-printer.sh adds it in CI)")
                .arg(name());
    return {};
}

// Why the tests that stop, pause or remove the scheduler's queue cannot run here, empty
// when they can: only in CI, as root, with the queue there.
inline QString cannotManipulate()
{
    if (!inCi())
        return QStringLiteral("stopping and pausing the print system is left to CI (CI=true), "
                              "so a user's own printers are never touched");
    if (geteuid() != 0)
        return QStringLiteral("stopping and pausing the print system needs root");
    return missing();
}

// The scheduler's process, from its pid file; where that has gone (an old cupsd shutting
// down removes it after a new one wrote it), the one process named cupsd.
inline qint64 schedulerPid()
{
    QFile file(QStringLiteral("/run/cups/cupsd.pid"));
    if (file.open(QIODevice::ReadOnly)) {
        const qint64 pid = file.readAll().trimmed().toLongLong();
        if (pid > 0 && QFile::exists(QStringLiteral("/proc/%1").arg(pid)))
            return pid;
    }
    qint64 found = 0;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        QFile comm(QStringLiteral("/proc/%1/comm").arg(entry));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "cupsd")
            continue;
        if (found != 0)
            return 0; // two schedulers: neither is surely the one CI started
        found = pid;
    }
    return found;
}

// Puts the scheduler and the queue back as CI set them up: running, answering, the queue
// there, enabled, accepting and the default.
inline bool restore(QString *output = nullptr)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CI"), QStringLiteral("true"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"),
                  {QStringLiteral(NUKAPORU_SOURCE_DIR "/scripts/ci-printer.sh")});
    const bool finished = process.waitForFinished(120000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace CiQueue
