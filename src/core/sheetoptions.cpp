#include "core/sheetoptions.h"

#include "core/answeraddress.h"
#include "core/answercode.h"
#include "core/classset.h"
#include "core/drillheader.h"
#include "core/fontchoice.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/mixplan.h"
#include "core/optionreading.h"
#include "core/optionwords.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr unsigned CommandLineOnly = unsigned(FrontEnd::CommandLine);
constexpr unsigned WebOnly = unsigned(FrontEnd::Web);

QString rangeMessage(const QString &option, int minimum, int maximum, const QString &given)
{
    return QStringLiteral(
                   "--%1 には %2 から %3 までの整数を指定してください（「%4」は使えません）。")
            .arg(option)
            .arg(minimum)
            .arg(maximum)
            .arg(given);
}

// A whole number within the range, or nothing.
std::optional<int> number(const QString &given, int minimum, int maximum)
{
    bool ok = false;
    const int value = given.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

bool isRowNumber(const QString &text)
{
    QString trimmed = text.trimmed();
    // A sign makes it a number still, one out of range: "-1" is no part of a label's "(300-152)".
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')))
        trimmed.remove(0, 1);
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

const ScrollSetting &barOf(int WorksheetSettings::*field)
{
    for (const ScrollSetting &bar : ScrollSettings()) {
        if (bar.Field == field)
            return bar;
    }
    Q_UNREACHABLE();
}

// The years that have kinds: 1 to 3.
std::pair<int, int> yearRange()
{
    const QList<ProblemKind> kinds = AllKinds();
    return {kinds.first().Grade, kinds.last().Grade};
}

QString kindName(const ProblemKind &kind)
{
    return QStringLiteral("%1年 %2「%3」").arg(kind.Grade).arg(kind.KindIndex).arg(kind.Label);
}

// A choice's words as help lists them: "なし（none）、あり（inline）".
QString choiceWordsText(const QString &option)
{
    QStringList words;
    for (const ChoiceWords &w : ChoiceOptionWords(option))
        words.append(QStringLiteral("%1（%2）").arg(w.Japanese, w.English));
    return words.join(QStringLiteral("、"));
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

SheetOption
flagRow(const QString &name, const QString &help, std::function<QString(OptionReading &)> read)
{
    return {name,
            QString(),
            QString(),
            help,
            AllFrontEnds,
            std::nullopt,
            [read](OptionReading &r, const QString &) { return read(r); },
            nullptr};
}

// A setting of a scroll bar, within the bar's range; `help` takes the range and the start
// value as %1, %2 and %3.
SheetOption barRow(const QString &name,
                   const QString &valueName,
                   const QString &help,
                   int WorksheetSettings::*field)
{
    const ScrollSetting &bar = barOf(field);
    const int start = WorksheetSettings().*field;
    return {name,
            QString(),
            valueName,
            help.arg(bar.Minimum).arg(bar.Maximum).arg(start),
            AllFrontEnds,
            OptionRange{bar.Minimum, bar.Maximum, start},
            [name, field](OptionReading &r, const QString &given) {
                const ScrollSetting &bar = barOf(field);
                const std::optional<int> value = number(given, bar.Minimum, bar.Maximum);
                if (!value)
                    return rangeMessage(name, bar.Minimum, bar.Maximum, given);
                r.Request.Settings.*field = *value;
                return QString();
            },
            nullptr};
}

// A choice of an option group, stored as its button stores it.
SheetOption choiceRow(const QString &name,
                      const QString &valueName,
                      const QString &help,
                      bool (*store)(WorksheetSettings &, int))
{
    return {name,
            QString(),
            valueName,
            help.arg(choiceWordsText(name)),
            AllFrontEnds,
            std::nullopt,
            [name, store](OptionReading &r, const QString &given) {
                if (!store(r.Request.Settings, ChoiceIndex(name, given)))
                    return choiceMessage(name, given);
                return QString();
            },
            nullptr};
}

SheetOption textRow(const QString &name, const QString &help, QString SheetTexts::*field)
{
    return {name,
            QString(),
            QStringLiteral("TEXT"),
            help,
            AllFrontEnds,
            std::nullopt,
            [name, field](OptionReading &r, const QString &given) {
                const QString wrong = SheetTextFault(QStringLiteral("--%1 ").arg(name), given);
                if (wrong.isEmpty())
                    r.Request.Texts.*field = given;
                return wrong;
            },
            nullptr};
}

// Options the command line answers itself, with no sheet.
SheetOption actionRow(const QString &name, const QString &letter, const QString &help)
{
    return {name, letter, QString(), help, CommandLineOnly, std::nullopt, nullptr, nullptr};
}

QString readSheetFile(OptionReading &r, const QString &path)
{
    const SheetFileReading reading
            = ReadSheetFile(path, {r.Request.Settings, r.Request.Texts, r.Request.Seed});
    if (!reading.Sheet)
        return reading.Message;
    r.FromSheet = true;
    r.Request.SheetPath = path;
    r.Request.Settings = reading.Sheet->Settings;
    r.Request.Texts = reading.Sheet->Texts;
    r.Request.Seed = reading.Sheet->Seed;
    r.Request.Notes = reading.Notes;
    return QString();
}

// What an answer code decides itself: given beside it, they would make another sheet than
// the one the code was printed on.
const QStringList &codedOptions()
{
    static const QStringList names{QStringLiteral("sheet"),        QStringLiteral("year"),
                                   QStringLiteral("kind"),         QStringLiteral("across"),
                                   QStringLiteral("down"),         QStringLiteral("mix"),
                                   QStringLiteral("shuffle"),      QStringLiteral("no-repeats"),
                                   QStringLiteral("numbers"),      QStringLiteral("columns-form"),
                                   QStringLiteral("squares"),      QStringLiteral("sheets"),
                                   QStringLiteral("answer-pages"), QStringLiteral("seed"),
                                   QStringLiteral("answers"),      QStringLiteral("title"),
                                   QStringLiteral("readable"),     QStringLiteral("grid-drill"),
                                   QStringLiteral("grid-size"),    QStringLiteral("grid-from-one"),
                                   QStringLiteral("header")};
    return names;
}

QString readAnswerCode(OptionReading &r, const QString &given)
{
    for (const QString &name : codedOptions()) {
        if (r.IsGiven(name)) {
            return QStringLiteral("--answers-for と --%1 はいっしょに使えません"
                                  "（答えのコードが、そのプリントの問題を決めます）。")
                    .arg(name);
        }
    }
    const AnswerCodeReading reading = ReadAnswerCode(given, r.Request.Settings);
    if (!reading.Sheet)
        return reading.Message;
    r.Request.Settings = reading.Sheet->Settings;
    r.Request.Texts.TitleText = reading.Sheet->Title;
    r.Request.Texts = AnswerPageTexts(r.Request.Texts); // its file is named as an answer page
    r.Request.Seed = reading.Sheet->Seed;
    r.Request.AnswerPageOf = reading.Sheet->Number;
    return QString();
}

QString readYear(OptionReading &r, const QString &given)
{
    const auto [first, last] = yearRange();
    const std::optional<int> year = number(given, first, last);
    if (!year)
        return rangeMessage(QStringLiteral("year"), first, last, given);
    r.Year = *year;
    SelectGrade(r.Request.Settings, *year - 1);
    return QString();
}

QString noKindMessage()
{
    return NoKindChosenMessage()
           + QStringLiteral(
                   "--year と --kind で問題の種類を指定してください（一覧は --list-kinds）。");
}

// The kind by its row, or by its label, which names the year as well; several, separated by
// commas, make a mixed sheet in the order given.
QString readKinds(OptionReading &r, const QString &given)
{
    const QStringList words = given.split(QLatin1Char(','));
    if (!r.Year && !r.FromSheet && std::any_of(words.begin(), words.end(), isRowNumber)) {
        r.Blame = QStringLiteral("year"); // a row means nothing without its year
        return noKindMessage();
    }
    WorksheetSettings &settings = r.Request.Settings;
    for (const QString &word : words) {
        if (isRowNumber(word) || (words.size() > 1 && word.trimmed().isEmpty())) {
            const int count = KindCount(settings.Grade);
            const std::optional<int> row = number(word, 0, count - 1);
            if (!row)
                return rangeMessage(QStringLiteral("kind"), 0, count - 1, word);
            r.Kinds.push_back(*row);
            continue;
        }
        const QList<ProblemKind> found = KindsMatching(word, r.Year);
        if (found.isEmpty())
            return QStringLiteral("--kind「%1」に合う問題の種類がありません"
                                  "（--list-kinds で番号と名前が出ます）。")
                    .arg(word);
        if (found.size() > 1) {
            QStringList names;
            for (const ProblemKind &k : found.mid(0, 5))
                names.append(kindName(k));
            if (found.size() > 5)
                names.append(QStringLiteral("ほか %1 種類").arg(found.size() - 5));
            return QStringLiteral("--kind「%1」に合う問題の種類が %2 あります: %3。"
                                  "ほかとまぎれないように指定してください。")
                    .arg(word)
                    .arg(found.size())
                    .arg(names.join(QStringLiteral("、")));
        }
        if (r.Kinds.empty())
            SelectGrade(settings, found.first().Grade - 1);
        else if (found.first().Grade != settings.Grade)
            return QStringLiteral("混ぜる問題の種類は、同じ学年から選んでください"
                                  "（「%1」は %2年の問題です）。")
                    .arg(word)
                    .arg(found.first().Grade);
        r.Kinds.push_back(found.first().KindIndex);
    }
    r.Request.Texts.TitleText = SelectKind(settings, r.Kinds.front());
    return QString();
}

QString settleKind(OptionReading &r)
{
    // A 百ます sheet needs no kind, and has its own title even beside one.
    if (const std::optional<GridSign> sign = FindGridSign(r.Request.Settings.GridSign)) {
        if (r.IsGiven(QStringLiteral("grid-drill"))) // a sheet file's grid keeps its title
            r.Request.Texts.TitleText = sign->Title;
        return QString();
    }
    if (r.Request.Settings.KindIndex >= 0)
        return QString();
    if (!r.FromSheet && !r.IsGiven(QStringLiteral("kind"))) {
        r.Blame = r.Year ? QStringLiteral("kind") : QStringLiteral("year");
        return noKindMessage();
    }
    return NoKindChosenMessage()
           + QStringLiteral("--kind で問題の種類を指定してください（一覧は --list-kinds）。");
}

// "even" shares the cells evenly; otherwise ROW:CELLS for each kind, in any order. An empty
// value is neither.
std::optional<std::vector<MixPart>>
mixParts(const std::vector<int> &kinds, const QString &given, int cells)
{
    std::vector<MixPart> parts;
    const QString words = given.trimmed();
    if (words == QStringLiteral("even")) {
        const std::vector<int> split = EvenSplit(cells, int(kinds.size()));
        for (size_t p = 0; p < kinds.size(); ++p)
            parts.push_back({kinds[p], split[p]});
        return parts;
    }
    std::vector<int> cellsOf(kinds.size(), -1);
    for (const QString &word : words.split(QLatin1Char(','))) {
        const QStringList pair = word.split(QLatin1Char(':'));
        bool rowOk = false;
        bool cellsOk = false;
        const int row = pair.size() == 2 ? pair[0].trimmed().toInt(&rowOk) : -1;
        const int count = pair.size() == 2 ? pair[1].trimmed().toInt(&cellsOk) : -1;
        const auto at = std::find(kinds.begin(), kinds.end(), row);
        if (!rowOk || !cellsOk || at == kinds.end() || cellsOf[at - kinds.begin()] >= 0)
            return std::nullopt;
        cellsOf[at - kinds.begin()] = count;
    }
    for (size_t p = 0; p < kinds.size(); ++p) {
        if (cellsOf[p] < 0)
            return std::nullopt;
        parts.push_back({kinds[p], cellsOf[p]});
    }
    return parts;
}

QString settleMix(OptionReading &r)
{
    if (r.Kinds.size() <= 1) {
        for (const QString &name : {QStringLiteral("mix"), QStringLiteral("shuffle")}) {
            if (r.IsGiven(name)) {
                r.Blame = name;
                return QStringLiteral("--%1 は --kind で 2 つ以上の種類を指定したときに使えます"
                                      "（例: --kind 7,13）。")
                        .arg(name);
            }
        }
        return QString();
    }
    WorksheetSettings &settings = r.Request.Settings;
    // Without --mix the cells are shared evenly.
    const QString given = r.IsGiven(QStringLiteral("mix")) ? r.Given.value(QStringLiteral("mix"))
                                                           : QStringLiteral("even");
    const std::optional<std::vector<MixPart>> parts
            = mixParts(r.Kinds, given, PrintedCells(settings));
    if (!parts)
        return QStringLiteral("--mix には even か、--kind の行ごとに 行:数 を並べたもの"
                              "（例: 7:10,13:10）を指定してください（「%1」は使えません）。")
                .arg(given);
    const QString problem = MixProblem(settings.Grade, *parts, PrintedCells(settings));
    if (!problem.isEmpty())
        return problem;
    r.Request.Texts.TitleText = StoreMix(settings, *parts, r.IsGiven(QStringLiteral("shuffle")));
    return QString();
}

QString readColumnsForm(OptionReading &r)
{
    WorksheetSettings &settings = r.Request.Settings;
    settings.ColumnsForm = true;
    // Kinds without a column form are written on one line whatever this says.
    if (!SheetHasColumnForm(settings))
        r.Request.Warnings.append(
                QStringLiteral("「%1」には筆算の形がないので、1 行の形で書きます。")
                        .arg(KindLabels(settings.Grade).value(settings.KindIndex)));
    return QString();
}

QString readSquares(OptionReading &r)
{
    r.Request.Settings.Squares = true;
    if (!r.Request.Settings.ColumnsForm)
        r.Request.Warnings.append(
                QStringLiteral("マス目は筆算の形（--columns-form）のときだけつきます。"));
    return QString();
}

QString readSheets(OptionReading &r, const QString &given)
{
    const std::optional<int> sheets
            = number(given, ClassSetChoice::MinimumSheets, ClassSetChoice::MaximumSheets);
    if (!sheets)
        return rangeMessage(QStringLiteral("sheets"),
                            ClassSetChoice::MinimumSheets,
                            ClassSetChoice::MaximumSheets,
                            given);
    r.Request.Sheets = *sheets;
    r.Request.ClassSet = true;
    return QString();
}

QString readAnswerPages(OptionReading &r, const QString &given)
{
    const int index = ChoiceIndex(QStringLiteral("answer-pages"), given);
    if (index < 0)
        return choiceMessage(QStringLiteral("answer-pages"), given);
    r.Request.Answers = AnswerPages(index);
    // Without a count of sheets, a set of one: No. 1 and, as asked, its answer page.
    r.Request.ClassSet = true;
    return QString();
}

QString readSeed(OptionReading &r, const QString &given)
{
    bool ok = false;
    const qulonglong seed = given.trimmed().toULongLong(&ok);
    if (!ok)
        return QStringLiteral("--seed には 0 から %1 までの整数を指定してください"
                              "（「%2」は使えません）。")
                .arg(std::numeric_limits<std::uint64_t>::max())
                .arg(given);
    r.Request.Seed = seed;
    return QString();
}

QString readAnswerAddress(OptionReading &r, const QString &given)
{
    if (const QString problem = AnswerAddressProblem(given); !problem.isEmpty())
        return QStringLiteral("--answer-address: ") + problem + QStringLiteral("。");
    r.Request.AnswerAddress = given;
    return QString();
}

QString readPdf(OptionReading &r, const QString &given)
{
    if (given.isEmpty())
        return QStringLiteral("--pdf には書き出すファイルの名前を指定してください。");
    r.Request.PdfPath = given;
    return QString();
}

// The page's font list: the command line draws with the settings' fonts.
QString readFont(OptionReading &r, const QString &given)
{
    if (!r.Fonts.contains(given))
        return QStringLiteral("font には %1 のどれかを指定してください（「%2」は使えません）。")
                .arg(r.Fonts.join(QStringLiteral("、")), given);
    r.Request.Settings.ProblemFontName = given;
    return QString();
}

QString readFontSize(OptionReading &, const QString &given);

QString readGridDrill(OptionReading &r, const QString &given)
{
    const std::optional<GridSign> sign = FindGridSignWord(given.trimmed());
    if (!sign) {
        QStringList words;
        for (const GridSign &s : GridSigns())
            words.append(QStringLiteral("%1（%2）").arg(s.Word, s.Sign));
        return QStringLiteral(
                       "--grid-drill には %1 のどれかを指定してください（「%2」は使えません）。")
                .arg(words.join(QStringLiteral("、")), given);
    }
    r.Request.Settings.GridSign = sign->Sign;
    return QString();
}

// The size in either multiplication sign: 5×10 or 5x10.
QString readGridSize(OptionReading &r, const QString &given)
{
    QString caption = given.trimmed();
    caption.replace(QLatin1Char('x'), QStringLiteral("×"));
    if (!FindGridSize(caption))
        return QStringLiteral(
                       "--grid-size には %1 のどれかを指定してください（「%2」は使えません）。")
                .arg(GridSizeCaptions().join(QStringLiteral("、")), given);
    r.Request.Settings.GridSize = caption;
    return QString();
}

// The grid's own options would change nothing without a grid: refused, so that a sheet of
// the kinds is never made where a 百ます sheet was meant. A sheet file keeps its size without
// a grid (it saves every setting), and only an option given here is refused.
QString settleGrid(OptionReading &r)
{
    for (const QString &name : {QStringLiteral("grid-size"), QStringLiteral("grid-from-one")}) {
        if (r.IsGiven(name) && !IsGridDrill(r.Request.Settings)) {
            r.Blame = name;
            return QStringLiteral("--%1 は百ます計算のときだけの設定です"
                                  "（--grid-drill といっしょに指定してください）。")
                    .arg(name);
        }
    }
    return QString();
}

QString readHeader(OptionReading &r, const QString &given)
{
    const QString fault = StoreDrillHeaderWords(r.Request.Settings, given);
    return fault.isEmpty() ? QString() : QStringLiteral("--header: ") + fault;
}

std::vector<SheetOption> table()
{
    const auto [firstYear, lastYear] = yearRange();
    return {
            actionRow(QStringLiteral("help"),
                      QStringLiteral("h"),
                      QStringLiteral("この説明を出します。")),
            actionRow(QStringLiteral("version"),
                      QStringLiteral("v"),
                      QStringLiteral("バージョンを出します。")),
            actionRow(QStringLiteral("list-kinds"),
                      QString(),
                      QStringLiteral("問題の種類を、学年・行・名前で一行ずつ出します。"
                                     "筆算の形で並べられる種類には「筆算の形」とつきます。")),
            // Names a file of the machine: never a web option.
            {QStringLiteral("sheet"),
             QString(),
             QStringLiteral("FILE"),
             QStringLiteral("設定ファイル（.nukaporu）の設定・文・乱数の種で作ります。"
                            "いっしょに書いたオプションは、ファイルの値より優先されます。"),
             CommandLineOnly,
             std::nullopt,
             readSheetFile,
             nullptr},
            // Read before the kind, which it chooses.
            {QStringLiteral("answers-for"),
             QString(),
             QStringLiteral("CODE"),
             QStringLiteral("プリントの下に書いてある答えのコードから、そのプリントの答えの"
                            "ページを作ります（問題を決めるオプションとはいっしょに使えません）。"),
             AllFrontEnds,
             std::nullopt,
             readAnswerCode,
             nullptr},
            {QStringLiteral("year"),
             QString(),
             QStringLiteral("Y"),
             QStringLiteral("学年（%1〜%2）。").arg(firstYear).arg(lastYear),
             AllFrontEnds,
             std::nullopt,
             readYear,
             nullptr},
            // Before the kind, which a 百ます sheet does without.
            {QStringLiteral("grid-drill"),
             QString(),
             QStringLiteral("SIGN"),
             QStringLiteral(
                     "百ます計算のプリントにします: plus（＋、0〜9 と 0〜9）、minus（－、"
                     "左に 10〜19、上に 0〜9）、times（×、0〜9 の九九）。上と左の数は乱数の種で"
                     "ならべかえます。--kind はいりません。"),
             AllFrontEnds,
             std::nullopt,
             readGridDrill,
             nullptr},
            {QStringLiteral("grid-size"),
             QString(),
             QStringLiteral("SIZE"),
             QStringLiteral("百ます計算の大きさ（縦×横）: %1（ふつうは %2）。")
                     .arg(GridSizeCaptions().join(QStringLiteral("、")),
                          WorksheetSettings().GridSize),
             AllFrontEnds,
             std::nullopt,
             readGridSize,
             nullptr},
            {QStringLiteral("grid-from-one"),
             QString(),
             QString(),
             QStringLiteral(
                     "かけ算の百ます計算を 1〜9 の数だけで作ります（10×10 は 9×9 になります）。"),
             AllFrontEnds,
             std::nullopt,
             [](OptionReading &r, const QString &) {
                 r.Request.Settings.GridFromOne = true;
                 return QString();
             },
             settleGrid},
            {QStringLiteral("kind"),
             QString(),
             QStringLiteral("KIND"),
             QStringLiteral("問題の種類: ウィンドウの一覧の上から数えた行の番号（0 から）、"
                            "または種類の名前かその一部（ほかの種類とまぎれない部分）。"
                            "番号と名前は --list-kinds で確かめられます。"
                            "名前で選ぶときは --year はなくてもかまいません。"
                            "7,13 のように区切ると、その種類を混ぜたプリントになります。"),
             AllFrontEnds,
             std::nullopt,
             readKinds,
             settleKind},
            barRow(QStringLiteral("across"),
                   QStringLiteral("N"),
                   QStringLiteral("横に並べる問題の数（%1〜%2、ふつうは %3）。"),
                   &WorksheetSettings::Columns),
            barRow(QStringLiteral("down"),
                   QStringLiteral("N"),
                   QStringLiteral("縦に並べる問題の数（%1〜%2、ふつうは %3）。"),
                   &WorksheetSettings::Rows),
            barRow(QStringLiteral("left"),
                   QStringLiteral("MM"),
                   QStringLiteral("左の余白 mm（%1〜%2、ふつうは %3）。"),
                   &WorksheetSettings::LeftMargin),
            barRow(QStringLiteral("top"),
                   QStringLiteral("MM"),
                   QStringLiteral("上の余白 mm（%1〜%2、ふつうは %3）。"),
                   &WorksheetSettings::TopMargin),
            barRow(QStringLiteral("gap"),
                   QStringLiteral("N"),
                   QStringLiteral("問題の左右の間隔、文字数（%1〜%2、ふつうは %3）。"),
                   &WorksheetSettings::ColumnGap),
            barRow(QStringLiteral("line-gap"),
                   QStringLiteral("N"),
                   QStringLiteral("問題の上下の間隔、行数（%1〜%2、ふつうは %3）。"),
                   &WorksheetSettings::LineGap),
            choiceRow(QStringLiteral("paper"),
                      QStringLiteral("PAPER"),
                      QStringLiteral("用紙: %1（ふつうは %2）。どの選択も日本語と英語のどちらでも"
                                     "書けます。")
                              .arg(QStringLiteral("%1"), WorksheetSettings().PaperName),
                      StorePaper),
            choiceRow(QStringLiteral("answers"),
                      QStringLiteral("MODE"),
                      QStringLiteral("答え: %1（ふつうは %2）。")
                              .arg(QStringLiteral("%1"), WorksheetSettings().AnswerMode),
                      StoreAnswerMode),
            choiceRow(QStringLiteral("numbers"),
                      QStringLiteral("MODE"),
                      QStringLiteral("問題番号: %1（ふつうは %2）。")
                              .arg(QStringLiteral("%1"), WorksheetSettings().NumberingMode),
                      StoreNumberingMode),
            {QStringLiteral("mix"),
             QString(),
             QStringLiteral("CELLS"),
             QStringLiteral("混ぜるときの問題の数: even（同じ数ずつ、ふつう）か、"
                            "7:10,13:10 のように行:数を並べます（合計は 横に × 縦に）。"),
             AllFrontEnds,
             std::nullopt,
             [](OptionReading &, const QString &) { return QString(); }, // read when settled
             settleMix},
            flagRow(QStringLiteral("shuffle"),
                    QStringLiteral("混ぜた問題を、種類ごとにまとめずにばらばらに並べます。"),
                    [](OptionReading &) { return QString(); }), // read with the mix
            flagRow(QStringLiteral("no-repeats"),
                    QStringLiteral("1 枚に同じ問題を出しません（問題の種類が足りないときは、"
                                   "どの問題も 1 回ずつ出てから同じ問題が出ます）。"),
                    [](OptionReading &r) {
                        r.Request.Settings.NoRepeats = true;
                        return QString();
                    }),
            flagRow(QStringLiteral("columns-form"),
                    QStringLiteral("筆算の問題を筆算の形（たて書き）で並べます。筆算の形がない種類"
                                   "（--list-kinds で印のないもの）は 1 行の形のままで、"
                                   "そう知らせます。"),
                    readColumnsForm),
            flagRow(QStringLiteral("squares"),
                    QStringLiteral("筆算の形を、1 けたに 1 つのマス目の上に書き、たし算とかけ算には"
                                   "繰り上がりを書く小さなマスをつけます（マス目をつける）。"),
                    readSquares),
            flagRow(QStringLiteral("readable"),
                    QStringLiteral("問題の文字が読みやすい大きさ（1・2 年は 12 ポイント、3 年は "
                                   "10.5 ポイント）より小さくなる並べ方のときは、その大きさで入る"
                                   "いちばん多い並べ方（縦を減らし、足りなければ横も減らす）で"
                                   "作ります。"),
                    [](OptionReading &r) {
                        r.Request.ReadableGrid = true;
                        return QString();
                    }),
            {QStringLiteral("header"),
             QString(),
             QStringLiteral("FIELDS"),
             QStringLiteral(
                     "タイトルと名前の下に書く欄: date（　月　日）、class（　年　組　番）、"
                     "score（　／問題の数）、time（かかった時間　　分　　秒）をカンマで区切って"
                     "ならべます（例: date,score）。none でなし（ふつう）。"),
             AllFrontEnds,
             std::nullopt,
             readHeader,
             nullptr},
            textRow(QStringLiteral("title"),
                    QStringLiteral("タイトル（ふつうは問題の種類の名前）。"),
                    &SheetTexts::TitleText),
            textRow(QStringLiteral("instruction"),
                    QStringLiteral("問題の上の文（ふつうは「%1」）。")
                            .arg(SheetTexts().InstructionText),
                    &SheetTexts::InstructionText),
            textRow(QStringLiteral("name"),
                    QStringLiteral("名前の欄の文。"),
                    &SheetTexts::NameText),
            {QStringLiteral("sheets"),
             QString(),
             QStringLiteral("N"),
             QStringLiteral("まとめて作る枚数（%1〜%2）。どの枚にも No. がつきます。")
                     .arg(ClassSetChoice::MinimumSheets)
                     .arg(ClassSetChoice::MaximumSheets),
             AllFrontEnds,
             OptionRange{ClassSetChoice::MinimumSheets,
                         ClassSetChoice::MaximumSheets,
                         ClassSetChoice().Sheets},
             readSheets,
             nullptr},
            {QStringLiteral("answer-pages"),
             QString(),
             QStringLiteral("WHERE"),
             QStringLiteral("答えのページ: %1。--sheets がなければ 1 枚のセット"
                            "（No. 1 とその答えのページ）を作ります。")
                     .arg(choiceWordsText(QStringLiteral("answer-pages"))),
             AllFrontEnds,
             std::nullopt,
             readAnswerPages,
             nullptr},
            {QStringLiteral("seed"),
             QString(),
             QStringLiteral("N"),
             QStringLiteral("乱数の種。同じ種と同じオプションなら同じ問題になります。"),
             AllFrontEnds,
             std::nullopt,
             readSeed,
             nullptr},
            {QStringLiteral("font"),
             QString(),
             QStringLiteral("FONT"),
             QStringLiteral("問題の字のフォント（ページの一覧から）。"),
             WebOnly,
             std::nullopt,
             readFont,
             nullptr},
            {QStringLiteral("font-size"),
             QString(),
             QStringLiteral("POINTS"),
             QStringLiteral("問題の字の大きさ（%1〜%2 ポイント、0.5 きざみ）。")
                     .arg(ProblemFontSizes::Minimum)
                     .arg(ProblemFontSizes::Maximum),
             WebOnly,
             std::nullopt,
             readFontSize,
             nullptr},
            // The web server prints its own public address; a client never chooses where
            // a sheet's QR code leads.
            {QStringLiteral("answer-address"),
             QString(),
             QStringLiteral("URL"),
             QStringLiteral("学校のウェブ版のアドレス（例 https://school.example/nukaporu/）。"
                            "答えのコードのあるページに、その答えのページを開く QR コードを"
                            "印刷します。"),
             CommandLineOnly,
             std::nullopt,
             readAnswerAddress,
             nullptr},
            // Names a file of the machine: never a web option.
            {QStringLiteral("pdf"),
             QString(),
             QStringLiteral("FILE"),
             QStringLiteral("この PDF ファイルに書き出します。"),
             CommandLineOnly,
             std::nullopt,
             readPdf,
             nullptr},
    };
}
QString readFontSize(OptionReading &r, const QString &given)
{
    bool ok = false;
    const double size = given.trimmed().toDouble(&ok);
    if (!ok || size < ProblemFontSizes::Minimum || size > ProblemFontSizes::Maximum
        || std::floor(size * 2) != size * 2)
        return QStringLiteral("font-size には %1 から %2 までの数（0.5 きざみ）を"
                              "指定してください（「%3」は使えません）。")
                .arg(ProblemFontSizes::Minimum)
                .arg(ProblemFontSizes::Maximum)
                .arg(given);
    r.Request.Settings.ProblemFontSize = float(size);
    return QString();
}
} // namespace

const std::vector<SheetOption> &SheetOptions()
{
    static const std::vector<SheetOption> options = table();
    return options;
}

const SheetOption *FindSheetOption(const QString &name)
{
    for (const SheetOption &row : SheetOptions()) {
        if (row.Name == name || (!row.Letter.isEmpty() && row.Letter == name))
            return &row;
    }
    return nullptr;
}
