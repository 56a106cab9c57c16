/*
 * Serves HTTP through libmicrohttpd on one listening socket. bind() or adopt() supplies the
 * socket, serve() starts the library and blocks until stop() is called, and the functions in
 * Callbacks run on the library's threads in between. A request gets an Exchange from uri(), passes
 * through answer() several times and ends in completed(); when the service replies later, the
 * connection is suspended and resumed by the reply. m_mutex guards the open connections, the count
 * of suspended ones and the stop flag, while each Exchange has a mutex for its reply.
 */
#include "web/webserver.h"

#include "web/webservice.h"

#include <QDateTime>
#include <QLocale>

#include <microhttpd.h>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {
// One request on its way: what the access log needs, and the reply once the service has
// given it, perhaps from a drawing thread while the connection waits aside.
struct Exchange
{
    QByteArray Target; // as sent, for the log
    QByteArray Method;
    QByteArray Version;
    bool Asked = false;   // the headers were seen
    bool Started = false; // the service was asked
    // Guards Ready, Aside and Reply, which the replying thread and the connection's thread both
    // touch.
    std::mutex Mutex;
    // Reply holds a reply that has not been queued yet.
    bool Ready = false;
    bool Aside = false; // the connection waits, suspended, for the reply
    WebReply Reply;
    // Stays 0 until a reply is queued; the access log then writes 408.
    int Status = 0;
    // Size of the queued body; -1, logged as "-", until there is one.
    qsizetype Bytes = -1;
};

using ExchangePointer = std::shared_ptr<Exchange>;

QByteArray headerValue(MHD_Connection *connection, const char *name)
{
    // A missing header and an empty one both come out empty.
    const char *value = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, name);
    return value ? QByteArray(value) : QByteArray();
}

MHD_Result addQueryItem(void *cls, MHD_ValueKind, const char *key, const char *value)
{
    // A key without = arrives with a null value, which is kept as an empty one; MHD_YES asks for
    // the next item.
    static_cast<RawQuery *>(cls)->append({QByteArray(key), value ? QByteArray(value) : ""});
    return MHD_YES;
}

QByteArray clientAddress(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info
            = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr)
        return "-";
    // Remains "-" for an address of another family.
    char text[INET6_ADDRSTRLEN] = "-";
    const sockaddr *address = info->client_addr;
    if (address->sa_family == AF_INET)
        ::inet_ntop(AF_INET,
                    &reinterpret_cast<const sockaddr_in *>(address)->sin_addr,
                    text,
                    sizeof text);
    else if (address->sa_family == AF_INET6)
        ::inet_ntop(AF_INET6,
                    &reinterpret_cast<const sockaddr_in6 *>(address)->sin6_addr,
                    text,
                    sizeof text);
    return text;
}

// One line of the common log format: client, time, request line, status and bytes.
QByteArray accessLine(MHD_Connection *connection, const Exchange &exchange)
{
    const QDateTime now = QDateTime::currentDateTime();
    // In minutes, with its sign. UTC+9 gives 540 and is written +0900; an offset of -210 is
    // written -0330, the sign taken apart first so that the division works on 210.
    const int offset = now.offsetFromUtc() / 60;
    // The C locale keeps the month names in English whatever the system's language.
    const QString time = QLocale::c().toString(now, QStringLiteral("dd/MMM/yyyy:HH:mm:ss "))
                         + QLatin1Char(offset < 0 ? '-' : '+')
                         + QStringLiteral("%1%2")
                                   .arg(std::abs(offset) / 60, 2, 10, QLatin1Char('0'))
                                   .arg(std::abs(offset) % 60, 2, 10, QLatin1Char('0'));
    QByteArray target = exchange.Target;
    // A plain quote would end the quoted request line early for whoever parses the log.
    target.replace('"', "%22");
    return clientAddress(connection) + " - - [" + time.toLatin1() + "] \"" + exchange.Method + ' '
           + target + ' ' + exchange.Version + "\" "
           + QByteArray::number(exchange.Status ? exchange.Status : 408) + ' '
           + (exchange.Bytes >= 0 ? QByteArray::number(exchange.Bytes) : QByteArray("-"));
}

MHD_Result queue(MHD_Connection *connection, Exchange &exchange, WebReply reply)
{
    // The library sends the body after this function has returned, so it lives on the heap and the
    // callback deletes it once the response is let go.
    auto *body = new QByteArray(std::move(reply.Body));
    MHD_Response *response = MHD_create_response_from_buffer_with_free_callback_cls(
            size_t(body->size()),
            body->data(),
            [](void *given) { delete static_cast<QByteArray *>(given); },
            body);
    if (!response) {
        // Without a response the callback will not run, so the body is freed here.
        delete body;
        return MHD_NO;
    }
    if (!reply.ContentType.isEmpty())
        MHD_add_response_header(response, "Content-Type", reply.ContentType.constData());
    for (const auto &[name, value] : reply.Headers)
        MHD_add_response_header(response, name.constData(), value.constData());
    // A header the reply set itself wins over the common one of the same name.
    for (const auto &[name, value] : WebService::commonHeaders()) {
        if (!MHD_get_response_header(response, name.constData()))
            MHD_add_response_header(response, name.constData(), value.constData());
    }
    exchange.Status = reply.Status;
    // Read before the response is released below, which may free the body.
    exchange.Bytes = body->size();
    const MHD_Result queued = MHD_queue_response(connection, unsigned(reply.Status), response);
    // Drops this function's own reference; a queued response is kept by the library until it is
    // sent.
    MHD_destroy_response(response);
    return queued;
}

WebReply refusal(int status, const char *message)
{
    // The message goes into the JSON as it stands, so it must hold no quote, backslash or control
    // character.
    return {status,
            "application/json; charset=utf-8",
            QByteArray("{\"message\":\"") + message + "\"}",
            {}};
}
} // namespace

struct WebServer::Callbacks
{
    static void *uri(void *cls, const char *uri, MHD_Connection *)
    {
        Q_UNUSED(cls);
        // The context pointer owns one reference to the Exchange, and completed() deletes it. A
        // reply callback holds another, so a reply that comes after the request has ended still
        // finds its Exchange alive.
        auto exchange = std::make_shared<Exchange>();
        exchange->Target = uri;
        return new ExchangePointer(std::move(exchange));
    }

    static MHD_Result answer(void *cls,
                             MHD_Connection *connection,
                             const char *url,
                             const char *method,
                             const char *version,
                             const char *,
                             size_t *uploadSize,
                             void **context)
    {
        auto *server = static_cast<WebServer *>(cls);
        if (!*context)
            *context = uri(cls, url, connection);
        const ExchangePointer shared = *static_cast<ExchangePointer *>(*context);
        Exchange &exchange = *shared;
        // Called first with the headers, then with pieces of a body, then once with the
        // request whole, and once more after a drawing.
        if (!exchange.Asked) {
            // Marks the headers as seen before anything can return; the next call must go on from
            // there.
            exchange.Asked = true;
            exchange.Method = method;
            exchange.Version = version;
            // A refusal now closes the connection: what follows its headers is not read.
            if (WebReply refused = server->check(connection, method, version); refused.Status)
                return queue(connection, exchange, std::move(refused));
            return MHD_YES;
        }
        // Setting the size to 0 tells the library that the piece was consumed.
        if (*uploadSize) {
            *uploadSize = 0; // a small body of a method refused anyway
            return MHD_YES;
        }
        // The service must not be asked twice: a call after the first is the resumed connection
        // coming for its reply.
        if (exchange.Started) {
            std::lock_guard lock(exchange.Mutex);
            if (!exchange.Ready)
                return MHD_YES;
            exchange.Ready = false;
            return queue(connection, exchange, std::move(exchange.Reply));
        }
        exchange.Started = true;

        WebRequest request;
        request.Method = method;
        request.Path = url;
        // Measured on the target as sent, query included, since url comes without the query.
        request.TargetSize = exchange.Target.size();
        request.IfNoneMatch = headerValue(connection, "If-None-Match");
        MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, addQueryItem, &request.Query);
        // The callback may run before answer() returns or later on another thread. exchange.Mutex
        // is therefore not held during this call: an immediate reply would lock it on the same
        // thread and hang.
        server->m_service.answer(request, [shared, connection, server](WebReply reply) {
            std::lock_guard lock(shared->Mutex);
            shared->Reply = std::move(reply);
            shared->Ready = true;
            // With Aside still false the connection's thread has not looked yet and will find
            // Ready itself, so there is nothing to resume.
            if (shared->Aside) {
                shared->Aside = false;
                MHD_resume_connection(connection);
                // Counted down only after the resume, because serve() takes a count of 0 to mean
                // that no connection is suspended any more.
                server->drawingEnded();
            }
        });
        // Held from the look at Ready until the connection is suspended. A reply arriving in
        // between waits for the lock and then finds Aside set; without it the resume could come
        // before the suspend and the connection would wait forever.
        std::lock_guard lock(exchange.Mutex);
        if (exchange.Ready) {
            exchange.Ready = false;
            return queue(connection, exchange, std::move(exchange.Reply));
        }
        exchange.Aside = true;
        // Takes m_mutex inside exchange.Mutex, the same order as in the reply callback; taking
        // them the other way round elsewhere could deadlock.
        server->drawingStarted();
        MHD_suspend_connection(connection);
        return MHD_YES;
    }

    static void
    completed(void *cls, MHD_Connection *connection, void **context, MHD_RequestTerminationCode)
    {
        auto *server = static_cast<WebServer *>(cls);
        // Restarts the deadline, so that the next request on the connection has its full time.
        server->requestEnded(connection);
        if (!*context)
            return;
        auto *shared = static_cast<ExchangePointer *>(*context);
        // The method is empty when the request ended before its headers reached answer(); such a
        // request leaves no line.
        if (server->m_accessLog && !(*shared)->Method.isEmpty())
            server->m_accessLog(accessLine(connection, **shared));
        delete shared;
        *context = nullptr;
    }

    static void
    connection(void *cls, MHD_Connection *connection, void **, MHD_ConnectionNotificationCode code)
    {
        auto *server = static_cast<WebServer *>(cls);
        if (code == MHD_CONNECTION_NOTIFY_STARTED)
            server->connectionOpened(connection);
        else
            server->connectionClosed(connection);
    }

    static void log(void *cls, const char *format, va_list arguments)
    {
        auto *server = static_cast<WebServer *>(cls);
        char line[512];
        // Messages longer than 511 bytes are cut to fit, with the terminating zero kept.
        std::vsnprintf(line, sizeof line, format, arguments);
        server->logError(QByteArray(line).trimmed());
    }
};

// Counts handed in are shared and stay the caller's, so they must outlive the server; otherwise it
// makes its own. m_counts is set from m_ownCounts, and that from m_limits, so the class must
// declare them in that order.
WebServer::WebServer(const WebService &service, WebLimits limits, AddressCounts *counts)
    : m_service(service)
    , m_limits(std::move(limits))
    , m_ownCounts(counts ? nullptr
                         : std::make_unique<AddressCounts>(m_limits.ConnectionsPerAddress))
    , m_counts(counts ? counts : m_ownCounts.get())
{}

WebServer::~WebServer()
{
    // Only signals and does not wait: serve() must have returned before the server is destroyed.
    stop();
    if (m_listening >= 0)
        ::close(m_listening);
}

bool WebServer::bind(const QString &host, int port)
{
    const int socket = listeningSocket(host, port);
    if (socket < 0)
        return false;
    adopt(socket);
    // The port is read back from the socket, so asking for port 0 ends with the real number; 0
    // here means it could not be read.
    return m_port > 0;
}

// Returns a socket already listening on the first address of the host that works, or -1 when none
// does; the caller owns it.
int WebServer::listeningSocket(const QString &host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo *found = nullptr;
    const QByteArray service = QByteArray::number(port);
    if (::getaddrinfo(host.toUtf8().constData(), service.constData(), &hints, &found) != 0)
        return -1;
    int listening = -1;
    for (const addrinfo *at = found; at && listening < 0; at = at->ai_next) {
        // Not inherited by a program started with exec, and non-blocking, so that accepting never
        // holds up an event loop.
        const int socket = ::socket(
                at->ai_family, at->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, at->ai_protocol);
        if (socket < 0)
            continue;
        // Quick restarts may take the port again, but never share it with another server
        // bound to it (no SO_REUSEPORT): a second nukaporu-web on one port is told so.
        const int yes = 1;
        ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        if (::bind(socket, at->ai_addr, at->ai_addrlen) == 0 && ::listen(socket, SOMAXCONN) == 0)
            listening = socket;
        else
            ::close(socket);
    }
    ::freeaddrinfo(found);
    return listening;
}

// Takes ownership of a listening socket and closes the one held before.
void WebServer::adopt(int socket)
{
    if (m_listening >= 0)
        ::close(m_listening);
    m_listening = socket;
    m_port = socketPort(socket);
}

int WebServer::socketPort(int socket)
{
    sockaddr_storage bound{};
    socklen_t size = sizeof bound;
    if (::getsockname(socket, reinterpret_cast<sockaddr *>(&bound), &size) != 0)
        return 0;
    // The port is stored in network byte order, at a place that depends on the family.
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6 *>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in *>(&bound)->sin_port);
}

// Blocks until stop() and returns true after an orderly end; false means that it never served.
bool WebServer::serve()
{
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_listening < 0)
            return false;
    }
    // The headers are read into each connection's own pool: twice their limit leaves room
    // for the reply's headers, and bounds what a client can make the server hold.
    const unsigned flags
            = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG;
    // The options are variadic, so each value needs the very type the library reads, hence the
    // casts. Port 0 is unused because the socket is given. 16384 header bytes make a pool of 32768
    // for each connection, and small limits still get 8192. An idle time of 0 would mean no
    // timeout to the library, so at least 1 is passed.
    m_daemon = MHD_start_daemon(flags,
                                0,
                                nullptr,
                                nullptr,
                                &Callbacks::answer,
                                this,
                                MHD_OPTION_EXTERNAL_LOGGER,
                                &Callbacks::log,
                                this,
                                MHD_OPTION_LISTEN_SOCKET,
                                m_listening,
                                MHD_OPTION_THREAD_POOL_SIZE,
                                unsigned(std::max(1, m_limits.NetworkThreads)),
                                MHD_OPTION_CONNECTION_LIMIT,
                                unsigned(std::max(1, m_limits.Connections)),
                                MHD_OPTION_CONNECTION_TIMEOUT,
                                unsigned(std::max(1, m_limits.IdleSeconds)),
                                MHD_OPTION_CONNECTION_MEMORY_LIMIT,
                                size_t(2 * std::max(4096, m_limits.HeaderBytes)),
                                MHD_OPTION_LISTEN_BACKLOG_SIZE,
                                unsigned(SOMAXCONN),
                                MHD_OPTION_URI_LOG_CALLBACK,
                                &Callbacks::uri,
                                this,
                                MHD_OPTION_NOTIFY_COMPLETED,
                                &Callbacks::completed,
                                this,
                                MHD_OPTION_NOTIFY_CONNECTION,
                                &Callbacks::connection,
                                this,
                                MHD_OPTION_END);
    if (!m_daemon)
        return false;

    // Held from here except while waiting, so cutOverdue() runs with the lock taken.
    std::unique_lock lock(m_mutex);
    // Once a second, connections whose request has outlived its deadline are cut.
    while (!m_changed.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; }))
        cutOverdue();
    // No new connections; the drawings under way finish and their connections are
    // answered before the library lets every connection go.
    const int listening = MHD_quiesce_daemon(m_daemon);
    // The library must not be stopped while a connection is suspended. Waiting releases m_mutex,
    // which lets drawingEnded() count down.
    m_changed.wait(lock, [this] { return m_drawing == 0; });
    // Stopping closes the connections, and connectionClosed() takes m_mutex on the library's
    // threads: keeping the lock here would deadlock.
    lock.unlock();
    MHD_stop_daemon(m_daemon);
    m_daemon = nullptr;
    // Quiescing gave the listening socket back, so closing it falls to this function; the -1 below
    // keeps the destructor from closing it again.
    if (listening >= 0)
        ::close(listening);
    m_listening = -1;
    return true;
}

void WebServer::stop()
{
    std::lock_guard lock(m_mutex);
    // Never reset, so a stop before serve() makes that return false, and a stopped server does not
    // serve again.
    m_stopping = true;
    m_changed.notify_all();
}

bool WebServer::hostAllowed(const QByteArray &host, const QStringList &names)
{
    // Host names ignore case; the allowed names are lowered as well in the comparison below.
    QByteArray name = host.trimmed().toLower();
    if (name.isEmpty())
        return false;
    // [v6]:port, name:port or a bare name.
    if (name.startsWith('[')) {
        const qsizetype end = name.indexOf(']');
        if (end < 0)
            return false;
        // For "[::1]:8470" the bracket closes at 4, and the three characters from 1 give "::1".
        name = name.mid(1, end - 1);
    } else if (const qsizetype colon = name.lastIndexOf(':'); colon >= 0) {
        // "school.example:8470" becomes "school.example".
        name.truncate(colon);
    }
    // A fully qualified name may end in a dot: "localhost." is the same name as "localhost".
    if (name.endsWith('.'))
        name.chop(1);
    // An address cannot be rebound by a name server, so a page reaching this server by
    // its address is one the user meant; a name must be one of this server's.
    in6_addr address;
    // The parsed address is thrown away, only success matters; in6_addr has room for the four
    // bytes of IPv4 too.
    if (::inet_pton(AF_INET, name.constData(), &address) == 1
        || ::inet_pton(AF_INET6, name.constData(), &address) == 1)
        return true;
    if (name == "localhost" || name.endsWith(".localhost"))
        return true;
    for (const QString &allowed : names) {
        if (allowed == QLatin1String("*") || allowed.toLower().toLatin1() == name)
            return true;
    }
    return false;
}

// Judges a request by its headers alone; a reply with status 0 means that it may go on.
WebReply WebServer::check(MHD_Connection *connection, const char *method, const char *version) const
{
    // Without a callback the library just returns the number of headers.
    if (MHD_get_connection_values(connection, MHD_HEADER_KIND, nullptr, nullptr)
        > m_limits.HeaderCount)
        return refusal(431, "ヘッダーが多すぎます。");
    const MHD_ConnectionInfo *size
            = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_REQUEST_HEADER_SIZE);
    if (size && size->header_size > size_t(m_limits.HeaderBytes))
        return refusal(431, "ヘッダーが長すぎます。");
    const char *host = MHD_lookup_connection_value(connection, MHD_HEADER_KIND, "Host");
    // HTTP/1.0 clients may leave Host out; later versions must send it.
    if (!host && std::strcmp(version, MHD_HTTP_VERSION_1_0) != 0)
        return refusal(400, "Host ヘッダーがありません。");
    if (host && !hostAllowed(host, m_limits.Hosts))
        return refusal(421, "このサーバーの名前ではありません。");
    // Only GET and HEAD are served, and neither has a body: a body is refused before it
    // is read, one too long as too large.
    const QByteArray length = headerValue(connection, "Content-Length");
    // A missing length reads as 0 and passes.
    if (length.toLongLong() > WebService::MaximumTargetBytes)
        return refusal(413, "送られたデータが大きすぎます。");
    const bool bodiless = std::strcmp(method, "GET") == 0 || std::strcmp(method, "HEAD") == 0;
    // A chunked body has no Content-Length, so Transfer-Encoding is looked at too. For other
    // methods a short body goes on and answer() discards it.
    if (bodiless
        && (length.toLongLong() > 0 || !headerValue(connection, "Transfer-Encoding").isEmpty()))
        return refusal(400, "GET には本文をつけられません。");
    return {0, {}, {}, {}};
}

void WebServer::logAccess(const QByteArray &line) const
{
    if (m_accessLog)
        m_accessLog(line);
}

void WebServer::logError(const QByteArray &line) const
{
    if (m_errorLog)
        m_errorLog(line);
}

void WebServer::connectionOpened(MHD_Connection *connection)
{
    const MHD_ConnectionInfo *info
            = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    const MHD_ConnectionInfo *client
            = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info)
        return;
    // The first deadline runs from the opening of the connection, not from its first byte.
    Open open{info->connect_fd, Clock::now(), {}};
    if (client && client->client_addr) {
        const sockaddr *address = client->client_addr;
        // A copy is kept so that connectionClosed() gives back the same address that was counted
        // here.
        std::memcpy(&open.Client,
                    address,
                    address->sa_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in));
        // Remembered because a refused connection was not counted, and must not be counted down
        // when it closes.
        open.Counted = m_counts->open(address);
        // One address over its share: the library sees the connection end at once.
        if (!open.Counted) {
            ::shutdown(open.Socket, SHUT_RDWR);
            // Keeps cutOverdue() from shutting it down a second time.
            open.Cut = true;
        }
    }
    std::lock_guard lock(m_mutex);
    m_open[connection] = open;
}

void WebServer::connectionClosed(MHD_Connection *connection)
{
    // Called before the library closes the socket: once it is out of the list, the
    // deadline can no longer touch a descriptor that may be reused.
    std::lock_guard lock(m_mutex);
    // Absent when connectionOpened() had no descriptor to record.
    const auto open = m_open.find(connection);
    if (open == m_open.end())
        return;
    if (open->second.Counted)
        m_counts->close(reinterpret_cast<const sockaddr *>(&open->second.Client));
    m_open.erase(open);
}

void WebServer::requestEnded(MHD_Connection *connection)
{
    std::lock_guard lock(m_mutex);
    if (const auto open = m_open.find(connection); open != m_open.end())
        open->second.Since = Clock::now();
}

void WebServer::cutOverdue()
{
    // The caller holds m_mutex; locking it here would deadlock. With 15 seconds allowed and a look
    // every second, a request is cut after about 15 to 16 seconds, time spent on a drawing
    // included, since only requestEnded() moves Since.
    const Clock::time_point overdue = Clock::now() - std::chrono::seconds(m_limits.RequestSeconds);
    for (auto &[connection, open] : m_open) {
        if (!open.Cut && open.Since < overdue) {
            // The library sees the connection end and lets it go on its own thread.
            ::shutdown(open.Socket, SHUT_RDWR);
            open.Cut = true;
        }
    }
}

void WebServer::drawingStarted()
{
    // Counts connections suspended for a reply; each is matched by one drawingEnded() from the
    // reply callback.
    std::lock_guard lock(m_mutex);
    ++m_drawing;
}

void WebServer::drawingEnded()
{
    std::lock_guard lock(m_mutex);
    --m_drawing;
    // Wakes serve(), which may be waiting for the count to reach 0; it cannot go on before this
    // lock is released.
    m_changed.notify_all();
}
