// nukaporu-web's own arguments: where it listens, and what it refuses.
#include "web/weblaunch.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

// The _data slots feed argument lists, without the program name, to the slots they are named
// after.
class tst_WebLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listens_data();
    void listens();
    void refused_data();
    void refused();
    void otherActions();
};

void tst_WebLaunch::listens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // No arguments at all must give the loopback address and the default port.
    QTest::newRow("this machine only") << QStringList() << u"127.0.0.1"_s << WebLaunch::DefaultPort;
    QTest::newRow("every address")
            << QStringList{u"--listen"_s, u"0.0.0.0:8470"_s} << u"0.0.0.0"_s << 8470;
    // The value may be joined to the option with "=" as well as follow it as a separate argument.
    QTest::newRow("one address") << QStringList{u"--listen=192.168.1.20:80"_s} << u"192.168.1.20"_s
                                 << 80;
    QTest::newRow("name") << QStringList{u"--listen"_s, u"localhost:9000"_s} << u"localhost"_s
                          << 9000;
    // Brackets keep the colons of an IPv6 address apart from the one before the port, and they are
    // stripped from the host.
    QTest::newRow("IPv6") << QStringList{u"--listen"_s, u"[::]:8470"_s} << u"::"_s << 8470;
    // 65535 is the highest port; refused_data tries 65536.
    QTest::newRow("IPv6 loopback")
            << QStringList{u"--listen"_s, u"[::1]:65535"_s} << u"::1"_s << 65535;
    // Port 0 must pass through unchanged, since it asks the system to pick a free port.
    QTest::newRow("any free port")
            << QStringList{u"--listen"_s, u"127.0.0.1:0"_s} << u"127.0.0.1"_s << 0;
}

void tst_WebLaunch::listens()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, host);
    QFETCH(int, port);
    // The program name goes first, as in a real argument list.
    const WebLaunch launch = ParseWebArguments(QStringList{u"nukaporu-web"_s} + arguments);
    QCOMPARE(launch.What, WebLaunch::Serve);
    QCOMPARE(launch.Host, host);
    QCOMPARE(launch.Port, port);
}

void tst_WebLaunch::refused_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("no port") << QStringList{u"--listen"_s, u"127.0.0.1"_s};
    QTest::newRow("empty port") << QStringList{u"--listen"_s, u"127.0.0.1:"_s};
    QTest::newRow("port too large") << QStringList{u"--listen"_s, u"127.0.0.1:65536"_s};
    QTest::newRow("port not a number") << QStringList{u"--listen"_s, u"127.0.0.1:http"_s};
    QTest::newRow("negative port") << QStringList{u"--listen"_s, u"127.0.0.1:-1"_s};
    QTest::newRow("no host") << QStringList{u"--listen"_s, u":8470"_s};
    // Without brackets, the last colon could belong to the address or introduce the port.
    QTest::newRow("IPv6 without brackets") << QStringList{u"--listen"_s, u"::1:8470"_s};
    QTest::newRow("blank in host") << QStringList{u"--listen"_s, u"a b:8470"_s};
    // The option comes last, so there is no following argument to read.
    QTest::newRow("no value") << QStringList{u"--listen"_s};
    QTest::newRow("unknown option") << QStringList{u"--port"_s, u"80"_s};
    QTest::newRow("extra argument") << QStringList{u"serve"_s};
}

void tst_WebLaunch::refused()
{
    QFETCH(QStringList, arguments);
    const WebLaunch launch = ParseWebArguments(QStringList{u"nukaporu-web"_s} + arguments);
    QCOMPARE(launch.What, WebLaunch::Refuse);
    // Only the presence of a message is checked, so its wording can change freely.
    QVERIFY(!launch.Message.isEmpty());
}

void tst_WebLaunch::otherActions()
{
    // Neither action needs --listen beside it.
    QCOMPARE(ParseWebArguments({u"nukaporu-web"_s, u"--help"_s}).What, WebLaunch::ShowHelp);
    QCOMPARE(ParseWebArguments({u"nukaporu-web"_s, u"-v"_s}).What, WebLaunch::ShowVersion);
    QVERIFY(WebHelp().contains(u"--listen"_s));
}

// Parsing needs no GUI application.
QTEST_GUILESS_MAIN(tst_WebLaunch)
#include "tst_weblaunch.moc"
