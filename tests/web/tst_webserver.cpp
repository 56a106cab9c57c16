// The service carried over real HTTP on loopback: every reply, the server's own refusals
// too, carries the page's security headers; malformed requests, bodies and slow clients get
// refusals, never a 500, and never hold up another client.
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

namespace {
// The status line's code of whatever the server answers to the raw bytes, or 0 for none.
int rawStatus(int port, const std::string &bytes)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return 0;
    }
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    // Reads until the server closes its end, since a reply may come in several pieces. The write
    // side is shut by now, so a server still waiting for the rest of a request meets its end
    // instead.
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, size_t(n));
    ::close(fd);
    // rfind from position 0 tests the beginning only. The prefix is nine characters long, so
    // "HTTP/1.1 400 Bad Request" has its code at positions 9 to 11.
    if (reply.rfind("HTTP/1.1 ", 0) != 0)
        return 0;
    return std::stoi(reply.substr(9, 3));
}
} // namespace

// One server, started in initTestCase on a thread of its own, serves all the tests here, so a test
// that left it stuck or stopped would fail those after it.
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
    m_server.emplace(*m_service);
    // Port 0 lets the system pick a free port, so the real number can be read only after Bind.
    QVERIFY(m_server->Bind(QStringLiteral("127.0.0.1"), 0));
    m_port = m_server->Port();
    m_serving = std::thread([this] { m_server->Serve(); });
}

void tst_WebServer::cleanupTestCase()
{
    // Stop comes first: join waits for Serve to return.
    m_server->Stop();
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
    // 0 covers a connection closed without a word as well as a reply that does not begin with an
    // HTTP/1.1 status line.
    const int status = rawStatus(m_port, bytes.toStdString());
    // Either a refusal or a closed connection; never a server error.
    QVERIFY2(status == 0 || (status >= 400 && status < 500), qPrintable(QString::number(status)));
    // The server still serves.
    httplib::Client client("127.0.0.1", m_port);
    const httplib::Result result = client.Get("/api/kinds");
    QVERIFY(result);
    QCOMPARE(result->status, 200);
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
    // Shares the service, which is no obstacle; only the port, held by m_server since
    // initTestCase, can make Bind fail.
    WebServer second(*m_service);
    QVERIFY(!second.Bind(QStringLiteral("127.0.0.1"), m_port));
}

QTEST_MAIN(tst_WebServer)
#include "tst_webserver.moc"
