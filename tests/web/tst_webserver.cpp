// The service carried over real HTTP on loopback: every reply, the server's own refusals
// too, carries the page's security headers; malformed requests, bodies, foreign Host names,
// too many headers and slow clients get refusals, never a 500, and never hold up another
// client. The attacks at scale are hostile_test.py's.
#include "sheet/fonttable.h"
#include "web/webserver.h"
#include "web/webservice.h"

#include <QTest>

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {
int connectTo(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    // Nothing here waits long on a server that answers: a minute bounds a fault.
    timeval timeout{60, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    return fd;
}

// Everything the server sends back to the raw bytes, until it closes; the client says it
// sends no more once the bytes are out (a half-close).
QByteArray rawReply(int port, const QByteArray &bytes)
{
    const int fd = connectTo(port);
    if (fd < 0)
        return {};
    ::send(fd, bytes.data(), size_t(bytes.size()), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    QByteArray reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, n);
    ::close(fd);
    return reply;
}

// The status line's code of whatever the server answers to the raw bytes, or 0 for none.
int rawStatus(int port, const QByteArray &bytes)
{
    const QByteArray reply = rawReply(port, bytes);
    return reply.startsWith("HTTP/1.1 ") ? reply.mid(9, 3).toInt() : 0;
}

// The status codes of every reply in what came back, in order.
QList<int> statuses(const QByteArray &reply)
{
    QList<int> found;
    for (qsizetype at = reply.indexOf("HTTP/1.1 "); at >= 0;
         at = reply.indexOf("HTTP/1.1 ", at + 1))
        found.append(reply.mid(at + 9, 3).toInt());
    return found;
}

QByteArray manyHeaders(int count, int bytes)
{
    QByteArray headers;
    for (int i = 0; i < count; ++i)
        headers += "X-Filler-" + QByteArray::number(i) + ": " + QByteArray(bytes, 'h') + "\r\n";
    return headers;
}
} // namespace

class tst_WebServer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void headersOnEveryReply_data();
    void headersOnEveryReply();
    void malformedRequests_data();
    void malformedRequests();
    void edges_data();
    void edges();
    void hostNames_data();
    void hostNames();
    void rangeIsIgnored();
    void requestDeadline();
    void slowClientHoldsNoOneUp();
    void manyClientsAtOnce();
    void portInUseIsTold();

private:
    // Two drawing threads and sixteen waiting places: twelve clients with one request each under
    // way never meet a full queue. Declared first, so destroyed after the service and the server
    // built on it.
    DrawPool m_pool{2, 16}; // room for every client of manyClientsAtOnce
    std::optional<WebService> m_service;
    std::optional<WebServer> m_server;
    // Has to be joined before the object goes: destroying a joinable std::thread ends the program.
    std::thread m_serving;
    int m_port = 0;
};

void tst_WebServer::initTestCase()
{
    InstallFontSubstitutions();
    m_service.emplace(QStringList{QStringLiteral("IPAGothic")}, m_pool);
    m_server.emplace(*m_service, WebLimits{});
    QVERIFY(m_server->bind(QStringLiteral("127.0.0.1"), 0));
    m_port = m_server->port();
    m_serving = std::thread([this] { m_server->serve(); });
}

void tst_WebServer::cleanupTestCase()
{
    m_server->stop();
    m_serving.join();
}

void tst_WebServer::headersOnEveryReply_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("page") << QByteArray("GET") << QByteArray("/") << 200;
    QTest::newRow("sheet") << QByteArray("GET") << QByteArray("/sheet.pdf?year=2&kind=1&seed=9")
                           << 200;
    QTest::newRow("bad value") << QByteArray("GET") << QByteArray("/sheet.pdf?year=2&kind=1&gap=0")
                               << 400;
    QTest::newRow("not found") << QByteArray("GET") << QByteArray("/etc/passwd") << 404;
    QTest::newRow("dot segments") << QByteArray("GET") << QByteArray("/../../etc/passwd") << 404;
    QTest::newRow("post") << QByteArray("POST") << QByteArray("/") << 405;
    QTest::newRow("put") << QByteArray("PUT") << QByteArray("/set.pdf") << 405;
    // POST-LONG is no HTTP method but picks the last branch of headersOnEveryReply, which posts
    // one byte more than MaximumTargetBytes. A short POST to the same path gets 405, so the length
    // is what decides here.
    QTest::newRow("body too long") << QByteArray("POST-LONG") << QByteArray("/") << 413;
    // The target alone is 31 + 6000 = 6031 bytes, with no body at all.
    QTest::newRow("target too long")
            << QByteArray("GET")
            << QByteArray("/sheet.pdf?year=2&kind=1&title=") + QByteArray(6000, 'x') << 413;
}

void tst_WebServer::headersOnEveryReply()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    httplib::Client client("127.0.0.1", m_port);
    const std::string path = target.toStdString();
    httplib::Result result
            = method == "GET"    ? client.Get(path)
              : method == "POST" ? client.Post(path, "x=1", "text/plain")
              : method == "PUT"  ? client.Put(path, "x=1", "text/plain")
                                 : client.Post(path,
                                              std::string(WebService::MaximumTargetBytes + 1, 'x'),
                                              "text/plain");
    // A result is false when no reply came back, and must not be dereferenced then.
    QVERIFY(result);
    QCOMPARE(result->status, status);
    QVERIFY(result->get_header_value("Content-Security-Policy").rfind("default-src 'self'", 0)
            == 0);
    QCOMPARE(result->get_header_value("X-Content-Type-Options"), std::string("nosniff"));
    // get_header_value returns one value even if the header was sent twice, so the count is
    // checked as well.
    QCOMPARE(result->get_header_value_count("X-Content-Type-Options"), size_t(1));
}

void tst_WebServer::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("garbage") << QByteArray("\x01\x02\xff\xfe garbage\r\n\r\n");
    QTest::newRow("no version") << QByteArray("GET /\r\n\r\n");
    QTest::newRow("unknown method") << QByteArray("BREW / HTTP/1.1\r\nHost: a\r\n\r\n");
    QTest::newRow("bad percent") << QByteArray(
            "GET /sheet.pdf?year=%zz&kind=%  HTTP/1.1\r\nHost: a\r\n\r\n");
    QTest::newRow("huge header") << QByteArray("GET / HTTP/1.1\r\nX: ") + QByteArray(20000, 'a')
                                            + "\r\n\r\n";
    QTest::newRow("bad length") << QByteArray(
            "POST / HTTP/1.1\r\nHost: a\r\nContent-Length: -5\r\n\r\n");
    // The escapes are well formed, but the bytes FF and FE they stand for occur nowhere in UTF-8.
    QTest::newRow("invalid UTF-8 path") << QByteArray("GET /%ff%fe HTTP/1.1\r\nHost: a\r\n\r\n");
}

void tst_WebServer::malformedRequests()
{
    QFETCH(QByteArray, bytes);
    const int status = rawStatus(m_port, bytes);
    // Either a refusal or a closed connection; never a server error.
    QVERIFY2(status == 0 || (status >= 400 && status < 500), qPrintable(QString::number(status)));
    // The server still serves.
    httplib::Client client("127.0.0.1", m_port);
    const httplib::Result result = client.Get("/api/kinds");
    QVERIFY(result);
    QCOMPARE(result->status, 200);
}

// What reaches the server as the client wrote it: replies to pipelined requests in turn,
// a reply to a half-closed connection, and the limits on what a request may carry.
void tst_WebServer::edges_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("expected");
    const QByteArray get = "GET /api/kinds HTTP/1.1\r\nHost: localhost\r\n\r\n";
    QTest::newRow("pipelined") << get + get + "GET /nowhere HTTP/1.1\r\nHost: localhost\r\n\r\n"
                               << QList<int>{200, 200, 404};
    QTest::newRow("pipelined sheets")
            << QByteArray("GET /sheet.pdf?year=1&kind=0 HTTP/1.1\r\nHost: localhost\r\n\r\n") + get
            << QList<int>{200, 200};
    QTest::newRow("half-closed") << get << QList<int>{200};
    QTest::newRow("HTTP/1.1 without Host")
            << QByteArray("GET / HTTP/1.1\r\n\r\n") << QList<int>{400};
    QTest::newRow("HTTP/1.0 without Host")
            << QByteArray("GET / HTTP/1.0\r\n\r\n") << QList<int>{200};
    QTest::newRow("headers at the count")
            << "GET / HTTP/1.1\r\nHost: localhost\r\n" + manyHeaders(63, 10) + "\r\n"
            << QList<int>{200};
    QTest::newRow("too many headers")
            << "GET / HTTP/1.1\r\nHost: localhost\r\n" + manyHeaders(65, 10) + "\r\n"
            << QList<int>{431};
    QTest::newRow("headers too long")
            << "GET / HTTP/1.1\r\nHost: localhost\r\n" + manyHeaders(20, 1000) + "\r\n"
            << QList<int>{431};
    QTest::newRow("endless header")
            << "GET / HTTP/1.1\r\nHost: localhost\r\n" + manyHeaders(1, 200 * 1024) + "\r\n"
            << QList<int>{431};
    QTest::newRow("GET with a body")
            << QByteArray("GET /sheet.pdf?year=1&kind=0 HTTP/1.1\r\nHost: localhost\r\n"
                          "Content-Length: 4\r\n\r\nabcd")
            << QList<int>{400};
    QTest::newRow("chunked GET") << QByteArray(
            "GET / HTTP/1.1\r\nHost: localhost\r\nTransfer-Encoding: chunked\r\n\r\n"
            "0\r\n\r\n") << QList<int>{400};
}

void tst_WebServer::edges()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, expected);
    QCOMPARE(statuses(rawReply(m_port, bytes)), expected);
}

void tst_WebServer::hostNames_data()
{
    QTest::addColumn<QByteArray>("host");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("allowed");
    const QStringList none;
    const QStringList school{QStringLiteral("nukaporu.school.example")};
    QTest::newRow("localhost") << QByteArray("localhost") << none << true;
    QTest::newRow("localhost with port") << QByteArray("localhost:8470") << none << true;
    QTest::newRow("loopback address") << QByteArray("127.0.0.1:8470") << none << true;
    QTest::newRow("IPv6 loopback") << QByteArray("[::1]:8470") << none << true;
    QTest::newRow("school address") << QByteArray("192.168.10.5") << none << true;
    QTest::newRow("a name of a page elsewhere") << QByteArray("attacker.example") << none << false;
    QTest::newRow("rebinding with port") << QByteArray("attacker.example:8470") << none << false;
    QTest::newRow("configured name") << QByteArray("nukaporu.school.example") << school << true;
    QTest::newRow("configured name, capitals, port, dot")
            << QByteArray("Nukaporu.School.Example.:443") << school << true;
    QTest::newRow("a name that only ends like it")
            << QByteArray("evil-nukaporu.school.example") << school << false;
    QTest::newRow("another name beside it") << QByteArray("attacker.example") << school << false;
    QTest::newRow("every name") << QByteArray("attacker.example") << QStringList{u"*"_qs} << true;
    QTest::newRow("empty") << QByteArray("") << none << false;
    QTest::newRow("broken brackets") << QByteArray("[::1") << none << false;
}

void tst_WebServer::hostNames()
{
    QFETCH(QByteArray, host);
    QFETCH(QStringList, names);
    QFETCH(bool, allowed);
    QCOMPARE(WebServer::hostAllowed(host, names), allowed);
    // And over the wire, with the server's default names.
    if (names.isEmpty() && !host.isEmpty())
        QCOMPARE(rawStatus(m_port, "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n"),
                 allowed ? 200 : 421);
}

// A generated document is sent whole whatever ranges are asked: many ranges of a class set
// must not multiply it.
void tst_WebServer::rangeIsIgnored()
{
    const QByteArray target = "/set.pdf?year=2&kind=1&sheets=5&seed=3";
    const QByteArray whole
            = rawReply(m_port, "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray ranges = "Range: bytes=0-";
    for (int i = 0; i < 1500; ++i)
        ranges += ",0-";
    const QByteArray asked = rawReply(
            m_port, "GET " + target + " HTTP/1.1\r\nHost: localhost\r\n" + ranges + "\r\n\r\n");
    QCOMPARE(statuses(asked), QList<int>{200});
    QVERIFY(whole.size() > 10000);
    QCOMPARE(asked.size(), whole.size());
}

// A client that takes longer than the deadline over one request is cut, whether it sends
// its headers a little at a time or says nothing at all; one that keeps to it is served.
void tst_WebServer::requestDeadline()
{
    WebLimits limits;
    limits.IdleSeconds = 60; // only the deadline can cut these
    limits.RequestSeconds = 2;
    WebServer server(*m_service, limits);
    QVERIFY(server.bind(QStringLiteral("127.0.0.1"), 0));
    std::thread serving([&] { server.serve(); });
    const int trickling = connectTo(server.port());
    const int silent = connectTo(server.port());
    QVERIFY(trickling >= 0 && silent >= 0);
    const QByteArray start = "GET / HTTP/1.1\r\nHost: localhost\r\nX-Slow: ";
    ::send(trickling, start.data(), size_t(start.size()), MSG_NOSIGNAL);
    bool cut = false;
    // A byte every half second keeps the connection from ever being idle; the deadline is
    // waited for generously, a minute at most.
    for (int i = 0; i < 120 && !cut; ++i) {
        cut = ::send(trickling, "a", 1, MSG_NOSIGNAL) < 0;
        if (!cut) {
            char byte;
            cut = ::recv(trickling, &byte, 1, MSG_DONTWAIT) == 0;
        }
        QTest::qWait(500);
    }
    QVERIFY(cut);
    char byte;
    QCOMPARE(::recv(silent, &byte, 1, 0), ssize_t(0)); // waited for by the socket's timeout
    QCOMPARE(rawStatus(server.port(), "GET / HTTP/1.1\r\nHost: localhost\r\n\r\n"), 200);
    ::close(trickling);
    ::close(silent);
    server.stop();
    serving.join();
}

// A client that sends half a request and then nothing keeps its own connection busy, not
// the server: others are answered meanwhile.
void tst_WebServer::slowClientHoldsNoOneUp()
{
    std::vector<int> slow;
    for (int i = 0; i < 8; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(m_port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        // The blank line that ends the headers is left out, so the server cannot take the request
        // as complete.
        const std::string start = "GET /sheet.pdf?year=2&kind=1 HTTP/1.1\r\nHost: a\r\n";
        ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        slow.push_back(fd);
    }
    // The images are asked for while all eight connections are still open; they are closed only
    // after the last reply.
    httplib::Client client("127.0.0.1", m_port);
    for (int i = 0; i < 4; ++i) {
        const httplib::Result result = client.Get("/sheet.png?year=1&kind=2&seed=1");
        QVERIFY(result);
        QCOMPARE(result->status, 200);
    }
    for (const int fd : slow)
        ::close(fd);
}

// Clients at once, each on its own connection: every sheet and image comes back whole, and
// the same seed gives the same image whichever thread drew it.
void tst_WebServer::manyClientsAtOnce()
{
    constexpr int clients = 12;
    std::vector<std::string> images(clients);
    // Each thread writes only its own element here and in images, and neither vector grows, so no
    // lock is needed. It holds int because elements of a vector<bool> may share a byte.
    std::vector<int> failures(clients, 0);
    std::vector<std::thread> threads;
    for (int c = 0; c < clients; ++c) {
        // c is captured by value because the loop goes on changing it; the rest outlives the
        // threads, which are joined below.
        threads.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", m_port);
            // Seeds 0, 1 and 2 are each shared by four clients: 0, 3, 6 and 9 all ask for seed 0.
            const std::string seed = std::to_string(c % 3);
            for (int i = 0; i < 3; ++i) {
                const auto pdf = client.Get("/sheet.pdf?year=3&kind=4&seed=" + seed);
                // Adds 1 for a failed reply; the test for an empty result comes first, so pdf is
                // not dereferenced without one.
                failures[c] += !pdf || pdf->status != 200 || pdf->body.rfind("%PDF-", 0) != 0;
                const auto png = client.Get("/sheet.png?year=3&kind=4&seed=" + seed);
                failures[c] += !png || png->status != 200;
                if (png)
                    images[c] = png->body;
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Checked only after every join: a failing QCOMPARE merely returns from the function it stands
    // in, which inside a thread would be the lambda.
    for (int c = 0; c < clients; ++c) {
        QCOMPARE(failures[c], 0);
        // Client 7, for example, is compared with client 1, as both used seed 1.
        QVERIFY(images[c] == images[c % 3]);
    }
    // Different seeds must differ, or one fixed image for everybody would pass the comparison
    // above.
    QVERIFY(images[0] != images[1]);
}

// A second server on a port already served is refused, not quietly given half the clients.
void tst_WebServer::portInUseIsTold()
{
    WebServer second(*m_service, WebLimits{});
    QVERIFY(!second.bind(QStringLiteral("127.0.0.1"), m_port));
}

QTEST_MAIN(tst_WebServer)
#include "tst_webserver.moc"
