// Connections per client address, counted across processes: the limit holds for each
// address, frees as connections close, and a count made in another process is seen here.
#include "web/addresscounts.h"

#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
sockaddr_storage address(const char *text, int port = 40000)
{
    sockaddr_storage stored{};
    if (QByteArray(text).contains(':')) {
        auto *six = reinterpret_cast<sockaddr_in6 *>(&stored);
        six->sin6_family = AF_INET6;
        six->sin6_port = htons(uint16_t(port));
        inet_pton(AF_INET6, text, &six->sin6_addr);
    } else {
        auto *four = reinterpret_cast<sockaddr_in *>(&stored);
        four->sin_family = AF_INET;
        four->sin_port = htons(uint16_t(port));
        inet_pton(AF_INET, text, &four->sin_addr);
    }
    return stored;
}

const sockaddr *at(const sockaddr_storage &stored)
{
    return reinterpret_cast<const sockaddr *>(&stored);
}
} // namespace

class tst_AddressCounts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void limitPerAddress_data();
    void limitPerAddress();
    void closingFrees();
    void noLimit();
    void sharedWithAnotherProcess();
};

void tst_AddressCounts::limitPerAddress_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("IPv4") << QByteArray("192.168.10.5");
    QTest::newRow("IPv6") << QByteArray("2001:db8::5");
    QTest::newRow("loopback") << QByteArray("127.0.0.1");
}

// The limit counts the address, whatever the port; another address has a count of its own.
void tst_AddressCounts::limitPerAddress()
{
    QFETCH(QByteArray, address);
    AddressCounts counts(3);
    for (int port = 1; port <= 3; ++port)
        QVERIFY(counts.open(at(::address(address.constData(), 40000 + port))));
    QVERIFY(!counts.open(at(::address(address.constData(), 50000))));
    QVERIFY(counts.open(at(::address("10.9.8.7"))));
}

void tst_AddressCounts::closingFrees()
{
    AddressCounts counts(2);
    const sockaddr_storage client = address("10.0.0.2");
    QVERIFY(counts.open(at(client)));
    QVERIFY(counts.open(at(client)));
    QVERIFY(!counts.open(at(client)));
    counts.close(at(client));
    QVERIFY(counts.open(at(client)));
    QVERIFY(!counts.open(at(client)));
}

void tst_AddressCounts::noLimit()
{
    AddressCounts counts(0);
    const sockaddr_storage client = address("10.0.0.2");
    for (int i = 0; i < 1000; ++i)
        QVERIFY(counts.open(at(client)));
}

// Workers are processes forked after the counts were made: what one counts, all see.
void tst_AddressCounts::sharedWithAnotherProcess()
{
    AddressCounts counts(2);
    const sockaddr_storage client = address("10.0.0.3");
    const pid_t child = fork();
    if (child == 0)
        _exit(counts.open(at(client)) && counts.open(at(client)) ? 0 : 1);
    QVERIFY(child > 0);
    int status = -1;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    QVERIFY(!counts.open(at(client)));
    counts.close(at(client));
    QVERIFY(counts.open(at(client)));
}

QTEST_GUILESS_MAIN(tst_AddressCounts)
#include "tst_addresscounts.moc"
