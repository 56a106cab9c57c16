/*
 * Puts each question to the print system on a detached thread and turns the answer into a plain
 * struct. The public methods of PrintSystem copy their arguments, build the result that stands for
 * silence, and hand both to waitFor, which runs a nested event loop until the thread reports or
 * longestWait() is over. With CUPS, askCups, askJob, sendJob and cancelJob each open a connection
 * through connectTo and close it on return. The caller and the thread share a Pending, whose mutex
 * settles whether a result is delivered or comes too late. On Windows the same four functions
 * answer without CUPS.
 */
#include "app/printsystem.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#ifdef Q_OS_WIN
#    include <QPrinterInfo>
#else
#    include <cups/cups.h>
#endif

#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace {
#ifdef Q_OS_WIN
// Windows has no CUPS: Qt's printer list comes from the spooler, which always answers, and
// the spooler takes each job from Qt's own print engine (see SheetPrinter), which reports a
// failed one itself. No job is sent or followed here.
PrinterStatus askCups(const QByteArray &printerName, std::chrono::milliseconds)
{
    // The timeout goes unused here, and paused keeps its default of false. For a printer Qt does
    // not list, the name asked about is handed back with found and accepting both false.
    PrinterStatus status;
    status.answer = PrintAnswer::Given;
    const QPrinterInfo printer
            = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                    : QPrinterInfo::printerInfo(QString::fromUtf8(printerName));
    status.name = printer.isNull() ? QString::fromUtf8(printerName) : printer.printerName();
    status.found = !printer.isNull();
    status.accepting = status.found;
    return status;
}

JobStatus askJob(const QByteArray &, int, std::chrono::milliseconds)
{
    // The default status says Unreachable and not found, so it carries no job state to act on.
    return {};
}

bool cancelJob(const QByteArray &, int, std::chrono::milliseconds)
{
    return false;
}

JobReceipt sendJob(const QByteArray &,
                   const QByteArray &,
                   const QByteArray &,
                   const QList<JobOption> &,
                   std::chrono::milliseconds)
{
    // Job 0 in the default receipt tells the caller that no job was made.
    return {};
}
#else
// libcups calls this when an answer is overdue; returning 0 gives up waiting. The flag
// tells a silent scheduler from a lost connection.
int giveUp(http_t *, void *timedOut)
{
    *static_cast<bool *>(timedOut) = true;
    return 0;
}

struct HttpClose
{
    void operator()(http_t *http) const { httpClose(http); }
};
struct IppDelete
{
    void operator()(ipp_t *ipp) const { ippDelete(ipp); }
};
using Connection = std::unique_ptr<http_t, HttpClose>;
using Response = std::unique_ptr<ipp_t, IppDelete>;

// Names the attributes the answer is to carry.
template<std::size_t N>
void askFor(ipp_t *request, const char *const (&attributes)[N])
{
    ippAddStrings(request,
                  IPP_TAG_OPERATION,
                  IPP_TAG_KEYWORD,
                  "requested-attributes",
                  int(N),
                  nullptr,
                  attributes);
}

// The name becomes part of a URI path, so characters that may not stand there, such as a percent
// sign or bytes outside ASCII, are escaped by the coding flag.
QByteArray printerUri(const QByteArray &printer)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL,
                     uri,
                     sizeof uri,
                     "ipp",
                     nullptr,
                     "localhost",
                     ippPort(),
                     "/printers/%s",
                     printer.constData());
    return uri;
}

ipp_t *requestOn(ipp_op_t operation, const QByteArray &printer)
{
    ipp_t *request = ippNewRequest(operation);
    // An empty name leaves printer-uri out, as the question for the default printer needs: it is
    // asked before any printer is known.
    if (!printer.isEmpty()) {
        ippAddString(request,
                     IPP_TAG_OPERATION,
                     IPP_TAG_URI,
                     "printer-uri",
                     nullptr,
                     printerUri(printer).constData());
    }
    ippAddString(
            request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return request;
}

// The questions of one Ask, on one connection of their own.
class Asking
{
public:
    explicit Asking(http_t *http)
        : m_http(http)
    {}

    // Sends the request (which it takes over). No response means no answer came, and
    // `answer` then says why.
    Response send(ipp_t *request, PrintAnswer &answer)
    {
        // cupsDoRequest frees the request whether or not an answer comes, so the caller must not
        // use or delete it afterwards.
        Response response(cupsDoRequest(m_http.get(), request, "/"));
        answer = response ? PrintAnswer::Given : noAnswer();
        return response;
    }

    PrintAnswer noAnswer() const
    {
        return m_timedOut ? PrintAnswer::Silent : PrintAnswer::Unreachable;
    }

    http_t *http() const { return m_http.get(); }
    bool timedOut() const { return m_timedOut; }

    void setTimeout(std::chrono::milliseconds timeout)
    {
        // libcups counts in seconds as a double, so 1500 ms becomes 1.5. It also keeps the address
        // of m_timedOut, so this object must stay where it is for as long as the connection lives.
        httpSetTimeout(m_http.get(), double(timeout.count()) / 1000.0, giveUp, &m_timedOut);
    }

private:
    Connection m_http;
    bool m_timedOut = false;
};

bool succeeded(const Response &response)
{
    // IPP has several success codes, the last being this one; an answer that ignored some
    // attribute still counts. A null response has to be ruled out before the code means anything.
    return ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

// A connection of its own to the scheduler, or none when nothing listens.
std::unique_ptr<Asking> connectTo(std::chrono::milliseconds timeout)
{
    // The timeout covers making the connection here and is set again below for the answers, so one
    // question can take longer than a single timeout.
    http_t *http = httpConnect2(cupsServer(),
                                ippPort(),
                                nullptr,
                                AF_UNSPEC,
                                cupsEncryption(),
                                1,
                                int(timeout.count()),
                                nullptr);
    if (!http)
        return nullptr;
    // Made on the heap so that handing it to the caller moves the pointer and not the flag libcups
    // writes to.
    auto asking = std::make_unique<Asking>(http);
    asking->setTimeout(timeout);
    return asking;
}

PrinterStatus askCups(const QByteArray &printerName, std::chrono::milliseconds timeout)
{
    PrinterStatus status;
    // Filled in before anything can fail, so each early return still names the printer asked
    // about. For the default printer it stays empty until the answer gives a name.
    status.name = QString::fromUtf8(printerName);
    const std::unique_ptr<Asking> asking = connectTo(timeout);
    if (!asking)
        return status;

    QByteArray name = printerName;
    if (name.isEmpty()) {
        const Response response
                = asking->send(requestOn(IPP_OP_CUPS_GET_DEFAULT, {}), status.answer);
        if (!response)
            return status;
        const char *defaultName = ippGetString(
                ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME), 0, nullptr);
        if (!succeeded(response) || !defaultName)
            return status; // no default printer
        // The text belongs to the response, which ends with this block, so it is copied into the
        // QByteArray here.
        name = defaultName;
        status.name = QString::fromUtf8(name);
    }

    ipp_t *request = requestOn(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
    static const char *const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
    askFor(request, wanted);
    const Response response = asking->send(request, status.answer);
    if (!response || !succeeded(response))
        return status; // no answer, or not found
    status.found = true;
    status.paused
            = ippGetInteger(ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM), 0)
              == IPP_PSTATE_STOPPED;
    // A missing attribute reads as 0, so a printer that does not say whether it takes jobs counts
    // as not accepting.
    status.accepting = ippGetBoolean(
            ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN), 0);
    return status;
}

JobStatus askJob(const QByteArray &printerName, int job, std::chrono::milliseconds timeout)
{
    JobStatus status;
    const std::unique_ptr<Asking> asking = connectTo(timeout);
    if (!asking)
        return status;
    ipp_t *request = requestOn(IPP_OP_GET_JOB_ATTRIBUTES, printerName);
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", job);
    static const char *const wanted[] = {"job-state"};
    askFor(request, wanted);
    const Response response = asking->send(request, status.answer);
    if (!response || !succeeded(response))
        return status; // no answer, or a job the print system no longer lists
    status.found = true;
    // Without a job-state in the answer this is 0, which JobDropped does not take for cancelled or
    // aborted.
    status.state = ippGetInteger(ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM), 0);
    return status;
}

bool cancelJob(const QByteArray &printerName, int job, std::chrono::milliseconds timeout)
{
    const std::unique_ptr<Asking> asking = connectTo(timeout);
    // The final 0 cancels the job without purging it from the print system's records. No
    // connection gives false as well.
    return asking
           && cupsCancelJob2(asking->http(), printerName.constData(), job, 0) == IPP_STATUS_OK;
}

JobReceipt sendJob(const QByteArray &printerName,
                   const QByteArray &title,
                   const QByteArray &document,
                   const QList<JobOption> &options,
                   std::chrono::milliseconds timeout)
{
    JobReceipt receipt;
    const std::unique_ptr<Asking> asking = connectTo(timeout);
    if (!asking)
        return receipt;
    std::vector<cups_option_t> cupsOptions;
    for (const JobOption &option : options) {
        // These are borrowed pointers into the byte arrays of `options`, which must therefore
        // outlive every call that uses cupsOptions. The casts are there because the struct's
        // fields are not const.
        cupsOptions.push_back({const_cast<char *>(option.first.constData()),
                               const_cast<char *>(option.second.constData())});
    }
    http_t *http = asking->http();
    const char *printer = printerName.constData();
    const auto refused = [&] {
        // The timeout flag and the error text are read before the cancel below, since that request
        // can set both anew. A job already created is cancelled so that no half-sent document
        // stays queued, and its id is then cleared to say that nothing was taken.
        receipt.answer = asking->timedOut() ? PrintAnswer::Silent : PrintAnswer::Given;
        receipt.refusal = QString::fromUtf8(cupsLastErrorString());
        if (receipt.job > 0)
            cupsCancelJob2(http, printer, receipt.job, 0);
        receipt.job = 0;
        return receipt;
    };
    receipt.job = cupsCreateJob(http,
                                printer,
                                title.constData(),
                                int(cupsOptions.size()),
                                cupsOptions.empty() ? nullptr : cupsOptions.data());
    if (receipt.job == 0)
        return refused();
    if (cupsStartDocument(http, printer, receipt.job, title.constData(), CUPS_FORMAT_PDF, 1)
        != HTTP_STATUS_CONTINUE)
        return refused();
    constexpr qsizetype Chunk = 64 * 1024;
    // A document of 150000 bytes goes out as 65536, 65536 and 18928. A failed write ends the loop
    // at once, and refused() withdraws the job.
    for (qsizetype at = 0; at < document.size(); at += Chunk) {
        if (cupsWriteRequestData(
                    http, document.constData() + at, size_t(std::min(Chunk, document.size() - at)))
            != HTTP_STATUS_CONTINUE)
            return refused();
    }
    // The data counts as taken once this call succeeds; until then the receipt must not report
    // success, even if every chunk was written.
    if (cupsFinishDocument(http, printer) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return refused();
    receipt.answer = PrintAnswer::Given;
    return receipt;
}
#endif

// Lets go of the user's input while the print system is waited for.
class InputShut : public QObject
{
public:
    // Installed on the application, this sees events before their receivers do, and returning true
    // drops them. Painting, timers and queued calls fall through to the default, which keeps the
    // waiting loop alive.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::ContextMenu:
            return true;
        case QEvent::Close:
            // Refused, so that the window stays open.
            event->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// What the working thread hands back. The caller may stop waiting before it is done, so
// the two share it.
template<typename Result>
struct Pending
{
    // Guards every field below. `done` is set by the thread and `abandoned` by the caller, and
    // each side checks the other's flag under the lock first, so at most one of the two becomes
    // true.
    std::mutex mutex;
    bool done = false;
    bool abandoned = false;
    Result result;
    QEventLoop *waiting = nullptr; // the caller's loop while it waits
};

// Runs the work on a thread of its own and waits for it with the event loop running and
// the input shut, for `longest` at most: then `silent` is returned, and `late` is called
// on the thread with the result when it comes after all.
template<typename Result>
Result waitFor(std::function<Result()> work,
               std::chrono::milliseconds longest,
               Result silent,
               std::function<void(const Result &)> late = {})
{
    // Shared ownership lets the thread finish after the caller has returned: whichever side ends
    // last frees it.
    auto pending = std::make_shared<Pending<Result>>();
    std::thread([pending, work = std::move(work), late = std::move(late)] {
        Result result = work();
        std::unique_lock lock(pending->mutex);
        if (pending->abandoned) {
            // Released first because `late` may itself talk to the print system for seconds, and
            // nothing in `pending` is needed any more.
            lock.unlock();
            if (late)
                late(result);
            return;
        }
        pending->result = std::move(result);
        pending->done = true;
        // Queued, so a quit posted before exec() has begun is still handled once the loop runs.
        // The lock is held during the call, and the caller needs that lock before it can leave and
        // destroy the loop.
        if (pending->waiting)
            QMetaObject::invokeMethod(pending->waiting, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();

    // The window goes on painting meanwhile; a thread that never comes back is left
    // behind, holding only its share of `pending`.
    QEventLoop loop;
    {
        const std::lock_guard lock(pending->mutex);
        // If the work is already done there is no loop to wake, and `waiting` stays null so that
        // the wait below is skipped.
        if (!pending->done)
            pending->waiting = &loop;
    }
    if (pending->waiting) {
        InputShut shut;
        QCoreApplication *application = QCoreApplication::instance();
        if (application)
            application->installEventFilter(&shut);
        // The loop is the timer's context object, so a timer still running when the result arrives
        // goes away with the loop and cannot fire into a dead one.
        QTimer::singleShot(longest, &loop, &QEventLoop::quit);
        loop.exec();
        if (application)
            application->removeEventFilter(&shut);
    }
    const std::lock_guard lock(pending->mutex);
    pending->waiting = nullptr;
    // The result is looked for again even when the timer ended the loop, so one that arrived just
    // before this lock is still used and not given up.
    if (pending->done)
        return std::move(pending->result);
    pending->abandoned = true;
    return silent;
}
} // namespace

bool JobDropped(const JobStatus &status)
{
#ifdef Q_OS_WIN
    Q_UNUSED(status);
    return false;
#else
    // All three conditions matter: without an answer or a listed job, the state is just the
    // default 0 and says nothing about the job.
    return status.answer == PrintAnswer::Given && status.found
           && (status.state == IPP_JSTATE_CANCELED || status.state == IPP_JSTATE_ABORTED);
#endif
}

PrintSystem::PrintSystem(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{}

PrinterStatus PrintSystem::ask(const QString &printerName) const
{
    PrinterStatus silent;
    silent.answer = PrintAnswer::Silent;
    silent.name = printerName;
    // The name is converted and copied into the closure because the thread may outlive this call
    // and its arguments. With the default timeout of 3 seconds, the caller gets `silent` after 5.
    return waitFor<PrinterStatus>(
            [name = printerName.toUtf8(), timeout = m_timeout] { return askCups(name, timeout); },
            longestWait(),
            silent);
}

JobReceipt PrintSystem::send(const QString &printerName,
                             const QString &title,
                             const QByteArray &document,
                             const QList<JobOption> &options) const
{
    JobReceipt silent;
    silent.answer = PrintAnswer::Silent;
    const QByteArray name = printerName.toUtf8();
    // The document and options are captured by value, so the pointers sendJob takes into them stay
    // valid even after the caller has given up.
    return waitFor<JobReceipt>(
            [name, title = title.toUtf8(), document, options, timeout = m_timeout] {
                return sendJob(name, title, document, options, timeout);
            },
            longestWait(),
            silent,
            // Told the user it did not go out: then it must not.
            [name, timeout = m_timeout](const JobReceipt &late) {
                if (late.job > 0)
                    cancelJob(name, late.job, timeout);
            });
}

JobStatus PrintSystem::jobStatus(const QString &printerName, int job) const
{
    JobStatus silent;
    silent.answer = PrintAnswer::Silent;
    // A Silent status has found false, so JobDropped gives false for it: a slow print system does
    // not make a job look lost.
    return waitFor<JobStatus>([name = printerName.toUtf8(),
                               job,
                               timeout = m_timeout] { return askJob(name, job, timeout); },
                              longestWait(),
                              silent);
}
