#pragma once

#include "web/addresscounts.h"
#include "web/weblimits.h"
#include "web/webreply.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>

#include <mutex>
#include <sys/socket.h>

class WebService;
struct MHD_Connection;
struct MHD_Daemon;

// Carries the service over HTTP with GNU libmicrohttpd: a few network threads wait on every
// connection at once (epoll), so a silent or slow client costs a socket and a little memory,
// never a thread; sheets are drawn on the service's drawing threads while their connection
// is set aside. Every request must be whole within its deadline, its headers within their
// limits and its Host one the server is for.
class WebServer
{
public:
    // Sinks for the access log (one line a request, common log format) and the error log.
    using Log = std::function<void(const QByteArray &line)>;

    // counts: connections per client address, shared with other processes serving the same
    // socket; without it the server counts its own.
    WebServer(const WebService &service, WebLimits limits, AddressCounts *counts = nullptr);
    ~WebServer();
    WebServer(const WebServer &) = delete;
    WebServer &operator=(const WebServer &) = delete;

    void setAccessLog(Log log) { m_accessLog = std::move(log); }
    void setErrorLog(Log log) { m_errorLog = std::move(log); }

    // Binds the address; port 0 takes a free port. False when it cannot be bound.
    bool bind(const QString &host, int port);
    // A socket bound and listening on the address, or -1; for processes that share it.
    static int listeningSocket(const QString &host, int port);
    // Serves on a socket from listeningSocket, which it then owns.
    void adopt(int socket);
    // The port a socket is bound to.
    static int socketPort(int socket);
    int port() const { return m_port; }

    // Serves until stop(); call from a thread of its own. False when it could not start.
    bool serve();
    void stop();

    // Whether a request's Host header names this server: an address, a loopback name or
    // one of the configured names, with or without a port.
    static bool hostAllowed(const QByteArray &host, const QStringList &names);

private:
    // The library's callbacks, which reach the members below.
    struct Callbacks;
    friend struct Callbacks;
    using Clock = std::chrono::steady_clock;
    struct Open
    {
        int Socket;
        Clock::time_point Since; // the start of the request now on it
        sockaddr_storage Client;
        bool Counted = false; // in the counts of its address
        bool Cut = false;
    };
    // The refusal of a request whose headers break a limit or name another host; status 0
    // when it may go on.
    WebReply check(MHD_Connection *connection, const char *method, const char *version) const;
    void logAccess(const QByteArray &line) const;
    void logError(const QByteArray &line) const;
    void cutOverdue();
    void connectionOpened(MHD_Connection *connection);
    void connectionClosed(MHD_Connection *connection);
    void requestEnded(MHD_Connection *connection);
    void drawingStarted();
    void drawingEnded();

    const WebService &m_service;
    const WebLimits m_limits;
    std::unique_ptr<AddressCounts> m_ownCounts;
    AddressCounts *m_counts;
    Log m_accessLog;
    Log m_errorLog;
    int m_listening = -1;
    int m_port = 0;
    MHD_Daemon *m_daemon = nullptr;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    int m_drawing = 0; // requests set aside for a drawing thread
    std::map<MHD_Connection *, Open> m_open;
};
