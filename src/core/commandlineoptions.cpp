/*
 * Turns command line arguments, or the name and value pairs of a query, into one
 * CommandLineRequest that says what to do or why it was refused. ParseCommandLine settles the
 * modes that stand alone first, then loads defaults or a sheet file, then the year and kinds, and
 * then the options that write over those settings. ParseQueryItems rebuilds a command line from
 * its pairs and sends it through the same function, so both inputs obey the same rules. The option
 * table serves the parser, the help text and the query check alike.
 */
#include "core/commandlineoptions.h"

#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/mixplan.h"
#include "core/papertable.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"
#include "core/sheetwords.h"

#include <QCommandLineParser>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// The settings the scroll bars hold, under their option names; the ranges are the bars'.
struct NumberOption
{
    const char *Name;
    // A pointer to member, so that one loop can store any of these numbers and barOf can find the
    // bar that holds the same field.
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

// Finds the bar by its field, not by a name. Each field in numberOptions() must have its bar in
// ScrollSettings(): running past the loop is undefined behaviour, not an error the caller could
// handle.
const ScrollSetting &barOf(int WorksheetSettings::*field)
{
    for (const ScrollSetting &bar : ScrollSettings()) {
        if (bar.Field == field)
            return bar;
    }
    Q_UNREACHABLE();
}

struct OptionText
{
    const char *Name;
    const char *ValueName; // nullptr for a flag
    QString Description;
};

// A name added here is accepted by the parser and, unless shellOnly lists it, by queries, but has
// no effect until ParseCommandLine reads it. The order is that of the help text and of the options
// named in the message asking for --pdf. Ranges and defaults in the descriptions are plain words
// and do not follow the bars when those change. findOption hands out pointers into the vector,
// which stay good because it is static and constant.
const std::vector<OptionText> &optionTexts()
{
    static const std::vector<OptionText> texts{
            {"list-kinds",
             nullptr,
             QStringLiteral("問題の種類を、学年・行・名前で一行ずつ出します。"
                            "筆算の形で並べられる種類には「筆算の形」とつきます。")},
            {"sheet",
             "FILE",
             QStringLiteral("設定ファイル（.nukaporu）の設定・文・乱数の種で作ります。"
                            "いっしょに書いたオプションは、ファイルの値より優先されます。")},
            {"year", "Y", QStringLiteral("学年（1〜3）。")},
            {"kind",
             "KIND",
             QStringLiteral("問題の種類: ウィンドウの一覧の上から数えた行の番号（0 から）、"
                            "または種類の名前かその一部（ほかの種類とまぎれない部分）。"
                            "番号と名前は --list-kinds で確かめられます。"
                            "名前で選ぶときは --year はなくてもかまいません。"
                            "7,13 のように区切ると、その種類を混ぜたプリントになります。")},
            {"mix",
             "CELLS",
             QStringLiteral("混ぜるときの問題の数: even（同じ数ずつ、ふつう）か、"
                            "7:10,13:10 のように行:数を並べます（合計は 横に × 縦に）。")},
            {"shuffle",
             nullptr,
             QStringLiteral("混ぜた問題を、種類ごとにまとめずにばらばらに並べます。")},
            {"no-repeats",
             nullptr,
             QStringLiteral("1 枚に同じ問題を出しません（問題の種類が足りないときは、"
                            "どの問題も 1 回ずつ出てから同じ問題が出ます）。")},
            {"across", "N", QStringLiteral("横に並べる問題の数（1〜15、ふつうは 2）。")},
            {"down", "N", QStringLiteral("縦に並べる問題の数（1〜100、ふつうは 10）。")},
            {"left", "MM", QStringLiteral("左の余白 mm（1〜120、ふつうは 15）。")},
            {"top", "MM", QStringLiteral("上の余白 mm（1〜50、ふつうは 15）。")},
            {"gap", "N", QStringLiteral("問題の左右の間隔、文字数（1〜20、ふつうは 3）。")},
            {"line-gap", "N", QStringLiteral("問題の上下の間隔、行数（0〜15、ふつうは 1）。")},
            {"paper",
             "PAPER",
             QStringLiteral("用紙（ふつうは B5縦）: B5縦 b5-portrait、 B5横 b5-landscape、 "
                            "B6縦 b6-portrait、 B6横 b6-landscape、 A4縦 a4-portrait、 "
                            "A4横 a4-landscape。どの選択も日本語と英語のどちらでも書けます。")},
            {"answers",
             "MODE",
             QStringLiteral("答え: なし（none）、あり（inline）、下につける（below）"
                            "（ふつうは なし）。")},
            {"numbers",
             "MODE",
             QStringLiteral("問題番号: なし（off）、あり（on）（ふつうは なし）。")},
            {"columns-form",
             nullptr,
             QStringLiteral(
                     "筆算の問題を筆算の形（たて書き）で並べます。筆算の形がない種類"
                     "（--list-kinds で印のないもの）は 1 行の形のままで、そう知らせます。")},
            {"squares",
             nullptr,
             QStringLiteral("筆算の形を、1 けたに 1 つのマス目の上に書き、たし算とかけ算には"
                            "繰り上がりを書く小さなマスをつけます（マス目をつける）。")},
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
                     "答えのページ: なし（none）、1枚ずつ（each）、最後（end）。"
                     "--sheets がなければ 1 枚のセット（No. 1 とその答えのページ）を作ります。")},
            {"seed",
             "N",
             QStringLiteral("乱数の種。同じ種と同じオプションなら同じ問題になります。")},
            {"pdf", "FILE", QStringLiteral("この PDF ファイルに書き出します。")},
    };
    return texts;
}

void addOptions(QCommandLineParser &parser)
{
    // Makes -year 2 mean --year 2; by default Qt would read it as the single letters y, e, a and
    // r.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Qt's own help and version options would describe themselves in English.
    parser.addOption(QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("この説明を出します。")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), QStringLiteral("version")},
                                        QStringLiteral("バージョンを出します。")));
    for (const OptionText &o : optionTexts()) {
        QCommandLineOption option(QLatin1String(o.Name), o.Description);
        // The value name is what makes Qt expect a value after the option; without one the option
        // is a flag.
        if (o.ValueName)
            option.setValueName(QLatin1String(o.ValueName));
        parser.addOption(option);
    }
}

QString rangeMessage(const QString &option, int minimum, int maximum, const QString &given)
{
    // What the user typed goes in last: a later arg() would take a "%1" inside it for a place to
    // fill.
    return QStringLiteral(
                   "--%1 には %2 から %3 までの整数を指定してください（「%4」は使えません）。")
            .arg(option)
            .arg(minimum)
            .arg(maximum)
            .arg(given);
}

QString choiceMessage(const QString &option, const QStringList &allowed, const QString &given)
{
    // The arg() taking several strings fills all places in one pass, so a percent sign and digit
    // in the given text stay as typed.
    return QStringLiteral("--%1 には %2 のどれかを指定してください（「%3」は使えません）。")
            .arg(option, allowed.join(QStringLiteral("、")), given);
}

// For a choice of the window's: its Japanese words, then its English ones.
QString choiceMessage(const QString &option, const QString &given)
{
    QStringList japanese;
    QStringList english;
    for (const ChoiceWords &words : ChoiceOptionWords(option)) {
        japanese.append(words.Japanese);
        english.append(words.English);
    }
    return QStringLiteral("--%1 には %2 のどれか（または %3）を指定してください"
                          "（「%4」は使えません）。")
            .arg(option,
                 japanese.join(QStringLiteral("、")),
                 english.join(QStringLiteral("、")),
                 given);
}

// A label or a part of one as it is compared: letters and signs in one width, no blanks,
// Latin letters in one case.
QString comparable(const QString &text)
{
    QString folded = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    folded.removeIf([](QChar c) { return c.isSpace(); });
    return folded;
}

QString kindName(const ProblemKind &kind)
{
    return QStringLiteral("%1年 %2「%3」").arg(kind.Grade).arg(kind.KindIndex).arg(kind.Label);
}

// Takes ASCII digits only, which decides whether a word of --kind is a row or a label. "-1" and a
// full-width "７" are therefore searched for as labels, while " 7 " is a row.
bool isWholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// Reads a whole number within the range, or says what is wrong.
std::optional<int> number(const QCommandLineParser &parser,
                          const QString &option,
                          int minimum,
                          int maximum,
                          QString *error)
{
    // An option that was not given reads as empty and would be refused like "2.5" or a number too
    // large for int, so callers ask isSet first.
    const QString given = parser.value(option);
    bool ok = false;
    const int value = given.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum) {
        *error = rangeMessage(option, minimum, maximum, given);
        return std::nullopt;
    }
    return value;
}

// --mix for the rows of --kind: "even" (or nothing) shares the cells evenly; otherwise
// ROW:CELLS for each of them, in any order.
std::optional<std::vector<MixPart>>
mixParts(const std::vector<int> &kinds, const QString &given, int cells, QString *error)
{
    std::vector<MixPart> parts;
    const QString words = given.trimmed();
    // A missing --mix arrives here as an empty text, which is why it means the even split.
    if (words.isEmpty() || words == QStringLiteral("even")) {
        const std::vector<int> split = EvenSplit(cells, int(kinds.size()));
        for (size_t p = 0; p < kinds.size(); ++p)
            parts.push_back({kinds[p], split[p]});
        return parts;
    }
    const QString form
            = QStringLiteral(
                      "--mix には even か、--kind の行ごとに 行:数 を並べたもの（例: 7:10,13:10）を"
                      "指定してください（「%1」は使えません）。")
                      .arg(given);
    // -1 marks a row that has no count yet. A row given twice is caught by finding a count of 0 or
    // more in its place.
    std::vector<int> cellsOf(kinds.size(), -1);
    for (const QString &word : words.split(QLatin1Char(','))) {
        const QStringList pair = word.split(QLatin1Char(':'));
        bool rowOk = false;
        bool cellsOk = false;
        // A word without exactly one colon, such as "7" or "7:1:2", leaves both flags false and is
        // refused below.
        const int row = pair.size() == 2 ? pair[0].trimmed().toInt(&rowOk) : -1;
        const int count = pair.size() == 2 ? pair[1].trimmed().toInt(&cellsOk) : -1;
        const auto at = std::find(kinds.begin(), kinds.end(), row);
        if (!rowOk || !cellsOk || at == kinds.end() || cellsOf[at - kinds.begin()] >= 0) {
            *error = form;
            return std::nullopt;
        }
        cellsOf[at - kinds.begin()] = count;
    }
    // Walks the rows of --kind, not the words of --mix, so the parts keep the order of --kind:
    // rows 7,13 with "13:12,7:8" give 7 with 8 cells, then 13 with 12. A row left out is still at
    // -1 and is refused here, as is a negative count like "7:-3". The sum is not compared with the
    // cells here; the caller passes the parts on to MixProblem.
    for (size_t p = 0; p < kinds.size(); ++p) {
        if (cellsOf[p] < 0) {
            *error = form;
            return std::nullopt;
        }
        parts.push_back({kinds[p], cellsOf[p]});
    }
    return parts;
}

CommandLineRequest refused(const QString &message)
{
    CommandLineRequest request;
    request.What = CommandLineRequest::Refuse;
    request.Message = message;
    return request;
}

} // namespace

// Expects the program's name as the first argument, as QCommandLineParser does. The first problem
// found ends the parse, so the order of the blocks also decides which message is shown. A refusal
// is a fresh request holding just its message; settings read up to then are dropped.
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
        // Only the path is taken; the file is not opened here. With an option beside it, a bare
        // path is an extra argument and is refused below, so there it has to be given through
        // --sheet.
        CommandLineRequest request;
        request.What = CommandLineRequest::OpenSheet;
        request.SheetPath = parser.positionalArguments().first();
        return request;
    }
    if (!parser.positionalArguments().isEmpty())
        return refused(QStringLiteral("余分な引数があります: ")
                       + parser.positionalArguments().join(QLatin1Char(' ')));

    CommandLineRequest request;
    // Help wins over version and over options that would be refused further down, such as a kind
    // without a year. Unknown options and extra arguments have already been refused.
    if (parser.isSet(QStringLiteral("help"))) {
        request.What = CommandLineRequest::ShowHelp;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.What = CommandLineRequest::ShowVersion;
        return request;
    }
    QStringList sheetOptions;
    // Collects the options that describe a sheet, for the two checks that follow. The options
    // list-kinds and pdf are left out because those checks ask for them by name.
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
    // Without arguments the request goes back as it was made, before defaults are loaded into its
    // settings.
    if (arguments.size() <= 1)
        return request; // the window
    if (!parser.isSet(QStringLiteral("pdf")))
        return refused(QStringLiteral("%1 を使うときは --pdf FILE で書き出す先を指定してください。")
                               .arg(sheetOptions.join(QLatin1Char(' '))));

    QString error;
    // The defaults go in before the file is read, as they are part of what ReadSheetFile is given
    // to start from. The options below then write over whichever values stand here.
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
    // The year and the kind, chosen as the window's buttons and list choose them: the kind
    // by its row, or by its label, which names the year as well.
    const QString kindGiven = parser.value(QStringLiteral("kind"));
    const QStringList kindWords = parser.isSet(QStringLiteral("kind"))
                                          ? kindGiven.split(QLatin1Char(','))
                                          : QStringList();
    // Rows are counted within a year, so one row among the words is enough to need a year: "7,13"
    // alone is refused, a label alone is not. With --sheet the year can come from the file.
    const bool kindByRow = std::any_of(kindWords.begin(), kindWords.end(), isWholeNumber);
    if (!fromSheet
        && (!parser.isSet(QStringLiteral("kind"))
            || (kindByRow && !parser.isSet(QStringLiteral("year")))))
        return refused(NoKindChosenMessage()
                       + QStringLiteral("--year と --kind で問題の種類を指定してください"
                                        "（一覧は --list-kinds）。"));
    std::optional<int> year;
    if (parser.isSet(QStringLiteral("year"))) {
        year = number(parser, QStringLiteral("year"), 1, 3, &error);
        if (!year)
            return refused(error);
        // SelectGrade counts years from 0, so --year 2 passes 1. This has to precede the kinds,
        // because the range of their rows is taken from the chosen year.
        SelectGrade(request.Settings, *year - 1);
    }
    // Several kinds, separated by commas, make a mixed sheet in the order given.
    std::vector<int> kinds;
    for (const QString &word : kindWords) {
        // An empty word between commas, as in "7,,13", is sent this way too: it fails toInt and
        // gets the range message. A wholly empty --kind goes to the label search instead, which
        // finds nothing.
        if (isWholeNumber(word) || (kindWords.size() > 1 && word.trimmed().isEmpty())) {
            // Asked anew for each word, because with a sheet file a label earlier in the list may
            // have changed the year.
            const int count = KindCount(request.Settings.Grade);
            bool ok = false;
            const int kind = word.trimmed().toInt(&ok);
            if (!ok || kind < 0 || kind >= count)
                return refused(rangeMessage(QStringLiteral("kind"), 0, count - 1, word));
            kinds.push_back(kind);
            continue;
        }
        const QList<ProblemKind> found = KindsMatching(word, year);
        // Only a single match will do. Of several, five are named and the rest counted: eight
        // matches list five names and "ほか 3 種類".
        if (found.size() != 1) {
            QStringList names;
            for (const ProblemKind &k : found.mid(0, 5))
                names.append(kindName(k));
            if (found.size() > 5)
                names.append(QStringLiteral("ほか %1 種類").arg(found.size() - 5));
            return refused(
                    found.isEmpty()
                            ? QStringLiteral("--kind「%1」に合う問題の種類がありません"
                                             "（--list-kinds で番号と名前が出ます）。")
                                      .arg(word)
                            : QStringLiteral("--kind「%1」に合う問題の種類が %2 あります: %3。"
                                             "ほかとまぎれないように指定してください。")
                                      .arg(word)
                                      .arg(found.size())
                                      .arg(names.join(QStringLiteral("、"))));
        }
        // The first label settles the year, since a label belongs to one. Later labels must agree
        // with it, because the settings hold a single Grade for the whole sheet.
        if (kinds.empty())
            SelectGrade(request.Settings, found.first().Grade - 1);
        else if (found.first().Grade != request.Settings.Grade)
            return refused(QStringLiteral("混ぜる問題の種類は、同じ学年から選んでください"
                                          "（「%1」は %2年の問題です）。")
                                   .arg(word)
                                   .arg(found.first().Grade));
        kinds.push_back(found.first().KindIndex);
    }
    // The first kind gives the title for now. StoreMix replaces it for a mixed sheet, and --title,
    // read later still, replaces either. Without --kind the title from the sheet file stays.
    if (!kinds.empty())
        request.Texts.TitleText = SelectKind(request.Settings, kinds.front());
    // Without --kind only a sheet file gets this far, so the index is what the file left, or
    // SelectGrade after --year. Below zero means that no kind is chosen.
    if (request.Settings.KindIndex < 0)
        return refused(NoKindChosenMessage()
                       + QStringLiteral("--kind で問題の種類を指定してください"
                                        "（一覧は --list-kinds）。"));

    // Must run before the mix is worked out: the number of cells to share among the kinds depends
    // on --across and --down.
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
        // ChoiceIndex gives -1 for a word it does not know. There is no check of the index here:
        // the false returned by StorePaper, and by the two store functions below, is what leads to
        // the refusal.
        if (!StorePaper(request.Settings, ChoiceIndex(QStringLiteral("paper"), given)))
            return refused(choiceMessage(QStringLiteral("paper"), given));
    }
    if (parser.isSet(QStringLiteral("answers"))) {
        const QString given = parser.value(QStringLiteral("answers"));
        if (!StoreAnswerMode(request.Settings, ChoiceIndex(QStringLiteral("answers"), given)))
            return refused(choiceMessage(QStringLiteral("answers"), given));
    }
    if (parser.isSet(QStringLiteral("numbers"))) {
        const QString given = parser.value(QStringLiteral("numbers"));
        if (!StoreNumberingMode(request.Settings, ChoiceIndex(QStringLiteral("numbers"), given)))
            return refused(choiceMessage(QStringLiteral("numbers"), given));
    }
    // Counts just the kinds given by --kind. A sheet file that already holds a mix does not count,
    // so --shuffle with such a file still needs the kinds spelled out.
    if (kinds.size() <= 1) {
        for (const char *name : {"mix", "shuffle"}) {
            if (parser.isSet(QLatin1String(name)))
                return refused(QStringLiteral("--%1 は --kind で 2 つ以上の種類を指定したとき"
                                              "に使えます（例: --kind 7,13）。")
                                       .arg(QLatin1String(name)));
        }
    } else {
        std::optional<std::vector<MixPart>> parts = mixParts(
                kinds, parser.value(QStringLiteral("mix")), PrintedCells(request.Settings), &error);
        if (!parts)
            return refused(error);
        // The parts are checked before they are stored, so StoreMix meets only a mix that
        // MixProblem had nothing to say against. An empty text means no problem.
        const QString problem
                = MixProblem(request.Settings.Grade, *parts, PrintedCells(request.Settings));
        if (!problem.isEmpty())
            return refused(problem);
        request.Texts.TitleText
                = StoreMix(request.Settings, *parts, parser.isSet(QStringLiteral("shuffle")));
    }
    request.Settings.NoRepeats = parser.isSet(QStringLiteral("no-repeats"));
    // Kinds without a column form are written on one line whatever this says.
    if (parser.isSet(QStringLiteral("columns-form"))) {
        request.Settings.ColumnsForm = true;
        if (!SheetHasColumnForm(request.Settings))
            request.Warnings.append(
                    QStringLiteral("「%1」には筆算の形がないので、1 行の形で書きます。")
                            .arg(KindLabels(request.Settings.Grade)
                                         .value(request.Settings.KindIndex)));
    }
    // Comes after --columns-form, so that the form is known whether the option or the sheet file
    // asked for it. Squares without the form are kept in the settings and bring a warning, not a
    // refusal.
    if (parser.isSet(QStringLiteral("squares"))) {
        request.Settings.Squares = true;
        if (!request.Settings.ColumnsForm)
            request.Warnings.append(
                    QStringLiteral("マス目は筆算の形（--columns-form）のときだけつきます。"));
    }
    // Read after the kinds and the mix, which write the title themselves, so that --title has the
    // last word. A text whose option is not given keeps what the file, the kind or the mix put
    // there.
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
        // ClassSet is set apart from the number, so --sheets 1 still makes a class set and not a
        // plain sheet.
        request.Sheets = *sheets;
        request.ClassSet = true;
    }
    if (parser.isSet(QStringLiteral("answer-pages"))) {
        const QString given = parser.value(QStringLiteral("answer-pages"));
        const int index = ChoiceIndex(QStringLiteral("answer-pages"), given);
        if (index < 0)
            return refused(choiceMessage(QStringLiteral("answer-pages"), given));
        // The cast relies on the words standing in the order of the enum: none is 0, each is 1,
        // end is 2. It would accept -1 as well, hence the check above.
        request.Answers = AnswerPages(index);
        // Without --sheets, a set of one sheet: No. 1 and, as asked, its answer page.
        request.ClassSet = true;
    }
    if (parser.isSet(QStringLiteral("seed"))) {
        const QString given = parser.value(QStringLiteral("seed"));
        bool ok = false;
        // Read as an unsigned 64-bit number: 18446744073709551615 passes, one more overflows and
        // is refused. Without --seed the request keeps the seed of the sheet file, or its own
        // initial value.
        const qulonglong seed = given.trimmed().toULongLong(&ok);
        if (!ok)
            return refused(QStringLiteral("--seed には 0 から %1 までの整数を指定してください"
                                          "（「%2」は使えません）。")
                                   .arg(std::numeric_limits<std::uint64_t>::max())
                                   .arg(given));
        request.Seed = seed;
    }

    request.PdfPath = parser.value(QStringLiteral("pdf"));
    // "--pdf=" counts as set and so passes the earlier check; the empty name is caught here.
    if (request.PdfPath.isEmpty())
        return refused(QStringLiteral("--pdf には書き出すファイルの名前を指定してください。"));
    request.What = CommandLineRequest::WritePdf;
    return request;
}

// Builds a parser of its own through addOptions, so the help lists the same options that
// ParseCommandLine accepts.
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

QString ColumnFormMark()
{
    return QStringLiteral("筆算の形");
}

// One line per kind, in the order of AllKinds(): year, row and label with tabs between them. The
// fourth field is there only for kinds with a column form, so a reader of these lines must allow
// for three fields or four.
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
    return lines;
}

namespace {
// The options a query may not carry: they ask for output other than a sheet, or name a file.
bool shellOnly(const QString &name)
{
    // Help and version are not in optionTexts() and would be unknown to a query anyway; it is
    // list-kinds and pdf that this list shuts out.
    static const QStringList names{QStringLiteral("help"),
                                   QStringLiteral("h"),
                                   QStringLiteral("version"),
                                   QStringLiteral("v"),
                                   QStringLiteral("list-kinds"),
                                   QStringLiteral("pdf")};
    return names.contains(name);
}

// Returns nullptr for an unknown name.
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
        // The result of findOption is used unchecked, so names must be known to exist;
        // ParseQueryItems has refused all others before it calls this. A flag with the value 0 is
        // left out: year 2, kind 7 and shuffle 0 become "nukaporu --pdf=- --year=2 --kind=7".
        if (findOption(name)->ValueName)
            arguments.append(QStringLiteral("--%1=%2").arg(name, value));
        else if (value == QLatin1String("1"))
            arguments.append(QStringLiteral("--") + name);
    }
    return arguments;
}
} // namespace

// Checks names, repeats and flag values first, then lets ParseCommandLine judge the whole. While
// the loop runs, the parameter holds the name being checked, so an early refusal leaves it at the
// one at fault. It is empty on success. When the whole is refused, the function looks for the
// culprit by parsing smaller sets of the items, but returns the first refusal with its message.
CommandLineRequest ParseQueryItems(const QList<QPair<QString, QString>> &items, QString *parameter)
{
    QStringList seen;
    for (const auto &[name, value] : items) {
        *parameter = name;
        const OptionText *option = shellOnly(name) ? nullptr : findOption(name);
        if (!option)
            return refused(QStringLiteral("「%1」という設定はありません。").arg(name));
        // The parser would quietly take the last of several values, so a repeat has to be caught
        // before the command line is built.
        if (seen.contains(name))
            return refused(
                    QStringLiteral("%1 が二度以上あります。一度だけ指定してください。").arg(name));
        seen.append(name);
        if (!option->ValueName && value != QLatin1String("1") && value != QLatin1String("0"))
            return refused(choiceMessage(name, {QStringLiteral("1"), QStringLiteral("0")}, value));
    }
    parameter->clear();
    const CommandLineRequest request = ParseCommandLine(queryArguments(items));
    // With --pdf always among the arguments, WritePdf is the one outcome that means the items were
    // accepted.
    if (request.What == CommandLineRequest::WritePdf)
        return request;

    // The refusal names no parameter; the one at fault is the year or the kind when those
    // two alone are refused (the year alone beside the first kind of every year), or else
    // the first that is refused beside them.
    const auto named = [&](const QString &name) {
        // Holds one pair at most, as repeats are refused above, and is empty when the name was not
        // given. Being a list, it can be joined to others without asking which.
        QList<QPair<QString, QString>> found;
        for (const auto &item : items) {
            if (item.first == name)
                found.append(item);
        }
        return found;
    };
    // Parses from the start each time and looks only at whether the items pass; the message of
    // such a trial is thrown away.
    const auto accepted = [](const QList<QPair<QString, QString>> &some) {
        return ParseCommandLine(queryArguments(some)).What == CommandLineRequest::WritePdf;
    };
    const QList<QPair<QString, QString>> year = named(QStringLiteral("year"));
    const QList<QPair<QString, QString>> kind = year + named(QStringLiteral("kind"));
    if (!accepted(kind)) {
        // Tries the year with row 0 in place of the given kind. If year 2 passes that way, the
        // kind is named; year 9 fails again, so the year is named. A row given without a year
        // names the year too.
        const bool yearAccepted
                = !year.isEmpty()
                  && accepted(year + QList{qMakePair(QStringLiteral("kind"), QStringLiteral("0"))});
        *parameter = yearAccepted ? QStringLiteral("kind") : QStringLiteral("year");
        return request;
    }
    // Each item is tried alone beside the year and the kind, in the order given. Those two come
    // round again as well, which does no harm: the parser takes the last of two equal values. When
    // the items are refused only in combination, no trial fails and the parameter stays empty.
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
    // A default-constructed object supplies the default of each field, so the defaults listed are
    // those of the struct and not of a sheet file.
    const WorksheetSettings defaults;
    for (const NumberOption &o : numberOptions()) {
        const ScrollSetting &bar = barOf(o.Field);
        ranges.append({QLatin1String(o.Name), bar.Minimum, bar.Maximum, defaults.*o.Field});
    }
    // The number of sheets is no field of WorksheetSettings and has no bar, so its range of 1 to
    // 100 and its default of 30 come from ClassSetChoice.
    ranges.append({QStringLiteral("sheets"),
                   ClassSetChoice::MinimumSheets,
                   ClassSetChoice::MaximumSheets,
                   ClassSetChoice().Sheets});
    return ranges;
}

// The order of the words is part of the result: ChoiceIndex returns a place in this list, which is
// then stored as the choice. An option without such words gives an empty list, so every word given
// for it is unknown.
QList<ChoiceWords> ChoiceOptionWords(const QString &option)
{
    // The window's own values, each with its English word, in the window's order.
    const auto paired = [](const QStringList &japanese, const QStringList &english) {
        QList<ChoiceWords> words;
        // Stops at the shorter list, so a value added to the window without an English word here
        // would be missing from the choices.
        for (int i = 0; i < japanese.size() && i < english.size(); ++i)
            words.append({japanese[i], english[i]});
        return words;
    };
    if (option == QStringLiteral("answers"))
        return paired(AnswerModeCaptions(),
                      {QStringLiteral("none"), QStringLiteral("inline"), QStringLiteral("below")});
    if (option == QStringLiteral("numbers"))
        return paired(NumberingModeValues(), {QStringLiteral("off"), QStringLiteral("on")});
    if (option == QStringLiteral("answer-pages")) {
        // The dialog's captions, shortened to the words that tell them apart.
        return paired({QStringLiteral("なし"), QStringLiteral("1枚ずつ"), QStringLiteral("最後")},
                      AnswerPagesWords());
    }
    if (option == QStringLiteral("paper")) {
        QList<ChoiceWords> words;
        for (const PaperChoice &paper : PaperTable()) {
            // "B5縦" gives "b5-portrait": the first two characters in lower case, then the
            // direction. A name that does not end in 縦 counts as landscape, and a size longer than
            // two characters would be cut.
            const bool portrait = paper.PaperName.endsWith(QStringLiteral("縦"));
            words.append({paper.PaperName,
                          paper.PaperName.left(2).toLower()
                                  + (portrait ? QStringLiteral("-portrait")
                                              : QStringLiteral("-landscape"))});
        }
        return words;
    }
    return {};
}

// Accepts either language, without regard to case or outer blanks: " Below " for answers gives 2,
// just as its Japanese word does.
int ChoiceIndex(const QString &option, const QString &given)
{
    const QString word = given.trimmed();
    const QList<ChoiceWords> words = ChoiceOptionWords(option);
    for (int i = 0; i < words.size(); ++i) {
        if (word.compare(words[i].Japanese, Qt::CaseInsensitive) == 0
            || word.compare(words[i].English, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Looks for the given text inside the labels, within one year or, without a year, in all of them.
// A label equal to the text ends the search and is returned alone, so a kind whose whole label is
// also part of longer ones can still be chosen. Otherwise the result holds each kind that contains
// the text, and the caller decides what several mean.
QList<ProblemKind> KindsMatching(const QString &given, std::optional<int> grade)
{
    const QString part = comparable(given);
    QList<ProblemKind> holding;
    // Every label contains the empty text, so a blank word would match all kinds if it went on.
    if (part.isEmpty())
        return holding;
    for (const ProblemKind &kind : AllKinds()) {
        if (grade && kind.Grade != *grade)
            continue;
        const QString label = comparable(kind.Label);
        if (label == part)
            return {kind};
        if (label.contains(part))
            holding.append(kind);
    }
    return holding;
}
