#pragma once

#include <QString>

#include <chrono>

// What the print system (CUPS) says about one printer.
struct PrinterStatus
{
    enum class Answer {
        Given,       // the print system answered
        Unreachable, // nothing listens: CUPS is not running or not installed
        Silent,      // connected, but no answer within the timeout: a hung scheduler
    };

    Answer answer = Answer::Unreachable;
    bool found = false;          // the print system knows the printer
    QString name;                // the printer asked about, or the default one's name
    bool paused = false;         // stopped: jobs wait in the queue until it is resumed
    bool accepting = false;      // takes new jobs
    int lastJob = 0;             // the newest job of this user and title on it, 0 before any
    bool lastJobDropped = false; // that job was cancelled or aborted: its document never came
};

// Asks CUPS through libcups, on a thread of its own with a connection of its own, while the
// caller's event loop keeps running: a scheduler that hangs costs the window a few seconds
// at most, never its answers. A press that arrives meanwhile must not ask again; callers
// keep their own guard.
class PrintSystem
{
public:
    // How long libcups waits for each answer by default. A SIGSTOPped cupsd accepts the
    // connection and then says nothing; libcups gives up about a second after the timeout.
    static constexpr std::chrono::milliseconds DefaultTimeout{3000};

    explicit PrintSystem(std::chrono::milliseconds timeout = DefaultTimeout);

    // The named printer, or the default one for an empty name, and the newest of this
    // user's jobs on it titled jobName. Returns within longestWait() whatever the print
    // system does.
    PrinterStatus Ask(const QString &printerName, const QString &jobName) const;

    std::chrono::milliseconds timeout() const { return m_timeout; }
    // The timeout, libcups' extra second and some slack for a loaded machine.
    std::chrono::milliseconds longestWait() const { return m_timeout + std::chrono::seconds(2); }

private:
    std::chrono::milliseconds m_timeout;
};
