// The option table: which front end takes which option, a refused option never read and
// named as the one at fault, and the same checks through every door.
#include "core/answercode.h"
#include "core/kindselection.h"
#include "core/optionreading.h"
#include "core/sheetfile.h"
#include "core/sheetoptions.h"
#include "core/sheetwords.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
using Items = QList<QPair<QString, QString>>;

const QStringList Fonts{FontName::Gothic, u"IPAGothic"_s};

// A good request of two kinds, with the options given in place of its own or after them;
// an answer code stands alone, for it chooses the kind itself.
Items withGood(const Items &more, bool pdf)
{
    Items items{{u"year"_s, u"2"_s}, {u"kind"_s, u"7,13"_s}};
    if (std::any_of(more.begin(), more.end(), [](const auto &o) {
            return o.first == u"answers-for"_s;
        }))
        items.clear();
    if (pdf)
        items.append({u"pdf"_s, u"a.pdf"_s});
    for (const auto &option : more) {
        const auto own = std::find_if(items.begin(), items.end(), [&](const auto &item) {
            return item.first == option.first;
        });
        if (own != items.end())
            own->second = option.second;
        else
            items.append(option);
    }
    return items;
}

OptionsRead throughWeb(const std::vector<SheetOption> &table, const Items &more)
{
    return ReadSheetOptions(table, withGood(more, false), FrontEnd::Web, Fonts);
}

OptionsRead throughCommandLine(const std::vector<SheetOption> &table, const Items &more)
{
    return ReadSheetOptions(table, withGood(more, true), FrontEnd::CommandLine, Fonts);
}

// A value each option takes on both doors; flags take none on the command line.
QString goodValue(const SheetOption &row, FrontEnd door)
{
    if (row.IsFlag())
        return door == FrontEnd::Web ? u"1"_s : QString();
    const QMap<QString, QString> values{
            {u"year"_s, u"2"_s},
            {u"kind"_s, u"7,13"_s},
            {u"mix"_s, u"even"_s},
            {u"paper"_s, u"A4横"_s},
            {u"answers"_s, u"あり"_s},
            {u"numbers"_s, u"on"_s},
            {u"answer-pages"_s, u"each"_s},
            {u"font"_s, u"IPAGothic"_s},
            {u"font-size"_s, u"10.5"_s},
            {u"pdf"_s, u"b.pdf"_s},
            {u"seed"_s, u"5"_s},
            {u"grid-drill"_s, u"times"_s},
            {u"grid-size"_s, u"5x10"_s},
            {u"header"_s, u"date,score"_s},
            {u"sheet"_s, u"none.nukaporu"_s},
            {u"answers-for"_s, u"66H2-8000-06N0-9KA"_s},
            {u"answer-address"_s, u"https://school.example/nukaporu/"_s}};
    if (row.Range)
        return QString::number(row.Range->Maximum);
    return values.value(row.Name, u"ことば"_s);
}

// An option with one it only works beside: the grid's own options need the grid.
Items givenAlone(const SheetOption &row, FrontEnd door)
{
    Items items{{row.Name, goodValue(row, door)}};
    if (row.Name == u"grid-size"_s || row.Name == u"grid-from-one"_s)
        items.append({u"grid-drill"_s, goodValue(*FindSheetOption(u"grid-drill"_s), door)});
    return items;
}

bool isUnknownName(const OptionsRead &read)
{
    return !read.Request && read.Message.contains(u"という"_s);
}
} // namespace

class tst_SheetOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frontEnds_data();
    void frontEnds();
    void everyRowIsInTheTable();
    void unmarkedRowStaysOffTheWeb_data();
    void unmarkedRowStaysOffTheWeb();
    void refusedNameStopsBeforeAnyRow();
    void malformedOnEveryDoor_data();
    void malformedOnEveryDoor();
    void codeDecidesTheGrid_data();
    void codeDecidesTheGrid();
    void sheetFileHasTheRowsRanges_data();
    void sheetFileHasTheRowsRanges();
};

void tst_SheetOptions::frontEnds_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<bool>("web");

    // clang-format off
    // Shell options and every option that names a file of the machine: the command line only.
    QTest::newRow("help") << u"help"_s << true << false;
    QTest::newRow("version") << u"version"_s << true << false;
    QTest::newRow("list-kinds") << u"list-kinds"_s << true << false;
    QTest::newRow("sheet") << u"sheet"_s << true << false;
    QTest::newRow("pdf") << u"pdf"_s << true << false;
    // Where a sheet's QR code leads: the web server's own address, never a client's.
    QTest::newRow("answer-address") << u"answer-address"_s << true << false;
    // The sheet's settings: both.
    for (const char16_t *name : {u"year", u"kind", u"across", u"down", u"left", u"top", u"gap",
                                 u"line-gap", u"paper", u"answers", u"numbers", u"mix",
                                 u"shuffle", u"no-repeats", u"columns-form", u"squares",
                                 u"readable",
                                 u"title", u"instruction", u"name", u"sheets", u"answer-pages",
                                 u"seed", u"answers-for", u"grid-drill", u"grid-size",
                                 u"grid-from-one", u"header"}) {
        const QString option = QString::fromUtf16(name);
        QTest::newRow(qPrintable(option)) << option << true << true;
    }
    // The page's problem font: the command line draws with the settings' own.
    QTest::newRow("font") << u"font"_s << false << true;
    QTest::newRow("font-size") << u"font-size"_s << false << true;
    // clang-format on
}

// Each option is taken where it is marked and refused, named as the one at fault, where not.
void tst_SheetOptions::frontEnds()
{
    QFETCH(QString, option);
    QFETCH(bool, commandLine);
    QFETCH(bool, web);

    const SheetOption *row = FindSheetOption(option);
    QVERIFY(row);
    QCOMPARE(row->TakenBy(FrontEnd::CommandLine), commandLine);
    QCOMPARE(row->TakenBy(FrontEnd::Web), web);

    const OptionsRead onWeb = throughWeb(SheetOptions(), givenAlone(*row, FrontEnd::Web));
    QCOMPARE(isUnknownName(onWeb), !web);
    if (!web) {
        QCOMPARE(onWeb.Parameter, option);
        QCOMPARE(onWeb.Message, u"「%1」という設定はありません。"_s.arg(option));
    } else if (option != u"sheet"_s) {
        QVERIFY2(onWeb.Request, qPrintable(onWeb.Parameter + u": "_s + onWeb.Message));
    }
    // Help, version and the kind list are answered before any sheet is read.
    if (!row->Read)
        return;
    const OptionsRead onCommandLine
            = throughCommandLine(SheetOptions(), givenAlone(*row, FrontEnd::CommandLine));
    QCOMPARE(isUnknownName(onCommandLine), !commandLine);
    if (!commandLine)
        QCOMPARE(onCommandLine.Parameter, option);
    else if (option != u"sheet"_s)
        QVERIFY2(onCommandLine.Request, qPrintable(onCommandLine.Message));
}

// A row added without a place in frontEnds_data fails here, so that whoever adds it says
// which front ends take it.
void tst_SheetOptions::everyRowIsInTheTable()
{
    QStringList listed;
    const QStringList known{
            u"help"_s,      u"version"_s,       u"list-kinds"_s,   u"sheet"_s,
            u"pdf"_s,       u"year"_s,          u"kind"_s,         u"across"_s,
            u"down"_s,      u"left"_s,          u"top"_s,          u"gap"_s,
            u"line-gap"_s,  u"paper"_s,         u"answers"_s,      u"numbers"_s,
            u"mix"_s,       u"shuffle"_s,       u"no-repeats"_s,   u"columns-form"_s,
            u"squares"_s,   u"readable"_s,      u"title"_s,        u"instruction"_s,
            u"name"_s,      u"sheets"_s,        u"answer-pages"_s, u"seed"_s,
            u"font"_s,      u"font-size"_s,     u"answers-for"_s,  u"grid-drill"_s,
            u"grid-size"_s, u"grid-from-one"_s, u"header"_s,       u"answer-address"_s};
    for (const SheetOption &row : SheetOptions())
        listed.append(row.Name);
    QCOMPARE(listed.size(), known.size());
    for (const QString &name : known)
        QVERIFY2(listed.contains(name), qPrintable(name));
}

void tst_SheetOptions::unmarkedRowStaysOffTheWeb_data()
{
    QTest::addColumn<unsigned>("marks");
    QTest::newRow("marked for no front end") << 0u;
    QTest::newRow("marked for the command line") << unsigned(FrontEnd::CommandLine);
    QTest::newRow("marked for both") << AllFrontEnds;
}

// A new row, as the next option will be added: the web takes it only when it is marked so,
// and a refused row is never read.
void tst_SheetOptions::unmarkedRowStaysOffTheWeb()
{
    QFETCH(unsigned, marks);
    int reads = 0;
    std::vector<SheetOption> table = SheetOptions();
    table.push_back({u"new-file"_s,
                     QString(),
                     u"FILE"_s,
                     u"新しいオプション。"_s,
                     marks,
                     std::nullopt,
                     [&reads](OptionReading &, const QString &) {
                         ++reads;
                         return QString();
                     },
                     nullptr});

    const OptionsRead web = throughWeb(table, {{u"new-file"_s, u"/etc/passwd"_s}});
    const bool onWeb = (marks & unsigned(FrontEnd::Web)) != 0;
    QCOMPARE(bool(web.Request), onWeb);
    QCOMPARE(reads, onWeb ? 1 : 0);
    if (!onWeb)
        QCOMPARE(web.Parameter, u"new-file"_s);

    reads = 0;
    const OptionsRead shell = throughCommandLine(table, {{u"new-file"_s, u"x"_s}});
    const bool onShell = (marks & unsigned(FrontEnd::CommandLine)) != 0;
    QCOMPARE(bool(shell.Request), onShell);
    QCOMPARE(reads, onShell ? 1 : 0);
}

// A name the web does not take refuses the whole query, even after good options, before
// any row reads its value.
void tst_SheetOptions::refusedNameStopsBeforeAnyRow()
{
    std::vector<SheetOption> table = SheetOptions();
    int reads = 0;
    for (SheetOption &row : table) {
        if (!row.Read)
            continue;
        row.Read = [&reads, read = row.Read](OptionReading &r, const QString &value) {
            ++reads;
            return read(r, value);
        };
    }
    const OptionsRead read = ReadSheetOptions(table,
                                              {{u"year"_s, u"2"_s},
                                               {u"kind"_s, u"7"_s},
                                               {u"across"_s, u"3"_s},
                                               {u"sheet"_s, u"/etc"_s}},
                                              FrontEnd::Web);
    QVERIFY(!read.Request);
    QCOMPARE(read.Parameter, u"sheet"_s);
    QCOMPARE(reads, 0);
}

void tst_SheetOptions::malformedOnEveryDoor_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("said"); // a part of the message

    // clang-format off
    QTest::newRow("across 0") << u"across"_s << u"0"_s << u"--across には 1 から 15 までの整数"_s;
    QTest::newRow("across 16") << u"across"_s << u"16"_s << u"--across には 1 から 15 までの整数"_s;
    QTest::newRow("across in words") << u"across"_s << u"two"_s << u"「two」は使えません"_s;
    QTest::newRow("across a fraction") << u"across"_s << u"2.5"_s << u"--across には 1 から 15"_s;
    QTest::newRow("down 101") << u"down"_s << u"101"_s << u"--down には 1 から 100 までの整数"_s;
    QTest::newRow("left 121") << u"left"_s << u"121"_s << u"--left には 1 から 120 までの整数"_s;
    QTest::newRow("top 0") << u"top"_s << u"0"_s << u"--top には 1 から 50 までの整数"_s;
    QTest::newRow("gap 21") << u"gap"_s << u"21"_s << u"--gap には 1 から 20 までの整数"_s;
    QTest::newRow("line gap -1") << u"line-gap"_s << u"-1"_s << u"--line-gap には 0 から 15 までの整数"_s;
    QTest::newRow("line gap huge") << u"line-gap"_s << u"99999999999999999999"_s << u"--line-gap には 0 から 15"_s;
    QTest::newRow("paper B4") << u"paper"_s << u"B4"_s << u"--paper には B5縦、B5横、B6縦、B6横、A4縦、A4横 のどれか"_s;
    QTest::newRow("answers yes") << u"answers"_s << u"yes"_s << u"--answers には なし、あり、下につける のどれか（または none、inline、below）"_s;
    QTest::newRow("numbers 3") << u"numbers"_s << u"3"_s << u"--numbers には なし、あり のどれか（または off、on）"_s;
    QTest::newRow("sheets 0") << u"sheets"_s << u"0"_s << u"--sheets には 1 から 100 までの整数"_s;
    QTest::newRow("sheets 101") << u"sheets"_s << u"101"_s << u"--sheets には 1 から 100 までの整数"_s;
    QTest::newRow("answer pages both") << u"answer-pages"_s << u"both"_s << u"--answer-pages には なし、1枚ずつ、最後 のどれか（または none、each、end）"_s;
    QTest::newRow("seed negative") << u"seed"_s << u"-1"_s << u"--seed には 0 から 18446744073709551615 までの整数"_s;
    QTest::newRow("seed too large") << u"seed"_s << u"18446744073709551616"_s << u"--seed には 0 から"_s;
    QTest::newRow("year 4") << u"year"_s << u"4"_s << u"--year には 1 から 3 までの整数"_s;
    QTest::newRow("year 0") << u"year"_s << u"0"_s << u"--year には 1 から 3 までの整数"_s;
    QTest::newRow("kind past the year's list") << u"kind"_s << u"30"_s << u"--kind には 0 から 29 までの整数"_s;
    QTest::newRow("kind of no label") << u"kind"_s << u"わり算の筆算"_s << u"--kind「わり算の筆算」に合う問題の種類がありません"_s;
    QTest::newRow("grid of division") << u"grid-drill"_s << u"÷"_s << u"--grid-drill には plus（＋）、minus（－）、times（×） のどれか"_s;
    QTest::newRow("grid 7x7") << u"grid-size"_s << u"7x7"_s << u"--grid-size には 10×10、5×5、5×10 のどれか"_s;
    // Without a grid they would change nothing.
    QTest::newRow("grid size without a grid") << u"grid-size"_s << u"5x5"_s << u"--grid-size は百ます計算のときだけの設定です（--grid-drill といっしょに"_s;
    QTest::newRow("grid from one without a grid") << u"grid-from-one"_s << u"1"_s << u"--grid-from-one は百ます計算のときだけの設定です"_s;
    QTest::newRow("header of an unknown field") << u"header"_s << u"date,grade"_s << u"--header: 見出しの欄「grade」はありません"_s;
    QTest::newRow("mix of one kind") << u"mix"_s << u"even"_s << u"--mix は --kind で 2 つ以上の種類"_s;
    QTest::newRow("title too long") << u"title"_s << QString(MaximumSheetTextLength + 1, u'字') << u"--title が長すぎます"_s;
    // clang-format on
}

// The checks are the rows', so every door refuses a bad value alike and names its option.
void tst_SheetOptions::malformedOnEveryDoor()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QString, said);

    // One kind, so that a mix is refused.
    const Items bad{{u"kind"_s, u"7"_s}, {option, value}};
    const OptionsRead shell = throughCommandLine(SheetOptions(), bad);
    QVERIFY(!shell.Request);
    QVERIFY2(shell.Message.contains(said), qPrintable(shell.Message));
    QCOMPARE(shell.Parameter, option);

    const OptionsRead web = throughWeb(SheetOptions(), bad);
    QVERIFY(!web.Request);
    QCOMPARE(web.Message, shell.Message);
    QCOMPARE(web.Parameter, option);
}

void tst_SheetOptions::codeDecidesTheGrid_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::newRow("another sign") << u"grid-drill"_s << u"times"_s;
    QTest::newRow("another size") << u"grid-size"_s << u"5x5"_s;
    QTest::newRow("1〜9") << u"grid-from-one"_s << u"1"_s;
    QTest::newRow("other fields") << u"header"_s << u"class"_s;
}

// A 百ます sheet's code holds its grid and its fields: an option beside it that would change
// them would give the answers of another sheet, and is refused on every door.
void tst_SheetOptions::codeDecidesTheGrid()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    WorksheetSettings grid;
    grid.GridSign = u"＋"_s;
    grid.HeaderScore = true;
    const Items given{{u"answers-for"_s, AnswerCodeOf(grid, 77, 0)}, {option, value}};
    QVERIFY(throughWeb(SheetOptions(), {given.front()}).Request);
    for (const OptionsRead &read :
         {throughWeb(SheetOptions(), given), throughCommandLine(SheetOptions(), given)}) {
        QVERIFY(!read.Request);
        QCOMPARE(read.Parameter, u"answers-for"_s);
        QVERIFY2(read.Message.contains(
                         u"--answers-for と --%1 はいっしょに使えません"_s.arg(option)),
                 qPrintable(read.Message));
    }
}

void tst_SheetOptions::sheetFileHasTheRowsRanges_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("key"); // the setting's key in a sheet file

    QTest::newRow("across") << u"across"_s << u"Columns"_s;
    QTest::newRow("down") << u"down"_s << u"Rows"_s;
    QTest::newRow("left") << u"left"_s << u"LeftMargin"_s;
    QTest::newRow("top") << u"top"_s << u"TopMargin"_s;
    QTest::newRow("gap") << u"gap"_s << u"ColumnGap"_s;
    QTest::newRow("line-gap") << u"line-gap"_s << u"LineGap"_s;
}

// A setting read from a sheet file takes the values the option takes, and no other.
void tst_SheetOptions::sheetFileHasTheRowsRanges()
{
    QFETCH(QString, option);
    QFETCH(QString, key);

    const SheetOption *row = FindSheetOption(option);
    QVERIFY(row && row->Range);
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    SelectGrade(sheet.Settings, 1);
    SelectKind(sheet.Settings, 7);
    QJsonObject root = QJsonDocument::fromJson(SheetFileBytes(sheet)).object();
    for (const int value : {row->Range->Minimum - 1,
                            row->Range->Minimum,
                            row->Range->Default,
                            row->Range->Maximum,
                            row->Range->Maximum + 1}) {
        QJsonObject settings = root.value(u"settings"_s).toObject();
        settings.insert(key, value);
        root.insert(u"settings"_s, settings);
        const SheetFileReading file
                = ParseSheetFile(QJsonDocument(root).toJson(), u"a.nukaporu"_s, sheet);
        const OptionsRead given = throughWeb(SheetOptions(), {{option, QString::number(value)}});
        QCOMPARE(bool(file.Sheet), bool(given.Request));
    }
}

QTEST_APPLESS_MAIN(tst_SheetOptions)
#include "tst_sheetoptions.moc"
