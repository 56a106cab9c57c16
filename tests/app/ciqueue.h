#pragma once

// The print system CI sets up (scripts/ci-printer.sh): cupsd with the cups-pdf queue
// NukaporuPDF as the default printer. Tests that need it skip elsewhere, and fail in CI
// where it should be there.
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QString>
#include <QStringList>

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

// The scheduler's process, from its pid file.
inline qint64 schedulerPid()
{
    QFile file(QStringLiteral("/run/cups/cupsd.pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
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
