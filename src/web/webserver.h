#pragma once

#include <QString>

#include <memory>

class WebService;

namespace httplib {
class Server;
}

// Carries the service over HTTP: a pool of threads takes the connections, each request is
// handed to the service on its connection's thread, and the limits on time, size and
// keep-alive guard the pool against slow or greedy clients.
class WebServer
{
public:
    // Connections served at once: each holds a thread of the pool while it is open, waiting
    // or drawing; drawings themselves wait at the service's gate.
    static constexpr int ConnectionThreads = 128;
    // Seconds a client may take between two pieces of its request, or to take a piece of
    // the reply, and may keep an idle connection open.
    static constexpr int TimeoutSeconds = 5;
    static constexpr int RequestsPerConnection = 100;

    explicit WebServer(const WebService &service);
    ~WebServer();

    // Binds the address; port 0 takes a free port. False when it cannot be bound.
    bool Bind(const QString &host, int port);
    int Port() const { return m_port; }

    // Serves until Stop(); call from a thread of its own.
    void Serve();
    void Stop();

private:
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
};
