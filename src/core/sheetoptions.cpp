/*
 * Holds the one table of options that the command line and the web edition read from, with the
 * functions that check a value and store it. A reader writes into r.Request and returns an empty
 * string, or returns the message to show; conditions that do not stop the sheet go to Warnings
 * instead. The order of the rows is the order of reading, and several readers rely on what earlier
 * rows have stored. SheetOptions() builds the table once, and FindSheetOption() looks a row up by
 * its name or letter.
 */
#include "core/sheetoptions.h"

#include "core/answeraddress.h"
#include "core/answercode.h"
#include "core/classset.h"
#include "core/drillheader.h"
#include "core/fontchoice.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindoptions.h"
#include "core/mixplan.h"
#include "core/optionreading.h"
#include "core/optionrows.h"
#include "core/optionwords.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"

#include <cmath>
#include <limits>

namespace {
QString readSheetFile(OptionReading &r, const QString &path)
{
    // The request as it stands serves as the base, so a setting the file does not hold keeps its
    // present value.
    const SheetFileReading reading
            = ReadSheetFile(path, {r.Request.Settings, r.Request.Texts, r.Request.Seed});
    if (!reading.Sheet)
        return reading.Message;
    // The request changes only once the whole file has been accepted. Settings and texts are then
    // replaced outright, so the row must stay ahead of the options that may override the file:
    // read later, it would wipe out a --down given beside it.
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
    // The names must match the Name of the rows in table(), since IsGiven() is asked for them by
    // text. Margins, gaps, paper and fonts are not in the list, so they may be given beside a
    // code. A new option that changes which problems are made belongs here.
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
    // Checked before the code is read, so a clash is reported even when the code is bad too, and
    // only the first one found is named. Most of these rows come later in the table, so IsGiven()
    // has to answer for options that have not been read yet.
    for (const QString &name : codedOptions()) {
        if (r.IsGiven(name)) {
            return QStringLiteral("--answers-for と --%1 はいっしょに使えません"
                                  "（答えのコードが、そのプリントの問題を決めます）。")
                    .arg(name);
        }
    }
    // The current settings go in with the code, and the ones that come back replace them as a
    // whole.
    const AnswerCodeReading reading = ReadAnswerCode(given, r.Request.Settings);
    if (!reading.Sheet)
        return reading.Message;
    r.Request.Settings = reading.Sheet->Settings;
    // The title has to be in place first, because the next line derives the answer page's texts
    // from the request's own.
    r.Request.Texts.TitleText = reading.Sheet->Title;
    r.Request.Texts = AnswerPageTexts(r.Request.Texts); // its file is named as an answer page
    r.Request.Seed = reading.Sheet->Seed;
    // Keeps the number of the sheet the code belongs to, so the request is for that sheet's answer
    // page.
    r.Request.AnswerPageOf = reading.Sheet->Number;
    return QString();
}

QString readColumnsForm(OptionReading &r)
{
    // Looks at the kind in the settings, so this row must come after the year, the kind and the
    // mix. A kind without the form is no error: the setting stays on, and a warning tells the user
    // what to expect.
    WorksheetSettings &settings = r.Request.Settings;
    // The warning below takes the label with value(), which gives an empty text for an index
    // outside the list, where [] would not be allowed.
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
    // Stored even when it has no effect, with a warning only. The test below sees --columns-form
    // only if that row was read before this one; in the other order, giving both would still warn.
    // A sheet file that turns the form on counts as well.
    r.Request.Settings.Squares = true;
    if (!r.Request.Settings.ColumnsForm)
        r.Request.Warnings.append(
                QStringLiteral("マス目は筆算の形（--columns-form）のときだけつきます。"));
    return QString();
}

QString readSheets(OptionReading &r, const QString &given)
{
    // Gives nothing both for a text that is no number and for one outside the range, so a single
    // message covers the two.
    const std::optional<int> sheets
            = NumberWithin(given, ClassSetChoice::MinimumSheets, ClassSetChoice::MaximumSheets);
    if (!sheets)
        return RangeMessage(QStringLiteral("sheets"),
                            ClassSetChoice::MinimumSheets,
                            ClassSetChoice::MaximumSheets,
                            given);
    r.Request.Sheets = *sheets;
    // Set for a count of 1 as well: asking for one sheet still makes a class set, with its No. 1,
    // and not a single plain sheet.
    r.Request.ClassSet = true;
    return QString();
}

QString readAnswerPages(OptionReading &r, const QString &given)
{
    // ChoiceIndex gives the position of the word among the choices of this option, negative when
    // it is none of them.
    const int index = ChoiceIndex(QStringLiteral("answer-pages"), given);
    if (index < 0)
        return ChoiceMessage(QStringLiteral("answer-pages"), given);
    // The position is cast straight to the enum, so the words for answer-pages must be listed in
    // the order of the AnswerPages values. Adding or moving one means changing both.
    r.Request.Answers = AnswerPages(index);
    // Without a count of sheets, a set of one: No. 1 and, as asked, its answer page.
    r.Request.ClassSet = true;
    return QString();
}

QString readSeed(OptionReading &r, const QString &given)
{
    bool ok = false;
    // Takes the full unsigned 64-bit range: 18446744073709551615 is accepted, and one more sets ok
    // to false, as do an empty text and one with letters in it. Blanks around the number are
    // allowed.
    const qulonglong seed = given.trimmed().toULongLong(&ok);
    if (!ok)
        return QStringLiteral("--seed には 0 から %1 までの整数を指定してください"
                              "（「%2」は使えません）。")
                .arg(std::numeric_limits<std::uint64_t>::max())
                .arg(given);
    // Replaces a seed that came from a sheet file, since this row is read after that one. The
    // file's settings then make a new set of problems.
    r.Request.Seed = seed;
    return QString();
}

QString readAnswerAddress(OptionReading &r, const QString &given)
{
    // The problem comes back as a phrase without its full stop, so the option's name is put before
    // it and "。" after it.
    if (const QString problem = AnswerAddressProblem(given); !problem.isEmpty())
        return QStringLiteral("--answer-address: ") + problem + QStringLiteral("。");
    r.Request.AnswerAddress = given;
    return QString();
}

QString readPdf(OptionReading &r, const QString &given)
{
    // Only an empty name is refused here. Nothing is opened or created yet, so a path that cannot
    // be written does not show at this point.
    if (given.isEmpty())
        return QStringLiteral("--pdf には書き出すファイルの名前を指定してください。");
    r.Request.PdfPath = given;
    return QString();
}

// The page's font list: the command line draws with the settings' fonts.
QString readFont(OptionReading &r, const QString &given)
{
    // The name must equal an entry of r.Fonts exactly, capitals included. The front end has to
    // fill that list before reading, because an empty one refuses whatever is given.
    if (!r.Fonts.contains(given))
        return QStringLiteral("font には %1 のどれかを指定してください（「%2」は使えません）。")
                .arg(r.Fonts.join(QStringLiteral("、")), given);
    r.Request.Settings.ProblemFontName = given;
    return QString();
}

// Declared ahead because table() names it in a row, while its body stands after the table.
QString readFontSize(OptionReading &, const QString &given);

QString readHeader(OptionReading &r, const QString &given)
{
    // Checks the words and stores the fields in one call; what comes back is only the fault, to
    // which the option's name is added.
    const QString fault = StoreDrillHeaderWords(r.Request.Settings, given);
    return fault.isEmpty() ? QString() : QStringLiteral("--header: ") + fault;
}

// Rows written in braces follow the member order of SheetOption: name, letter, value name, help,
// front ends, range, Read, Settle. The sequence of rows is a rule, not a matter of looks: the
// sheet file first, then the answer code, the year and the grid, which decide what the kind needs,
// then the kind, the grid's size and the mix, and after them the options that look at the finished
// settings. Move a row only after checking what its Read and Settle use.
std::vector<SheetOption> table()
{
    // The years come from the catalogue, so the help text follows when a year is added.
    const auto [firstYear, lastYear] = YearRange();
    return {
            ActionOption(QStringLiteral("help"),
                         QStringLiteral("h"),
                         QStringLiteral("この説明を出します。")),
            ActionOption(QStringLiteral("version"),
                         QStringLiteral("v"),
                         QStringLiteral("バージョンを出します。")),
            ActionOption(QStringLiteral("list-kinds"),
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
             ReadYear,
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
             ReadGridDrill,
             nullptr},
            {QStringLiteral("grid-size"),
             QString(),
             QStringLiteral("SIZE"),
             QStringLiteral("百ます計算の大きさ（縦×横）: %1（ふつうは %2）。")
                     .arg(GridSizeCaptions().join(QStringLiteral("、")),
                          WorksheetSettings().GridSize),
             AllFrontEnds,
             std::nullopt,
             ReadGridSize,
             nullptr},
            {QStringLiteral("grid-from-one"),
             QString(),
             QString(),
             QStringLiteral(
                     "かけ算の百ます計算を 1〜9 の数だけで作ります（10×10 は 9×9 になります）。"),
             AllFrontEnds,
             std::nullopt,
             [](OptionReading &r, const QString &) {
                 // An empty value name makes this row a flag, so the value passed in is ignored.
                 // Its SettleGrid runs whether the flag was given or not, and stands on the last
                 // of the three grid rows so that the sign and the size have been read by then.
                 r.Request.Settings.GridFromOne = true;
                 return QString();
             },
             SettleGrid},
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
             ReadKinds,
             SettleKind},
            BarOption(QStringLiteral("across"),
                      QStringLiteral("N"),
                      QStringLiteral("横に並べる問題の数（%1〜%2、ふつうは %3）。"),
                      &WorksheetSettings::Columns),
            BarOption(QStringLiteral("down"),
                      QStringLiteral("N"),
                      QStringLiteral("縦に並べる問題の数（%1〜%2、ふつうは %3）。"),
                      &WorksheetSettings::Rows),
            BarOption(QStringLiteral("left"),
                      QStringLiteral("MM"),
                      QStringLiteral("左の余白 mm（%1〜%2、ふつうは %3）。"),
                      &WorksheetSettings::LeftMargin),
            BarOption(QStringLiteral("top"),
                      QStringLiteral("MM"),
                      QStringLiteral("上の余白 mm（%1〜%2、ふつうは %3）。"),
                      &WorksheetSettings::TopMargin),
            BarOption(QStringLiteral("gap"),
                      QStringLiteral("N"),
                      QStringLiteral("問題の左右の間隔、文字数（%1〜%2、ふつうは %3）。"),
                      &WorksheetSettings::ColumnGap),
            BarOption(QStringLiteral("line-gap"),
                      QStringLiteral("N"),
                      QStringLiteral("問題の上下の間隔、行数（%1〜%2、ふつうは %3）。"),
                      &WorksheetSettings::LineGap),
            ChoiceOption(
                    QStringLiteral("paper"),
                    QStringLiteral("PAPER"),
                    QStringLiteral("用紙: %1（ふつうは %2）。どの選択も日本語と英語のどちらでも"
                                   "書けます。")
                            .arg(QStringLiteral("%1"), WorksheetSettings().PaperName),
                    StorePaper),
            ChoiceOption(QStringLiteral("answers"),
                         QStringLiteral("MODE"),
                         QStringLiteral("答え: %1（ふつうは %2）。")
                                 .arg(QStringLiteral("%1"), WorksheetSettings().AnswerMode),
                         StoreAnswerMode),
            ChoiceOption(QStringLiteral("numbers"),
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
             SettleMix},
            FlagOption(QStringLiteral("shuffle"),
                       QStringLiteral("混ぜた問題を、種類ごとにまとめずにばらばらに並べます。"),
                       [](OptionReading &) { return QString(); }), // read with the mix
            FlagOption(QStringLiteral("no-repeats"),
                       QStringLiteral("1 枚に同じ問題を出しません（問題の種類が足りないときは、"
                                      "どの問題も 1 回ずつ出てから同じ問題が出ます）。"),
                       [](OptionReading &r) {
                           // Only turns the setting on. Since a flag has no opposite, a sheet file
                           // that already has it on cannot be turned back with an option.
                           r.Request.Settings.NoRepeats = true;
                           return QString();
                       }),
            FlagOption(
                    QStringLiteral("columns-form"),
                    QStringLiteral("筆算の問題を筆算の形（たて書き）で並べます。筆算の形がない種類"
                                   "（--list-kinds で印のないもの）は 1 行の形のままで、"
                                   "そう知らせます。"),
                    readColumnsForm),
            FlagOption(
                    QStringLiteral("squares"),
                    QStringLiteral("筆算の形を、1 けたに 1 つのマス目の上に書き、たし算とかけ算には"
                                   "繰り上がりを書く小さなマスをつけます（マス目をつける）。"),
                    readSquares),
            FlagOption(
                    QStringLiteral("readable"),
                    QStringLiteral("問題の文字が読みやすい大きさ（1・2 年は 12 ポイント、3 年は "
                                   "10.5 ポイント）より小さくなる並べ方のときは、その大きさで入る"
                                   "いちばん多い並べ方（縦を減らし、足りなければ横も減らす）で"
                                   "作ります。"),
                    [](OptionReading &r) {
                        // Only records the wish. Columns and Rows keep what was asked for, so
                        // whoever uses the request has to look at ReadableGrid before laying out
                        // the sheet.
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
            TextOption(QStringLiteral("title"),
                       QStringLiteral("タイトル（ふつうは問題の種類の名前）。"),
                       &SheetTexts::TitleText),
            TextOption(QStringLiteral("instruction"),
                       QStringLiteral("問題の上の文（ふつうは「%1」）。")
                               .arg(SheetTexts().InstructionText),
                       &SheetTexts::InstructionText),
            TextOption(QStringLiteral("name"),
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
                     .arg(ChoiceWordsText(QStringLiteral("answer-pages"))),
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
// Stricter than the sheet file's own check of a font size, which has no step: here the size must
// also be a whole or half point.
QString readFontSize(OptionReading &r, const QString &given)
{
    bool ok = false;
    const double size = given.trimmed().toDouble(&ok);
    // Doubling turns half points into whole numbers: 10.5 gives 21 and passes, 10.3 gives 20.6 and
    // is refused. Doubling a binary number is exact, so no tolerance is needed. The text "nan"
    // gets past both range tests, as its comparisons are false, and is caught by the last one,
    // where it differs even from itself.
    if (!ok || size < ProblemFontSizes::Minimum || size > ProblemFontSizes::Maximum
        || std::floor(size * 2) != size * 2)
        return QStringLiteral("font-size には %1 から %2 までの数（0.5 きざみ）を"
                              "指定してください（「%3」は使えません）。")
                .arg(ProblemFontSizes::Minimum)
                .arg(ProblemFontSizes::Maximum)
                .arg(given);
    // A half point within the range is exact in a float too, so narrowing loses nothing.
    r.Request.Settings.ProblemFontSize = float(size);
    return QString();
}
} // namespace

// Built on the first call and never changed afterwards, which lets FindSheetOption() return
// pointers into it that stay good for the whole run.
const std::vector<SheetOption> &SheetOptions()
{
    static const std::vector<SheetOption> options = table();
    return options;
}

// Takes the name without its dashes, so "year" and "h" are found but "--year" is not. The row is
// returned whichever front ends it is marked for: the caller must ask TakenBy() before using it,
// or the web edition would accept a row such as "pdf".
const SheetOption *FindSheetOption(const QString &name)
{
    for (const SheetOption &row : SheetOptions()) {
        // The test for an empty letter matters: without it an empty name would match the first row
        // that has no letter, which is list-kinds, instead of finding nothing.
        if (row.Name == name || (!row.Letter.isEmpty() && row.Letter == name))
            return &row;
    }
    return nullptr;
}
