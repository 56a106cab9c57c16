/*
 * Turns the program's arguments into one CommandLineRequest, and builds the texts for help and the
 * kind list. split() first sorts the arguments into options and others by the option table;
 * ParseCommandLine() then settles what is asked for through a fixed order of checks, and leaves
 * the values of a PDF request to ReadSheetOptions(). Nothing is printed or written here: what is
 * wrong comes back as a Refuse request with its message.
 */
#include "cli/commandlineoptions.h"

#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/optionreading.h"
#include "core/sheetoptions.h"

namespace {
CommandLineRequest refused(const QString &message)
{
    CommandLineRequest request;
    request.What = CommandLineRequest::Refuse;
    request.Message = message;
    return request;
}

CommandLineRequest action(CommandLineRequest::Action what)
{
    CommandLineRequest request;
    request.What = what;
    return request;
}

// The arguments split into options (by their table names, a flag with no value) and the
// others; or what is wrong with them.
struct SplitArguments
{
    // In the order typed, with repeats kept.
    QList<QPair<QString, QString>> Options;
    QStringList Others;
    // Empty when all went well. Splitting stops at the first fault, so the lists then hold only
    // what came before it.
    QString Fault;
};

// "--name value", "--name=value", "-name value" and "-h" alike; "--" ends the options.
SplitArguments split(const QStringList &arguments)
{
    SplitArguments split;
    bool options = true;
    // Starts at 1, since the first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (options && argument == QStringLiteral("--")) {
            options = false;
            continue;
        }
        // A lone "-" counts as an ordinary argument, and so does everything after "--", which lets
        // a file name begin with a dash.
        if (!options || !argument.startsWith(QLatin1Char('-')) || argument.size() == 1) {
            split.Others.append(argument);
            continue;
        }
        const QString body = argument.mid(argument.startsWith(QStringLiteral("--")) ? 2 : 1);
        // Only the first "=" divides: "--pdf=a=b.pdf" gives the name "pdf" and the value
        // "a=b.pdf".
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? body : body.left(equals);
        const SheetOption *row = FindSheetOption(name);
        // An option that belongs to another front end is refused just like an unknown one.
        if (!row || !row->TakenBy(FrontEnd::CommandLine)) {
            split.Fault = QStringLiteral(
                                  "「%1」というオプションはありません（--help で一覧が出ます）。")
                                  .arg(name);
            return split;
        }
        if (row->IsFlag()) {
            if (equals >= 0) {
                split.Fault = QStringLiteral("--%1 には値をつけません（「%2」は使えません）。")
                                      .arg(row->Name, body.mid(equals + 1));
                return split;
            }
            // Kept under the table's name, not as typed, so that given() finds it whichever way it
            // was written.
            split.Options.append({row->Name, QString()});
            continue;
        }
        if (equals >= 0) {
            split.Options.append({row->Name, body.mid(equals + 1)});
        } else if (i + 1 < arguments.size()) {
            // The next argument is taken as the value whatever it begins with, and stepping i
            // keeps the loop from reading it again as an option.
            split.Options.append({row->Name, arguments[++i]});
        } else {
            split.Fault = QStringLiteral("--%1 のあとに %2 を指定してください。")
                                  .arg(row->Name, row->ValueName);
            return split;
        }
    }
    return split;
}

bool given(const SplitArguments &split, const QString &name)
{
    for (const auto &option : split.Options) {
        if (option.first == name)
            return true;
    }
    return false;
}
} // namespace

// The order of the checks decides which request wins. A fault in any argument comes before
// everything, even --help; help and version come before the demand for --pdf, so they work beside
// other options.
CommandLineRequest ParseCommandLine(const QStringList &arguments)
{
    const SplitArguments split = ::split(arguments);
    if (!split.Fault.isEmpty())
        return refused(split.Fault);
    // A sheet file alone, as the desktop hands over a double-clicked file.
    if (split.Others.size() == 1 && split.Options.isEmpty()) {
        // Neither the ending nor the existence of the file is checked here; any single argument
        // that is not an option arrives this way.
        CommandLineRequest request = action(CommandLineRequest::OpenSheet);
        request.SheetPath = split.Others.first();
        return request;
    }
    if (!split.Others.isEmpty())
        return refused(QStringLiteral("余分な引数があります: ")
                       + split.Others.join(QLatin1Char(' ')));
    if (given(split, QStringLiteral("help")))
        return action(CommandLineRequest::ShowHelp);
    if (given(split, QStringLiteral("version")))
        return action(CommandLineRequest::ShowVersion);
    if (given(split, QStringLiteral("list-kinds"))) {
        // Entries are counted, not different names, so --list-kinds given twice is refused as
        // well.
        if (split.Options.size() > 1)
            return refused(
                    QStringLiteral("--list-kinds は他のオプションといっしょには使えません。"));
        return action(CommandLineRequest::ListKinds);
    }
    if (split.Options.isEmpty())
        return action(CommandLineRequest::StartWindow);
    if (!given(split, QStringLiteral("pdf"))) {
        // At least one option was given by now, so the message has a name to show. Going through
        // the table lists each name once and in table order, however often and in whatever order
        // it was typed.
        QStringList names;
        for (const SheetOption &row : SheetOptions()) {
            if (given(split, row.Name))
                names.append(QStringLiteral("--") + row.Name);
        }
        return refused(QStringLiteral("%1 を使うときは --pdf FILE で書き出す先を指定してください。")
                               .arg(names.join(QLatin1Char(' '))));
    }

    const OptionsRead read = ReadSheetOptions(SheetOptions(), split.Options, FrontEnd::CommandLine);
    if (!read.Request)
        return refused(read.Message);
    CommandLineRequest request;
    // Fills only the SheetRequest part of the request; what kind of request it is has to be set
    // separately.
    static_cast<SheetRequest &>(request) = *read.Request;
    request.What = CommandLineRequest::WritePdf;
    return request;
}

// Works in two passes, because the help texts can be lined up only once the longest option name is
// known: the first builds the names and finds the width, the second pads each name to it.
QString CommandLineHelp()
{
    QStringList names;
    int width = 0;
    for (const SheetOption &row : SheetOptions()) {
        if (!row.TakenBy(FrontEnd::CommandLine)) {
            // An empty name holds the place of an option the command line does not take. The
            // second loop pairs names and table rows by index, so leaving it out would put the
            // help texts beside the wrong options.
            names.append(QString());
            continue;
        }
        QString name = (row.Letter.isEmpty() ? QString() : QStringLiteral("-%1, ").arg(row.Letter))
                       + QStringLiteral("--") + row.Name;
        if (!row.IsFlag())
            name += QStringLiteral(" <%1>").arg(row.ValueName);
        width = std::max(width, int(name.size()));
        names.append(name);
    }
    QString text = QStringLiteral(
            "使い方: nukaporu [オプション]\n"
            "小学校1〜3年生の算数プリントを作ります。"
            "引数がなければウィンドウが開きます。\n"
            "設定ファイル（.nukaporu）だけを渡すと、それを開いたウィンドウになります。\n"
            "例: nukaporu --year 2 --kind 7 --sheets 30 --answer-pages each "
            "--pdf プリント.pdf\n"
            "\n"
            "オプション:\n");
    for (size_t i = 0; i < SheetOptions().size(); ++i) {
        if (!names[i].isEmpty())
            text += QStringLiteral("  %1  %2\n")
                            .arg(names[i].leftJustified(width), SheetOptions()[i].Help);
    }
    return text;
}

QString ColumnFormMark()
{
    return QStringLiteral("筆算の形");
}

// Gives one line for each kind, its fields parted by tabs: grade, index, label, and a fourth field
// only where the kind has a column form. Whoever splits the lines must expect three fields or
// four.
QStringList KindListLines()
{
    QStringList lines;
    for (const ProblemKind &kind : AllKinds()) {
        QString line
                = QStringLiteral("%1\t%2\t%3").arg(kind.Grade).arg(kind.KindIndex).arg(kind.Label);
        if (KindHasColumnForm(kind.Grade, kind.KindIndex))
            line += QLatin1Char('\t') + ColumnFormMark();
        lines.append(line);
    }
    // Then the 百ます grids, by the word --grid-drill takes.
    for (const GridSign &sign : GridSigns())
        lines.append(QStringLiteral("%1\t%2\t%3").arg(GridDrillListMark(), sign.Word, sign.Title));
    return lines;
}

// Stands in the first field of a grid's line, where the other lines have the grade number, so that
// the two sorts of line can be told apart.
QString GridDrillListMark()
{
    return QStringLiteral("百ます");
}
