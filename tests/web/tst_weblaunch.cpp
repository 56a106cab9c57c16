// nukaporu-web's own arguments and their variables: where it listens, its names and
// limits, and what it refuses.
#include "web/weblaunch.h"

#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Passes argument lists, and maps standing for the environment, to ParseWebArguments and checks
// the WebLaunch it returns. What is compared first, since it tells whether the host, port and
// limits or the refusal message are the part to look at. No server is started and no real variable
// is set: the environment is an argument like the other. Each list begins with the program's name,
// as a real one does; the table-driven tests put it there themselves, so their rows hold only what
// follows it.
class tst_WebLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listens_data();
    void listens();
    void limits_data();
    void limits();
    void refused_data();
    void refused();
    void otherActions();
    void publicAddress();
};

void tst_WebLaunch::listens_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    // Without arguments the server is reachable from its own machine only; opening it to others
    // takes an explicit --listen.
    QTest::newRow("this machine only") << QStringList() << u"127.0.0.1"_s << WebLaunch::DefaultPort;
    QTest::newRow("every address")
            << QStringList{u"--listen"_s, u"0.0.0.0:8470"_s} << u"0.0.0.0"_s << 8470;
    // The value may be joined with '=' or follow as the next argument; the rows here use both
    // forms.
    QTest::newRow("one address") << QStringList{u"--listen=192.168.1.20:80"_s} << u"192.168.1.20"_s
                                 << 80;
    QTest::newRow("name") << QStringList{u"--listen"_s, u"localhost:9000"_s} << u"localhost"_s
                          << 9000;
    // The brackets keep the address's colons apart from the one before the port, and are gone from
    // Host: "[::]:8470" gives "::" and 8470.
    QTest::newRow("IPv6") << QStringList{u"--listen"_s, u"[::]:8470"_s} << u"::"_s << 8470;
    // 65535 is the largest port there is; refused_data has 65536.
    QTest::newRow("IPv6 loopback")
            << QStringList{u"--listen"_s, u"[::1]:65535"_s} << u"::1"_s << 65535;
    // Port 0 asks the system to pick a free port when the socket is bound, so it has to come
    // through as 0 and not count as missing.
    QTest::newRow("any free port")
            << QStringList{u"--listen"_s, u"127.0.0.1:0"_s} << u"127.0.0.1"_s << 0;
}

void tst_WebLaunch::listens()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, host);
    QFETCH(int, port);
    const WebLaunch launch = ParseWebArguments(QStringList{u"nukaporu-web"_s} + arguments);
    QCOMPARE(launch.What, WebLaunch::Serve);
    QCOMPARE(launch.Host, host);
    QCOMPARE(launch.Port, port);
}

using Environment = QMap<QString, QString>;

void tst_WebLaunch::limits_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Environment>("environment");
    QTest::addColumn<QString>("listen");
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<int>("connections");
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<int>("requestSeconds");
    // The expected limits come from a fresh WebLimits, so a changed default needs no change in the
    // rows. The listen address is written out instead.
    const WebLimits defaults;
    QTest::newRow("defaults") << QStringList() << Environment() << u"127.0.0.1:8470"_s
                              << QStringList() << defaults.Connections
                              << defaults.ConnectionsPerAddress << defaults.RequestSeconds;
    // A repeated --host adds to the list, and one value may hold several names parted by commas:
    // the three come out in the order given. The 0 for connections per address must arrive as 0,
    // not be replaced by the default.
    QTest::newRow("options") << QStringList{u"--host"_s,
                                            u"a.example"_s,
                                            u"--host=b.example,c.example"_s,
                                            u"--connections"_s,
                                            u"500"_s,
                                            u"--connections-per-address=0"_s,
                                            u"--request-timeout"_s,
                                            u"60"_s}
                             << Environment() << u"127.0.0.1:8470"_s
                             << QStringList{u"a.example"_s, u"b.example"_s, u"c.example"_s} << 500
                             << 0 << 60;
    // The blanks in " 0 " are dropped before the number is read. Connections has no variable here
    // and keeps its default.
    QTest::newRow("environment")
            << QStringList()
            << Environment{{u"NUKAPORU_WEB_LISTEN"_s, u"0.0.0.0:80"_s},
                           {u"NUKAPORU_WEB_HOST"_s, u"nukaporu.school.example"_s},
                           {u"NUKAPORU_WEB_CONNECTIONS_PER_ADDRESS"_s, u" 0 "_s},
                           {u"NUKAPORU_WEB_REQUEST_TIMEOUT"_s, u"30"_s}}
            << u"0.0.0.0:80"_s << QStringList{u"nukaporu.school.example"_s} << defaults.Connections
            << 0 << 30;
    // Both settings are given twice: port 9000 wins over 80, and 100 connections over 200. The
    // choice is made for each setting, so one option does not switch off the other variables.
    QTest::newRow("the command line wins")
            << QStringList{u"--listen"_s, u"127.0.0.1:9000"_s, u"--connections"_s, u"100"_s}
            << Environment{{u"NUKAPORU_WEB_LISTEN"_s, u"0.0.0.0:80"_s},
                           {u"NUKAPORU_WEB_CONNECTIONS"_s, u"200"_s}}
            << u"127.0.0.1:9000"_s << QStringList() << 100 << defaults.ConnectionsPerAddress
            << defaults.RequestSeconds;
}

void tst_WebLaunch::limits()
{
    QFETCH(QStringList, arguments);
    // The macro needs the alias: the comma in QMap<QString, QString> would split its arguments.
    QFETCH(Environment, environment);
    const WebLaunch launch
            = ParseWebArguments(QStringList{u"nukaporu-web"_s} + arguments, environment);
    QCOMPARE(launch.What, WebLaunch::Serve);
    // QTEST fetches the column by its name and compares. Host holds no brackets, so an IPv6 row
    // would have to expect "::1:8470" here.
    QTEST(u"%1:%2"_s.arg(launch.Host).arg(launch.Port), "listen");
    QTEST(launch.Limits.Hosts, "hosts");
    QTEST(launch.Limits.Connections, "connections");
    QTEST(launch.Limits.ConnectionsPerAddress, "perAddress");
    QTEST(launch.Limits.RequestSeconds, "requestSeconds");
}

void tst_WebLaunch::refused_data()
{
    // There is no column for the wording, as refused() checks the messages by a rule common to the
    // rows.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Environment>("environment");
    QTest::newRow("no port") << QStringList{u"--listen"_s, u"127.0.0.1"_s} << Environment();
    QTest::newRow("empty port") << QStringList{u"--listen"_s, u"127.0.0.1:"_s} << Environment();
    QTest::newRow("port too large")
            << QStringList{u"--listen"_s, u"127.0.0.1:65536"_s} << Environment();
    QTest::newRow("port not a number")
            << QStringList{u"--listen"_s, u"127.0.0.1:http"_s} << Environment();
    QTest::newRow("negative port")
            << QStringList{u"--listen"_s, u"127.0.0.1:-1"_s} << Environment();
    QTest::newRow("no host") << QStringList{u"--listen"_s, u":8470"_s} << Environment();
    // "::1:8470" can be read as an IPv6 address in full, so where the port begins cannot be told.
    QTest::newRow("IPv6 without brackets")
            << QStringList{u"--listen"_s, u"::1:8470"_s} << Environment();
    QTest::newRow("blank in host") << QStringList{u"--listen"_s, u"a b:8470"_s} << Environment();
    QTest::newRow("no value") << QStringList{u"--listen"_s} << Environment();
    // The port is part of the --listen value and has no option of its own.
    QTest::newRow("unknown option") << QStringList{u"--port"_s, u"80"_s} << Environment();
    QTest::newRow("unknown short option") << QStringList{u"-x"_s} << Environment();
    // Must be refused, not answered with the help: the flag takes no value.
    QTest::newRow("value on a flag") << QStringList{u"--help=3"_s} << Environment();
    QTest::newRow("no value at the end") << QStringList{u"--connections"_s} << Environment();
    QTest::newRow("extra argument") << QStringList{u"serve"_s} << Environment();
    QTest::newRow("host with a slash")
            << QStringList{u"--host"_s, u"a.example/x"_s} << Environment();
    // This count has a lower limit above 2, whereas 0 is a good value for the connections per
    // address.
    QTest::newRow("too few connections")
            << QStringList{u"--connections"_s, u"2"_s} << Environment();
    QTest::newRow("timeout not a number")
            << QStringList{u"--idle-timeout"_s, u"five"_s} << Environment();
    QTest::newRow("negative per address")
            << QStringList{u"--connections-per-address=-1"_s} << Environment();
    // A value from a variable is held to limits just as one from the command line is.
    QTest::newRow("variable out of range")
            << QStringList() << Environment{{u"NUKAPORU_WEB_MAX_HEADERS"_s, u"0"_s}};
    QTest::newRow("ftp public address")
            << QStringList{u"--public-address"_s, u"ftp://school.example/"_s} << Environment();
    // Only the scheme can give this one away, as it has neither blanks nor control characters.
    QTest::newRow("javascript public address variable")
            << QStringList()
            << Environment{{u"NUKAPORU_WEB_PUBLIC_ADDRESS"_s, u"javascript:alert(1)"_s}};
    QTest::newRow("bad listen variable")
            << QStringList() << Environment{{u"NUKAPORU_WEB_LISTEN"_s, u"0.0.0.0"_s}};
}

void tst_WebLaunch::refused()
{
    QFETCH(QStringList, arguments);
    QFETCH(Environment, environment);
    const WebLaunch launch
            = ParseWebArguments(QStringList{u"nukaporu-web"_s} + arguments, environment);
    QCOMPARE(launch.What, WebLaunch::Refuse);
    QVERIFY(!launch.Message.isEmpty());
    // In Japanese: once the option names, addresses and the values given are taken out,
    // no English word is left (the argument parser's own messages are English).
    QString rest = launch.Message;
    // Addresses go first and whole, up to a blank or a Japanese bracket; otherwise their host
    // names would be left over and taken for English.
    rest.remove(QRegularExpression(
            u"[a-z]+://[^（）「」\\s]*|--[a-z-]+|NUKAPORU_WEB_[A-Z_]+|https?"_s));
    for (const QString &given : arguments + environment.values()) {
        rest.remove(given);
        // A message may quote an option without its dashes or value, so that form goes too:
        // "--help=3" also removes "help".
        rest.remove(QString(given).remove(QRegularExpression(u"^-+|=.*$"_s)));
    }
    // Three lowercase Latin letters in a row count as a word, so "IPv6" or a unit such as "mm" may
    // stay. A failure prints the message as it was, before anything was taken out.
    QVERIFY2(!rest.contains(QRegularExpression(u"[a-z]{3,}"_s)), qPrintable(launch.Message));
}

void tst_WebLaunch::otherActions()
{
    // The parser only reports what was asked for; the help text is fetched separately, from
    // WebHelp().
    QCOMPARE(ParseWebArguments({u"nukaporu-web"_s, u"--help"_s}).What, WebLaunch::ShowHelp);
    QCOMPARE(ParseWebArguments({u"nukaporu-web"_s, u"-v"_s}).What, WebLaunch::ShowVersion);
    const QString help = WebHelp();
    QVERIFY(help.startsWith(u"使い方: nukaporu-web"_s));
    QVERIFY(help.contains(u"--listen <ADDR:PORT>"_s));
    // The English headings usual in generated help must not show through in the Japanese text.
    QVERIFY2(!help.contains(u"Usage"_s) && !help.contains(u"Options"_s), qPrintable(help));
}

void tst_WebLaunch::publicAddress()
{
    const QString option = u"https://school.example/nukaporu/"_s;
    const QString variable = u"http://192.0.2.7:8470/"_s;
    const Environment environment{{u"NUKAPORU_WEB_PUBLIC_ADDRESS"_s, variable}};
    // With neither option nor variable the address is empty, and that is no reason to refuse.
    QCOMPARE(ParseWebArguments({u"nukaporu-web"_s}).PublicAddress, QString());
    QCOMPARE(ParseWebArguments({u"nukaporu-web"_s}, environment).PublicAddress, variable);
    // The two addresses differ, so the result shows which source was used: the option has to win.
    const WebLaunch both
            = ParseWebArguments({u"nukaporu-web"_s, u"--public-address"_s, option}, environment);
    QCOMPARE(both.What, WebLaunch::Serve);
    QCOMPARE(both.PublicAddress, option);
    const WebLaunch bad = ParseWebArguments(
            {u"nukaporu-web"_s, u"--public-address"_s, u"https://a.example/x y"_s});
    QCOMPARE(bad.What, WebLaunch::Refuse);
    // The blank in "x y" is the fault, and the message has to name blanks and control characters
    // as the reason.
    QVERIFY2(bad.Message.contains(u"空白・制御文字"_s), qPrintable(bad.Message));
}

QTEST_GUILESS_MAIN(tst_WebLaunch)
#include "tst_weblaunch.moc"
