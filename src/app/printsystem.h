#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <chrono>

// How the print system (CUPS) answered a question.
enum class PrintAnswer {
    Given,       // the print system answered
    Unreachable, // nothing listens: CUPS is not running or not installed
    Silent,      // connected, but no answer within the timeout: a hung scheduler
};

// What the print system says about one printer.
struct PrinterStatus
{
    PrintAnswer answer = PrintAnswer::Unreachable;
    bool found = false;     // the print system knows the printer
    QString name;           // the printer asked about, or the default one's name
    bool paused = false;    // stopped: jobs wait in the queue until it is resumed
    bool accepting = false; // takes new jobs
};

// What became of a document sent as a job.
struct JobReceipt
{
    PrintAnswer answer = PrintAnswer::Unreachable;
    int job = 0;     // the job's id; 0 when the print system made none or took it back
    QString refusal; // the print system's reason when it did not take the document
};

// What the print system says about one job, looked up by its id.
struct JobStatus
{
    PrintAnswer answer = PrintAnswer::Unreachable;
    bool found = false; // still in the print system's list (it forgets finished jobs)
    int state = 0;      // IPP's job-state: 3 pending ... 9 completed
};

// Whether a job that was taken in has been dropped since. Only a job the print system
// still lists as cancelled or aborted has; a job it does not answer about, or no longer
// lists (a finished job leaves the history), is not taken for lost.
bool JobDropped(const JobStatus &status);

// One option of a job, as CUPS names it ("media", "sides", ...).
using JobOption = QPair<QByteArray, QByteArray>;

// Talks to CUPS through libcups, on a thread of its own with a connection of its own, while
// the caller's event loop keeps running: a scheduler that hangs costs the window a few
// seconds at most, never its answers. Meanwhile the program takes no input (clicks, keys,
// shortcuts and closing are let go), so nothing changes under a print being checked or
// sent.
class PrintSystem
{
public:
    // How long libcups waits for each answer by default. A SIGSTOPped cupsd accepts the
    // connection and then says nothing; libcups gives up about a second after the timeout.
    static constexpr std::chrono::milliseconds DefaultTimeout{3000};

    explicit PrintSystem(std::chrono::milliseconds timeout = DefaultTimeout);

    // The named printer, or the default one for an empty name. Each of these returns
    // within longestWait() whatever the print system does.
    PrinterStatus ask(const QString &printerName) const;

    // Sends the PDF as one job titled `title`. A job the print system did not take in
    // whole is cancelled, also when it answers only after the wait was given up.
    JobReceipt send(const QString &printerName,
                    const QString &title,
                    const QByteArray &document,
                    const QList<JobOption> &options) const;

    JobStatus jobStatus(const QString &printerName, int job) const;

    std::chrono::milliseconds timeout() const { return m_timeout; }
    // The timeout, libcups' extra second and some slack for a loaded machine.
    std::chrono::milliseconds longestWait() const { return m_timeout + std::chrono::seconds(2); }

private:
    std::chrono::milliseconds m_timeout;
};
