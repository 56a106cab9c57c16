#include "core/commandlineoptions.h"

#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/papertable.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"
#include "core/sheetwords.h"

#include <QCommandLineParser>

#include <limits>
#include <vector>

namespace {

// The settings the scroll bars hold, under their option names; the ranges are the bars'.
struct NumberOption
{
    const char *Name;
    int WorksheetSettings::*Field;
};

const std::vector<NumberOption> &numberOptions()
{
    static const std::vector<NumberOption> options{
            {"across", &WorksheetSettings::Columns},
            {"down", &WorksheetSettings::Rows},
            {"left", &WorksheetSettings::LeftMargin},
            {"top", &WorksheetSettings::TopMargin},
            {"gap", &WorksheetSettings::ColumnGap},
            {"line-gap", &WorksheetSettings::LineGap},
    };
    return options;
}

const ScrollSetting &barOf(int WorksheetSettings::*field)
{
    for (const ScrollSetting &bar : ScrollSettings()) {
        if (bar.Field == field)
            return bar;
    }
    Q_UNREACHABLE();
}

QStringList paperNames()
{
    QStringList names;
    for (const PaperChoice &paper : PaperTable())
        names.append(paper.PaperName);
    return names;
}

struct OptionText
{
    const char *Name;
    const char *ValueName; // nullptr for a flag
    QString Description;
};

const std::vector<OptionText> &optionTexts()
{
    static const std::vector<OptionText> texts{
            {"list-kinds",
             nullptr,
             QStringLiteral("問題の種類を、学年・行・名前で一行ずつ出します。")},
            {"sheet",
             "FILE",
             QStringLiteral("設定ファイル（.nukaporu）の設定・文・乱数の種で作ります。"
                            "いっしょに書いたオプションは、ファイルの値より優先されます。")},
            {"year", "Y", QStringLiteral("学年（1〜3）。")},
            {"kind",
             "ROW",
             QStringLiteral("その学年の問題の行（0 から。--list-kinds で確かめられます）。")},
            {"across", "N", QStringLiteral("横に並べる問題の数（1〜15、ふつうは 2）。")},
            {"down", "N", QStringLiteral("縦に並べる問題の数（1〜100、ふつうは 10）。")},
            {"left", "MM", QStringLiteral("左の余白 mm（1〜120、ふつうは 15）。")},
            {"top", "MM", QStringLiteral("上の余白 mm（1〜50、ふつうは 15）。")},
            {"gap", "N", QStringLiteral("問題の左右の間隔、文字数（1〜20、ふつうは 3）。")},
            {"line-gap", "N", QStringLiteral("問題の上下の間隔、行数（0〜15、ふつうは 1）。")},
            {"paper",
             "PAPER",
             QStringLiteral("用紙: B5縦、B5横、B6縦、B6横、A4縦、A4横（ふつうは B5縦）。")},
            {"answers", "MODE", QStringLiteral("答え: なし、あり、下につける（ふつうは なし）。")},
            {"numbers", "MODE", QStringLiteral("問題番号: なし、あり（ふつうは なし）。")},
            {"columns-form",
             nullptr,
             QStringLiteral("筆算の問題を筆算の形（たて書き）で並べます。"
                            "筆算でない問題はそのままです。")},
            {"title", "TEXT", QStringLiteral("タイトル（ふつうは問題の種類の名前）。")},
            {"instruction",
             "TEXT",
             QStringLiteral("問題の上の文（ふつうは「問題をときましょう。」）。")},
            {"name", "TEXT", QStringLiteral("名前の欄の文。")},
            {"sheets",
             "N",
             QStringLiteral("まとめて作る枚数（1〜100）。どの枚にも No. がつきます。")},
            {"answer-pages",
             "WHERE",
             QStringLiteral(
                     "答えのページ: none（なし）、each（1枚ずつ）、end（最後にまとめる）。")},
            {"seed",
             "N",
             QStringLiteral("乱数の種。同じ種と同じオプションなら同じ問題になります。")},
            {"pdf", "FILE", QStringLiteral("この PDF ファイルに書き出します。")},
    };
    return texts;
}

void addOptions(QCommandLineParser &parser)
{
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help and version options would describe themselves in English.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("この説明を出します。")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("バージョンを出します。")));
    for (const OptionText &o : optionTexts()) {
        QCommandLineOption option(QLatin1String(o.Name), o.Description);
        if (o.ValueName)
            option.setValueName(QLatin1String(o.ValueName));
        parser.addOption(option);
    }
}

QString rangeMessage(const QString &option, int minimum, int maximum, const QString &given)
{
    return QStringLiteral(
                   "--%1 には %2 から %3 までの整数を指定してください（「%4」は使えません）。")
            .arg(option)
            .arg(minimum)
            .arg(maximum)
            .arg(given);
}

QString choiceMessage(const QString &option, const QStringList &allowed, const QString &given)
{
    return QStringLiteral("--%1 には %2 のどれかを指定してください（「%3」は使えません）。")
            .arg(option, allowed.join(QStringLiteral("、")), given);
}

// Reads a whole number within the range, or says what is wrong.
std::optional<int> number(const QCommandLineParser &parser,
                          const QString &option,
                          int minimum,
                          int maximum,
                          QString *error)
{
    const QString given = parser.value(option);
    bool ok = false;
    const int value = given.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        *error = rangeMessage(option, minimum, maximum, given);
        return std::nullopt;
    }
    return value;
}

CommandLineRequest refused(const QString &message)
{
    CommandLineRequest request;
    request.What = CommandLineRequest::Refuse;
    request.Message = message;
    return request;
}

} // namespace

CommandLineRequest ParseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    addOptions(parser);
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return refused(
                    QStringLiteral("「%1」というオプションはありません（--help で一覧が出ます）。")
                            .arg(parser.unknownOptionNames().first()));
        return refused(QStringLiteral("オプションの書き方が正しくありません: ")
                       + parser.errorText());
    }
    // A sheet file alone, as the desktop hands over a double-clicked file.
    if (parser.positionalArguments().size() == 1 && parser.optionNames().isEmpty()) {
        CommandLineRequest request;
        request.What = CommandLineRequest::OpenSheet;
        request.SheetPath = parser.positionalArguments().first();
        return request;
    }
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("余分な引数があります: ")
                       + parser.positionalArguments().join(QLatin1Char(' ')));

    CommandLineRequest request;
    if (parser.isSet(QStringLiteral("help"))) {
        request.What = CommandLineRequest::ShowHelp;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.What = CommandLineRequest::ShowVersion;
        return request;
    }
    QStringList sheetOptions;
    for (const OptionText &o : optionTexts()) {
        const QString name = QLatin1String(o.Name);
        if (name != QStringLiteral("list-kinds") && name != QStringLiteral("pdf")
            && parser.isSet(name))
            sheetOptions.append(QStringLiteral("--") + name);
    }
    if (parser.isSet(QStringLiteral("list-kinds"))) {
        if (!sheetOptions.isEmpty() || parser.isSet(QStringLiteral("pdf")))
            return refused(
                    QStringLiteral("--list-kinds は他のオプションといっしょには使えません。"));
        request.What = CommandLineRequest::ListKinds;
        return request;
    }
    if (arguments.size() <= 1)
        return request; // the window
    if (!parser.isSet(QStringLiteral("pdf")))
        return refused(QStringLiteral("%1 を使うときは --pdf FILE で書き出す先を指定してください。")
                               .arg(sheetOptions.join(QLatin1Char(' '))));

    QString error;
    LoadDefaultSettings(request.Settings, 0);
    const bool fromSheet = parser.isSet(QStringLiteral("sheet"));
    if (fromSheet) {
        const SheetFileReading reading = ReadSheetFile(parser.value(QStringLiteral("sheet")),
                                                       {request.Settings, request.Texts, {}});
        if (!reading.Sheet)
            return refused(reading.Message);
        request.Settings = reading.Sheet->Settings;
        request.Texts = reading.Sheet->Texts;
        request.Seed = reading.Sheet->Seed;
        request.Notes = reading.Notes;
    }
    // The year and the kind, chosen as the window's buttons and list choose them.
    if (!fromSheet
        && (!parser.isSet(QStringLiteral("year")) || !parser.isSet(QStringLiteral("kind"))))
        return refused(NoKindChosenMessage()
                       + QStringLiteral("--year と --kind で問題の種類を指定してください"
                                        "（一覧は --list-kinds）。"));
    if (parser.isSet(QStringLiteral("year"))) {
        const std::optional<int> year = number(parser, QStringLiteral("year"), 1, 3, &error);
        if (!year)
            return refused(error);
        SelectGrade(request.Settings, *year - 1);
    }
    if (parser.isSet(QStringLiteral("kind"))) {
        const std::optional<int> kind = number(
                parser, QStringLiteral("kind"), 0, KindCount(request.Settings.Grade) - 1, &error);
        if (!kind)
            return refused(error);
        request.Texts.TitleText = SelectKind(request.Settings, *kind);
    }
    if (request.Settings.KindIndex < 0)
        return refused(NoKindChosenMessage()
                       + QStringLiteral("--kind で問題の種類を指定してください"
                                        "（一覧は --list-kinds）。"));

    for (const NumberOption &o : numberOptions()) {
        const QString name = QLatin1String(o.Name);
        if (!parser.isSet(name))
            continue;
        const ScrollSetting &bar = barOf(o.Field);
        const std::optional<int> value = number(parser, name, bar.Minimum, bar.Maximum, &error);
        if (!value)
            return refused(error);
        request.Settings.*o.Field = *value;
    }

    if (parser.isSet(QStringLiteral("paper"))) {
        const QString given = parser.value(QStringLiteral("paper"));
        const qsizetype index = paperNames().indexOf(given.trimmed().toUpper());
        if (index < 0 || !StorePaper(request.Settings, int(index)))
            return refused(choiceMessage(QStringLiteral("paper"), paperNames(), given));
    }
    if (parser.isSet(QStringLiteral("answers"))) {
        const QString given = parser.value(QStringLiteral("answers"));
        const qsizetype index = AnswerModeCaptions().indexOf(given);
        if (!StoreAnswerMode(request.Settings, int(index)))
            return refused(choiceMessage(QStringLiteral("answers"), AnswerModeCaptions(), given));
    }
    if (parser.isSet(QStringLiteral("numbers"))) {
        const QString given = parser.value(QStringLiteral("numbers"));
        const QStringList &allowed = NumberingModeValues();
        if (!StoreNumberingMode(request.Settings, int(allowed.indexOf(given))))
            return refused(choiceMessage(QStringLiteral("numbers"), allowed, given));
    }
    // Kinds without a column form are written on one line whatever this says.
    if (parser.isSet(QStringLiteral("columns-form")))
        request.Settings.ColumnsForm = true;
    const struct
    {
        const char *Option;
        QString SheetTexts::*Field;
    } textOptions[] = {{"title", &SheetTexts::TitleText},
                       {"instruction", &SheetTexts::InstructionText},
                       {"name", &SheetTexts::NameText}};
    for (const auto &text : textOptions) {
        const QString name = QLatin1String(text.Option);
        if (!parser.isSet(name))
            continue;
        const QString wrong = SheetTextFault(QStringLiteral("--") + name + QLatin1Char(' '),
                                             parser.value(name));
        if (!wrong.isEmpty())
            return refused(wrong);
        request.Texts.*text.Field = parser.value(name);
    }

    if (parser.isSet(QStringLiteral("sheets"))) {
        const std::optional<int> sheets = number(parser,
                                                 QStringLiteral("sheets"),
                                                 ClassSetChoice::MinimumSheets,
                                                 ClassSetChoice::MaximumSheets,
                                                 &error);
        if (!sheets)
            return refused(error);
        request.Sheets = *sheets;
        request.ClassSet = true;
    }
    if (parser.isSet(QStringLiteral("answer-pages"))) {
        const QString given = parser.value(QStringLiteral("answer-pages"));
        const qsizetype index = AnswerPagesWords().indexOf(given);
        if (index < 0)
            return refused(
                    choiceMessage(QStringLiteral("answer-pages"), AnswerPagesWords(), given));
        request.Answers = AnswerPages(index);
        request.ClassSet = true;
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        const QString given = parser.value(QStringLiteral("seed"));
        bool ok = false;
        const qulonglong seed = given.trimmed().toULongLong(&ok);
        if (!ok)
            return refused(QStringLiteral("--seed には 0 から %1 までの整数を指定してください"
                                          "（「%2」は使えません）。")
                                   .arg(std::numeric_limits<std::uint64_t>::max())
                                   .arg(given));
        request.Seed = seed;
    }

    request.PdfPath = parser.value(QStringLiteral("pdf"));
    if (request.PdfPath.isEmpty())
        return refused(QStringLiteral("--pdf には書き出すファイルの名前を指定してください。"));
    request.What = CommandLineRequest::WritePdf;
    return request;
}

QString CommandLineHelp()
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
            "小学校1〜3年生の算数プリントを作ります。"
            "引数がなければウィンドウが開きます。\n"
            "設定ファイル（.nukaporu）だけを渡すと、それを開いたウィンドウになります。\n"
            "例: nukaporu --year 2 --kind 7 --sheets 30 --answer-pages each "
            "--pdf プリント.pdf"));
    addOptions(parser);
    return parser.helpText();
}

QStringList KindListLines()
{
    QStringList lines;
    for (const ProblemKind &kind : AllKinds())
        lines.append(
                QStringLiteral("%1\t%2\t%3").arg(kind.Grade).arg(kind.KindIndex).arg(kind.Label));
    return lines;
}

namespace {
// The options a query may not carry: they ask for output other than a sheet, or name a file.
bool shellOnly(const QString &name)
{
    static const QStringList names{QStringLiteral("help"),
                                   QStringLiteral("h"),
                                   QStringLiteral("version"),
                                   QStringLiteral("v"),
                                   QStringLiteral("list-kinds"),
                                   QStringLiteral("pdf")};
    return names.contains(name);
}

const OptionText *findOption(const QString &name)
{
    for (const OptionText &o : optionTexts()) {
        if (name == QLatin1String(o.Name))
            return &o;
    }
    return nullptr;
}

QStringList queryArguments(const QList<QPair<QString, QString>> &items)
{
    // Written as --name=value, so that a value beginning with a dash stays a value. The
    // output is never written, but the command line needs a file to accept the rest.
    QStringList arguments{QStringLiteral("nukaporu"), QStringLiteral("--pdf=-")};
    for (const auto &[name, value] : items) {
        if (findOption(name)->ValueName)
            arguments.append(QStringLiteral("--%1=%2").arg(name, value));
        else if (value == QLatin1String("1"))
            arguments.append(QStringLiteral("--") + name);
    }
    return arguments;
}
} // namespace

CommandLineRequest ParseQueryItems(const QList<QPair<QString, QString>> &items, QString *parameter)
{
    QStringList seen;
    for (const auto &[name, value] : items) {
        *parameter = name;
        const OptionText *option = shellOnly(name) ? nullptr : findOption(name);
        if (!option)
            return refused(QStringLiteral("「%1」という設定はありません。").arg(name));
        if (seen.contains(name))
            return refused(
                    QStringLiteral("%1 が二度以上あります。一度だけ指定してください。").arg(name));
        seen.append(name);
        if (!option->ValueName && value != QLatin1String("1") && value != QLatin1String("0"))
            return refused(choiceMessage(name, {QStringLiteral("1"), QStringLiteral("0")}, value));
    }
    parameter->clear();
    const CommandLineRequest request = ParseCommandLine(queryArguments(items));
    if (request.What == CommandLineRequest::WritePdf)
        return request;

    // The refusal names no parameter; the one at fault is the year or the kind when those
    // two alone are refused (the year alone beside the first kind of every year), or else
    // the first that is refused beside them.
    const auto named = [&](const QString &name) {
        QList<QPair<QString, QString>> found;
        for (const auto &item : items) {
            if (item.first == name)
                found.append(item);
        }
        return found;
    };
    const auto accepted = [](const QList<QPair<QString, QString>> &some) {
        return ParseCommandLine(queryArguments(some)).What == CommandLineRequest::WritePdf;
    };
    const QList<QPair<QString, QString>> year = named(QStringLiteral("year"));
    const QList<QPair<QString, QString>> kind = year + named(QStringLiteral("kind"));
    if (!accepted(kind)) {
        const bool yearAccepted
                = !year.isEmpty()
                  && accepted(year + QList{qMakePair(QStringLiteral("kind"), QStringLiteral("0"))});
        *parameter = yearAccepted ? QStringLiteral("kind") : QStringLiteral("year");
        return request;
    }
    for (const auto &item : items) {
        if (!accepted(kind + QList{item})) {
            *parameter = item.first;
            break;
        }
    }
    return request;
}

QList<NumberOptionRange> NumberOptionRanges()
{
    QList<NumberOptionRange> ranges;
    const WorksheetSettings defaults;
    for (const NumberOption &o : numberOptions()) {
        const ScrollSetting &bar = barOf(o.Field);
        ranges.append({QLatin1String(o.Name), bar.Minimum, bar.Maximum, defaults.*o.Field});
    }
    ranges.append({QStringLiteral("sheets"),
                   ClassSetChoice::MinimumSheets,
                   ClassSetChoice::MaximumSheets,
                   ClassSetChoice().Sheets});
    return ranges;
}
