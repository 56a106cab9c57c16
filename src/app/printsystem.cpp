#include "app/printsystem.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>

#include <cups/cups.h>

#include <memory>
#include <mutex>
#include <thread>

namespace {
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

ipp_t *requestOn(ipp_op_t operation, const QByteArray &printer)
{
    ipp_t *request = ippNewRequest(operation);
    if (!printer.isEmpty()) {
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
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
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
    // status.answer then says why.
    Response send(ipp_t *request, PrinterStatus &status)
    {
        Response response(cupsDoRequest(m_http.get(), request, "/"));
        if (!response) {
            status.answer = m_timedOut ? PrinterStatus::Answer::Silent
                                       : PrinterStatus::Answer::Unreachable;
        }
        return response;
    }

    void setTimeout(std::chrono::milliseconds timeout)
    {
        httpSetTimeout(m_http.get(), double(timeout.count()) / 1000.0, giveUp, &m_timedOut);
    }

private:
    Connection m_http;
    bool m_timedOut = false;
};

bool succeeded(const Response &response)
{
    return ippGetStatusCode(response.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
}

PrinterStatus
askCups(const QByteArray &printerName, const QByteArray &jobName, std::chrono::milliseconds timeout)
{
    PrinterStatus status;
    status.name = QString::fromUtf8(printerName);
    http_t *http = httpConnect2(cupsServer(),
                                ippPort(),
                                nullptr,
                                AF_UNSPEC,
                                cupsEncryption(),
                                1,
                                int(timeout.count()),
                                nullptr);
    if (!http)
        return status;
    Asking asking(http);
    asking.setTimeout(timeout);

    QByteArray name = printerName;
    if (name.isEmpty()) {
        const Response response = asking.send(requestOn(IPP_OP_CUPS_GET_DEFAULT, {}), status);
        if (!response)
            return status;
        status.answer = PrinterStatus::Answer::Given;
        const char *defaultName = ippGetString(
                ippFindAttribute(response.get(), "printer-name", IPP_TAG_NAME), 0, nullptr);
        if (!succeeded(response) || !defaultName)
            return status; // no default printer
        name = defaultName;
        status.name = QString::fromUtf8(name);
    }

    {
        ipp_t *request = requestOn(IPP_OP_GET_PRINTER_ATTRIBUTES, name);
        static const char *const wanted[] = {"printer-state", "printer-is-accepting-jobs"};
        askFor(request, wanted);
        const Response response = asking.send(request, status);
        if (!response)
            return status;
        status.answer = PrinterStatus::Answer::Given;
        if (!succeeded(response))
            return status; // not found
        status.found = true;
        status.paused
                = ippGetInteger(ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM), 0)
                  == IPP_PSTATE_STOPPED;
        status.accepting = ippGetBoolean(
                ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN), 0);
    }

    {
        ipp_t *request = requestOn(IPP_OP_GET_JOBS, name);
        ippAddBoolean(request, IPP_TAG_OPERATION, "my-jobs", 1);
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
        static const char *const wanted[] = {"job-id", "job-state", "job-name"};
        askFor(request, wanted);
        const Response response = asking.send(request, status);
        if (!response)
            return status;
        // One group of attributes per job; a nameless attribute ends a group. Another
        // program of the same user may print meanwhile: only jobs of this title count.
        int id = 0;
        int state = 0;
        bool titled = false;
        const auto endOfJob = [&] {
            if (titled && id > status.lastJob) {
                status.lastJob = id;
                status.lastJobDropped = state == IPP_JSTATE_CANCELED || state == IPP_JSTATE_ABORTED;
            }
            id = 0;
            state = 0;
            titled = false;
        };
        for (ipp_attribute_t *attribute = ippFirstAttribute(response.get()); attribute;
             attribute = ippNextAttribute(response.get())) {
            const char *attributeName = ippGetName(attribute);
            if (!attributeName)
                endOfJob();
            else if (qstrcmp(attributeName, "job-id") == 0)
                id = ippGetInteger(attribute, 0);
            else if (qstrcmp(attributeName, "job-state") == 0)
                state = ippGetInteger(attribute, 0);
            else if (qstrcmp(attributeName, "job-name") == 0)
                titled = jobName == ippGetString(attribute, 0, nullptr);
        }
        endOfJob();
    }
    return status;
}

// What the asking thread hands back. The caller may stop waiting before it is done, so
// the two share it.
struct Pending
{
    std::mutex mutex;
    bool done = false;
    PrinterStatus status;
    QEventLoop *waiting = nullptr; // the caller's loop while it waits
};
} // namespace

PrintSystem::PrintSystem(std::chrono::milliseconds timeout)
    : m_timeout(timeout)
{}

PrinterStatus PrintSystem::Ask(const QString &printerName, const QString &jobName) const
{
    auto pending = std::make_shared<Pending>();
    std::thread([pending,
                 name = printerName.toUtf8(),
                 job = jobName.toUtf8(),
                 timeout = m_timeout] {
        PrinterStatus status = askCups(name, job, timeout);
        const std::lock_guard lock(pending->mutex);
        pending->status = std::move(status);
        pending->done = true;
        if (pending->waiting)
            QMetaObject::invokeMethod(pending->waiting, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();

    // The window goes on painting and answering meanwhile; a thread that never comes back
    // is left behind, holding only its share of `pending`.
    QEventLoop loop;
    {
        const std::lock_guard lock(pending->mutex);
        if (!pending->done)
            pending->waiting = &loop;
    }
    if (pending->waiting) {
        QTimer::singleShot(longestWait(), &loop, &QEventLoop::quit);
        loop.exec();
    }
    const std::lock_guard lock(pending->mutex);
    pending->waiting = nullptr;
    if (pending->done)
        return pending->status;
    PrinterStatus silent;
    silent.answer = PrinterStatus::Answer::Silent;
    silent.name = printerName;
    return silent;
}
