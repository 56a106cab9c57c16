#include "web/webserver.h"

#include "web/webservice.h"

#include <httplib.h>

#include <sys/socket.h>

namespace {
WebRequest webRequest(const httplib::Request &request)
{
    WebRequest web;
    web.Method = QByteArray::fromStdString(request.method);
    web.Path = QByteArray::fromStdString(request.path);
    web.TargetSize = qsizetype(request.target.size());
    for (const auto &[name, value] : request.params)
        web.Query.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    return web;
}

void addHeaders(httplib::Response &response, const QList<QPair<QByteArray, QByteArray>> &headers)
{
    for (const auto &[name, value] : headers) {
        if (!response.has_header(name.toStdString()))
            response.set_header(name.toStdString(), value.toStdString());
    }
}
} // namespace

WebServer::WebServer(const WebService &service)
    : m_server(std::make_unique<httplib::Server>())
{
    httplib::Server &server = *m_server;
    server.new_task_queue = [] {
        return new httplib::ThreadPool(ConnectionThreads);
    };
    server.set_read_timeout(TimeoutSeconds);
    server.set_write_timeout(TimeoutSeconds);
    server.set_keep_alive_timeout(TimeoutSeconds);
    server.set_keep_alive_max_count(RequestsPerConnection);
    // A reply leaves in two writes, headers then body: without this the body waits for
    // the client's delayed acknowledgement of the headers, some 40 ms a request.
    server.set_tcp_nodelay(true);
    // The library's own options would also share the port with any other server bound to
    // it; a second nukaporu-web on the same port must be told it is taken.
    server.set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Only GET is served: a request with a body is refused before the body is read.
    server.set_payload_max_length(WebService::MaximumTargetBytes);

    const auto handle = [&service](const httplib::Request &request, httplib::Response &response) {
        const WebReply reply = service.Handle(webRequest(request));
        response.status = reply.Status;
        addHeaders(response, reply.Headers);
        response.set_content(reply.Body.toStdString(), reply.ContentType.toStdString());
    };
    const char *everyPath = ".*";
    server.Get(everyPath, handle);
    server.Post(everyPath, handle);
    server.Put(everyPath, handle);
    server.Patch(everyPath, handle);
    server.Delete(everyPath, handle);
    server.Options(everyPath, handle);
    // The server's own refusals (a malformed request, a body too long) and anything a
    // handler might throw carry the same headers, and nothing is ever a 500.
    server.set_post_routing_handler([](const httplib::Request &, httplib::Response &response) {
        addHeaders(response, WebService::CommonHeaders());
    });
    server.set_exception_handler(
            [](const httplib::Request &, httplib::Response &response, std::exception_ptr) {
                response.status = 503;
                response.set_header("Retry-After", std::to_string(WebService::RetryAfterSeconds));
                response.set_content("{}", "application/json; charset=utf-8");
            });
    server.set_error_handler([](const httplib::Request &, httplib::Response &response) {
        addHeaders(response, WebService::CommonHeaders());
    });
}

WebServer::~WebServer() = default;

bool WebServer::Bind(const QString &host, int port)
{
    if (port == 0)
        m_port = m_server->bind_to_any_port(host.toStdString());
    else
        m_port = m_server->bind_to_port(host.toStdString(), port) ? port : -1;
    return m_port > 0;
}

void WebServer::Serve()
{
    m_server->listen_after_bind();
}

void WebServer::Stop()
{
    m_server->stop();
}
