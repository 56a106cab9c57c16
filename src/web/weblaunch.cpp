/*
 * Turns the command line and the environment into one WebLaunch record. ParseWebArguments() first
 * has argumentFault() look for mistakes, then lets the Qt parser read the values, and then checks
 * the settings one by one; the first problem ends it with a Refuse record and a message. The table
 * in limitSettings() drives the options, the variable names, the range checks and the help alike,
 * so a new limit needs one row there and a field in WebLimits. webOptions() is likewise the one
 * list behind the parser, the fault check and WebHelp().
 */
#include "web/weblaunch.h"

#include "core/answeraddress.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {
const QString ListenOption = QStringLiteral("listen");
const QString HostOption = QStringLiteral("host");
const QString PublicAddressOption = QStringLiteral("public-address");

// A limit of the server: its option, its variable, its field, the values it takes, and
// what --help says of it.
struct LimitSetting
{
    QString Option;
    // Which member of WebLimits the setting fills; the default shown in the help is read through
    // the same pointer.
    int WebLimits::*Field;
    // Both ends are allowed: a minimum of 16 takes 16 and refuses 15.
    int Minimum;
    int Maximum;
    QString ValueName;
    // Holds a %1, which webOptions() replaces with the field's default.
    QString Help;
};

const QList<LimitSetting> &limitSettings()
{
    static const QList<LimitSetting> settings{
            {QStringLiteral("connections"),
             &WebLimits::Connections,
             16,
             1000000,
             QStringLiteral("N"),
             QStringLiteral("同時につなげる数（ふつうは %1）。")},
            {QStringLiteral("connections-per-address"),
             &WebLimits::ConnectionsPerAddress,
             0,
             1000000,
             QStringLiteral("N"),
             QStringLiteral("1 つのアドレスから同時につなげる数（ふつうは %1、0 で制限なし。"
                            "プロキシの後ろでは 0 にします）。")},
            {QStringLiteral("idle-timeout"),
             &WebLimits::IdleSeconds,
             1,
             3600,
             QStringLiteral("SECONDS"),
             QStringLiteral("何も送ってこないつなぎを切るまでの秒数（ふつうは %1）。")},
            {QStringLiteral("request-timeout"),
             &WebLimits::RequestSeconds,
             1,
             3600,
             QStringLiteral("SECONDS"),
             QStringLiteral("1 つの要求と返事にかけられる秒数（ふつうは %1）。")},
            {QStringLiteral("max-headers"),
             &WebLimits::HeaderCount,
             8,
             1000,
             QStringLiteral("N"),
             QStringLiteral("1 つの要求のヘッダーの数の上限（ふつうは %1）。")},
            {QStringLiteral("max-header-bytes"),
             &WebLimits::HeaderBytes,
             1024,
             1024 * 1024,
             QStringLiteral("BYTES"),
             QStringLiteral("1 つの要求のヘッダーの大きさの上限（ふつうは %1 バイト）。")},
            {QStringLiteral("network-threads"),
             &WebLimits::NetworkThreads,
             1,
             64,
             QStringLiteral("N"),
             QStringLiteral("つなぎを受け持つスレッドの数（ふつうは %1）。")},
            {QStringLiteral("workers"),
             &WebLimits::Workers,
             0,
             64,
             QStringLiteral("N"),
             QStringLiteral("並んで働くプロセスの数（ふつうは %1 で、コアの数から決めます）。")},
    };
    return settings;
}

QString environmentName(const QString &option)
{
    // For example, idle-timeout becomes NUKAPORU_WEB_IDLE_TIMEOUT.
    return QStringLiteral("NUKAPORU_WEB_")
           + option.toUpper().replace(QLatin1Char('-'), QLatin1Char('_'));
}

// Every option the server takes: for the parser, the check of the arguments and the help.
QList<QCommandLineOption> webOptions()
{
    // Where an option has a short name it comes first and the long one last: argumentFault() names
    // an option by its last name.
    QList<QCommandLineOption> options{
            QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("この説明を出します。")),
            QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("バージョンを出します。")),
            QCommandLineOption(
                    ListenOption,
                    QStringLiteral(
                            "待ち受けるアドレスとポート（ふつうは 127.0.0.1:%1、このパソコンから"
                            "だけ開けます）。学校のネットワークに開くには、その"
                            "アドレスか 0.0.0.0 を指定します。IPv6 は [::]:%1 のように書きます。")
                            .arg(WebLaunch::DefaultPort),
                    QStringLiteral("ADDR:PORT")),
            QCommandLineOption(
                    HostOption,
                    QStringLiteral(
                            "ページを出す名前（例 nukaporu.school.example）。アドレスと localhost "
                            "のほかは、ここにある名前にだけ答えます。いくつもあるときは"
                            "くり返すか、コンマで区切ります。* はどの名前にも答えます。"),
                    QStringLiteral("NAME")),
            QCommandLineOption(PublicAddressOption,
                               QStringLiteral("児童がこのページを開くアドレス（例 "
                                              "https://school.example/nukaporu/）。"
                                              "指定すると、プリントに答えのページを開く QR "
                                              "コードがつきます。"),
                               QStringLiteral("URL"))};
    // A fresh record supplies the numbers in the help, so they follow the initial values in
    // WebLimits.
    const WebLimits defaults;
    for (const LimitSetting &setting : limitSettings())
        options.append(QCommandLineOption(
                setting.Option, setting.Help.arg(defaults.*setting.Field), setting.ValueName));
    return options;
}

void addOptions(QCommandLineParser &parser)
{
    // A single dash before a word means the same as two (-listen is --listen), and -hv is one
    // unknown name rather than -h and -v. argumentFault() strips one or two dashes to agree with
    // this; the two must change together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const QCommandLineOption &option : webOptions())
        parser.addOption(option);
}

// What is wrong with the arguments, in Japanese; empty when the parser takes them all. The
// parser's own messages are English only, so it is never left to find a fault itself.
QString argumentFault(const QStringList &arguments)
{
    const QList<QCommandLineOption> options = webOptions();
    // Starts at 1 because the first argument is the program's name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        // What follows a bare -- is positional, and ParseWebArguments() refuses that itself.
        if (argument == QStringLiteral("--"))
            break;
        // Plain words and a lone - are positional too, so they are left for the same later check.
        if (!argument.startsWith(QLatin1Char('-')) || argument.size() == 1)
            continue;
        const QString body = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        // In --listen=[::]:8470 the first = ends the name, giving listen; a further = would belong
        // to the value.
        const QString name = equals < 0 ? body : body.left(equals);
        const auto found
                = std::find_if(options.cbegin(), options.cend(), [&](const QCommandLineOption &o) {
                      return o.names().contains(name);
                  });
        if (found == options.cend())
            return QStringLiteral("「%1」というオプションはありません（--help で一覧が出ます）。")
                    .arg(name);
        const QString longName = found->names().constLast();
        if (found->valueName().isEmpty()) {
            // Even an empty value, as in --help=, is refused for an option that takes none.
            if (equals >= 0)
                return QStringLiteral("--%1 には値をつけません（「%2」は使えません）。")
                        .arg(longName, body.mid(equals + 1));
        } else if (equals < 0) {
            if (i + 1 >= arguments.size())
                return QStringLiteral("--%1 のあとに %2 を指定してください。")
                        .arg(longName, found->valueName());
            // The next argument is the value whatever it looks like, as it is for the parser: in
            // --host --version the second word is the host's name and must not be checked as an
            // option.
            ++i;
        }
    }
    return {};
}

WebLaunch refused(const QString &message)
{
    WebLaunch launch;
    launch.What = WebLaunch::Refuse;
    launch.Message = message;
    return launch;
}

// The option's value from the command line, else from its variable; null when neither.
QString given(const QCommandLineParser &parser,
              const QMap<QString, QString> &environment,
              const QString &option)
{
    // Repeated options are joined by commas. That makes a list for --host, while a repeated limit
    // such as --workers 1 --workers 2 becomes "1,2", which is no number and is refused.
    if (parser.isSet(option))
        return parser.values(option).join(QLatin1Char(','));
    // A variable missing from the map gives a null string, which the callers take as "keep the
    // default".
    return environment.value(environmentName(option));
}

// Reads ADDR:PORT into the launch; false when it is not one.
bool readListen(const QString &value, WebLaunch &launch)
{
    // An address with colons must stand in brackets: [::1]:8470 gives ::1 and 8470, but ::1:8470
    // does not match, since the unbracketed form allows no colon in the host.
    static const QRegularExpression address(
            QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([^\\[\\]:\\s]+)):([0-9]{1,5})$"));
    const QRegularExpressionMatch match = address.match(value);
    // At most five digits match, so toInt() cannot overflow; 99999 still gets here and fails the
    // range check below.
    const int port = match.hasMatch() ? match.captured(3).toInt() : -1;
    if (port < 0 || port > 65535)
        return false;
    // Just one of the two groups has matched, and the brackets of the first are not part of it.
    launch.Host = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
    launch.Port = port;
    return true;
}
} // namespace

QStringList WebEnvironmentNames()
{
    // Must name every variable that given() is asked for below; the limits come from the table,
    // the other three are listed by hand.
    QStringList names{environmentName(ListenOption),
                      environmentName(HostOption),
                      environmentName(PublicAddressOption)};
    for (const LimitSetting &setting : limitSettings())
        names.append(environmentName(setting.Option));
    return names;
}

WebLaunch ParseWebArguments(const QStringList &arguments, const QMap<QString, QString> &environment)
{
    // Has to come before the parser, so that a mistake is reported in Japanese.
    if (const QString fault = argumentFault(arguments); !fault.isEmpty())
        return refused(fault);
    QCommandLineParser parser;
    addOptions(parser);
    // parse() reports failure to the caller, whereas process() would print a message and end the
    // program.
    if (!parser.parse(arguments))
        return refused(QStringLiteral("引数を読めません（--help で一覧が出ます）。"));
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("余分な引数があります: ")
                       + parser.positionalArguments().join(QLatin1Char(' ')));
    WebLaunch launch;
    // Help and version are settled before any value is read, so a bad variable or limit does not
    // stand in their way; help wins when both are given.
    if (parser.isSet(QStringLiteral("help"))) {
        launch.What = WebLaunch::ShowHelp;
        return launch;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        launch.What = WebLaunch::ShowVersion;
        return launch;
    }
    // A null string means neither the option nor its variable was given, and the launch keeps its
    // default host and port.
    if (const QString listen = given(parser, environment, ListenOption);
        !listen.isNull() && !readListen(listen, launch))
        return refused(QStringLiteral("--listen には ADDR:PORT の形で、ポートは 0 から 65535 "
                                      "までを指定してください（「%1」は使えません）。")
                               .arg(listen));
    // Empty parts are skipped, so "a,,b" gives two names, and a null string gives none and leaves
    // Hosts empty.
    for (const QString &name :
         given(parser, environment, HostOption).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        static const QRegularExpression hostName(QStringLiteral("^(\\*|[A-Za-z0-9.-]+)$"));
        // Matched without surrounding spaces, so that "a, b" works; a part made of spaces alone is
        // refused.
        if (!hostName.match(name.trimmed()).hasMatch())
            return refused(QStringLiteral("--host には名前（英数字、点、ハイフン）か * を"
                                          "指定してください（「%1」は使えません）。")
                                   .arg(name));
        launch.Limits.Hosts.append(name.trimmed());
    }
    if (const QString address = given(parser, environment, PublicAddressOption);
        !address.isNull()) {
        if (const QString problem = AnswerAddressProblem(address); !problem.isEmpty())
            return refused(QStringLiteral("--public-address: ") + problem + QStringLiteral("。"));
        launch.PublicAddress = address;
    }
    for (const LimitSetting &setting : limitSettings()) {
        const QString value = given(parser, environment, setting.Option);
        if (value.isNull())
            continue;
        // Stays false for text that is no whole number and for one too large for an int, such as
        // 99999999999.
        bool number = false;
        const int read = value.trimmed().toInt(&number);
        if (!number || read < setting.Minimum || read > setting.Maximum)
            return refused(QStringLiteral("--%1 には %2 から %3 までの数を指定してください"
                                          "（「%4」は使えません）。")
                                   .arg(setting.Option)
                                   .arg(setting.Minimum)
                                   .arg(setting.Maximum)
                                   .arg(value));
        // The member pointer picks the field, so this one line serves every row of the table.
        launch.Limits.*setting.Field = read;
    }
    return launch;
}

QString WebHelp()
{
    // Written here rather than by the parser, whose headings are English.
    QString help = QStringLiteral("使い方: nukaporu-web [オプション]\n"
                                  "ヌカポルの算数プリントを、ブラウザーに出します。"
                                  "起動したら http://127.0.0.1:%1/ を開きます。"
                                  "どのオプションも、名前を大文字にして NUKAPORU_WEB_ をつけた"
                                  "環境変数（--max-headers なら NUKAPORU_WEB_MAX_HEADERS）でも"
                                  "指定できます。\n\nオプション:\n")
                           .arg(WebLaunch::DefaultPort);
    // Two passes: the left column is collected and measured first, because its width must be known
    // before the first line is written.
    QList<QPair<QString, QString>> lines;
    qsizetype widest = 0;
    for (const QCommandLineOption &option : webOptions()) {
        QStringList names;
        for (const QString &name : option.names())
            names.append((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name);
        QString left = names.join(QStringLiteral(", "));
        if (!option.valueName().isEmpty())
            left += QStringLiteral(" <%1>").arg(option.valueName());
        widest = std::max(widest, left.size());
        lines.append({left, option.description()});
    }
    // With --connections-per-address <N> the widest at 29 characters, every left part is padded to
    // 31 and the descriptions start after 33; "-h, --help" gets 21 spaces.
    for (const auto &[left, description] : lines)
        help += QStringLiteral("  ") + left.leftJustified(widest + 2) + description
                + QLatin1Char('\n');
    return help;
}
