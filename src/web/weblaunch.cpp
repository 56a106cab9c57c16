/*
 * Turns the program's arguments into a WebLaunch and writes the help text. Parsing has no side
 * effects: mistakes come back as a Refuse with a message, and the caller does the printing or
 * exiting. Both functions fill their parser through addOptions, so the help lists the same options
 * that are accepted.
 */
#include "web/weblaunch.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace {
const QString ListenOption = QStringLiteral("listen");

void addOptions(QCommandLineParser &parser)
{
    // Reads "-help" as the long option rather than as a row of single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("この説明を出します。")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("バージョンを出します。")));
    parser.addOption(QCommandLineOption(
            ListenOption,
            QStringLiteral("待ち受けるアドレスとポート（ふつうは 127.0.0.1:%1、このパソコンから"
                           "だけ開けます）。学校のネットワークに開くには、その"
                           "アドレスか 0.0.0.0 を指定します。IPv6 は [::]:%1 のように書きます。")
                    .arg(WebLaunch::DefaultPort),
            QStringLiteral("ADDR:PORT")));
}

WebLaunch refused(const QString &message)
{
    WebLaunch launch;
    launch.What = WebLaunch::Refuse;
    launch.Message = message;
    return launch;
}
} // namespace

WebLaunch ParseWebArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    // parse() only reports an error, where process() would print it and end the program.
    if (!parser.parse(arguments))
        return refused(parser.errorText() + QStringLiteral("（--help で一覧が出ます）"));
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("余分な引数があります: ")
                       + parser.positionalArguments().join(QLatin1Char(' ')));
    WebLaunch launch;
    // Help comes before version, and with either one the value of --listen is not looked at.
    if (parser.isSet(QStringLiteral("help"))) {
        launch.What = WebLaunch::ShowHelp;
        return launch;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        launch.What = WebLaunch::ShowVersion;
        return launch;
    }
    if (!parser.isSet(ListenOption))
        return launch;
    const QString given = parser.value(ListenOption);
    // Captures a bracketed IPv6 address, or a host without colons, then the port. "[::1]:8470"
    // gives "::1" and 8470; "::1:8470" is refused, as its last colon could belong to the address.
    static const QRegularExpression address(
            QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([^\\[\\]:\\s]+)):([0-9]{1,5})$"));
    const QRegularExpressionMatch match = address.match(given);
    // Five digits fit an int, so 70000 reaches the range check below; no match becomes -1 and gets
    // the same refusal.
    const int port = match.hasMatch() ? match.captured(3).toInt() : -1;
    if (port < 0 || port > 65535)
        return refused(QStringLiteral("--listen には ADDR:PORT の形で、ポートは 0 から 65535 "
                                      "までを指定してください（「%1」は使えません）。")
                               .arg(given));
    // Only one of the two host groups can match, and the other is empty. The brackets are not part
    // of the host.
    launch.Host = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    launch.Port = port;
    return launch;
}

QString WebHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
            QStringLiteral("ヌカポルの算数プリントを、ブラウザーに出します。"
                           "起動したら http://127.0.0.1:%1/ を開きます。")
                    .arg(WebLaunch::DefaultPort));
    addOptions(parser);
    return parser.helpText();
}
