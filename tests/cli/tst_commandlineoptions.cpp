// The command line read into a request: every option reaches its setting, every bad value
// is refused with the option and what it allows, and nothing else is asked for.
#include "cli/commandlineoptions.h"
#include "core/drillheader.h"
#include "core/kindcatalogue.h"
#include "core/sheetfile.h"
#include "core/sheetoptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// The shortest command line the tests treat as complete: a year, a kind and a PDF to write. Rows
// add to it, and a row may repeat one of its options, such as --kind 7,13 after --kind 7. Those
// rows expect the later value to hold, so changing a value here moves the expected results of rows
// that lean on year 2 or kind 7.
const QStringList base{
        u"nukaporu"_s, u"--year"_s, u"2"_s, u"--kind"_s, u"7"_s, u"--pdf"_s, u"a.pdf"_s};

// The extra options go after the base ones, so that a repeated option comes last and replaces the
// base value.
CommandLineRequest parsed(const QStringList &more)
{
    return ParseCommandLine(base + more);
}

// Writes a mix as row:count pairs, the form --mix itself takes, so {{7, 10}, {13, 10}} becomes
// 7:10,13:10. The parts stay in their stored order, which lets the tests check that order as well
// as the counts. An empty mix gives an empty text.
QString mixText(const std::vector<MixPart> &parts)
{
    QStringList words;
    for (const MixPart &p : parts)
        words.append(u"%1:%2"_s.arg(p.KindIndex).arg(p.Cells));
    return words.join(u',');
}

// One field of the request as text, by its name.
QString field(const CommandLineRequest &r, const QString &name)
{
    const WorksheetSettings &s = r.Settings;
    // Values that belong together share one entry: the paper's name with its width and height, the
    // font with its size, the grid's sign with its size and first digit. A paper name stored with
    // the wrong measures therefore fails the row. With no grid sign the Grid text starts with a
    // blank.
    const QMap<QString, QString> fields{
            {u"Grade"_s, QString::number(s.Grade)},
            {u"KindIndex"_s, QString::number(s.KindIndex)},
            {u"Columns"_s, QString::number(s.Columns)},
            {u"Rows"_s, QString::number(s.Rows)},
            {u"LeftMargin"_s, QString::number(s.LeftMargin)},
            {u"TopMargin"_s, QString::number(s.TopMargin)},
            {u"ColumnGap"_s, QString::number(s.ColumnGap)},
            {u"LineGap"_s, QString::number(s.LineGap)},
            {u"Paper"_s, u"%1 %2×%3"_s.arg(s.PaperName).arg(s.PaperWidth).arg(s.PaperHeight)},
            {u"AnswerMode"_s, s.AnswerMode},
            {u"NumberingMode"_s, s.NumberingMode},
            {u"ColumnsForm"_s, s.ColumnsForm ? u"on"_s : u"off"_s},
            {u"Squares"_s, s.Squares ? u"on"_s : u"off"_s},
            {u"NoRepeats"_s, s.NoRepeats ? u"on"_s : u"off"_s},
            {u"Mix"_s, mixText(s.Mix)},
            {u"MixShuffled"_s, s.MixShuffled ? u"yes"_s : u"no"_s},
            {u"ProblemFont"_s, u"%1 %2"_s.arg(s.ProblemFontName).arg(s.ProblemFontSize)},
            {u"TitleText"_s, r.Texts.TitleText},
            {u"InstructionText"_s, r.Texts.InstructionText},
            {u"NameText"_s, r.Texts.NameText},
            {u"ClassSet"_s, r.ClassSet ? u"yes"_s : u"no"_s},
            {u"Sheets"_s, QString::number(r.Sheets)},
            {u"Answers"_s, QString::number(int(r.Answers))},
            {u"Seed"_s, r.Seed ? QString::number(*r.Seed) : u"none"_s},
            {u"PdfPath"_s, r.PdfPath},
            {u"Grid"_s, u"%1 %2 %3"_s.arg(s.GridSign, s.GridSize, s.GridFromOne ? u"1-9"_s : u"0-9"_s)},
            {u"Header"_s, DrillHeaderWords(s)},
    };
    // A name missing from the map gives a text that no row expects. An empty text instead would
    // let a misspelt name pass in rows that expect nothing, such as those for an empty Mix.
    return fields.value(name, u"<no field %1>"_s.arg(name));
}
} // namespace

// Qt Test finds the private slots through the meta-object and runs each test slot once per row of
// the slot with the same name plus _data. Renaming one of a pair without the other leaves the test
// without its rows.
class tst_CommandLineOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void optionReachesSetting_data();
    void optionReachesSetting();
    void badInputRefused_data();
    void badInputRefused();
    void otherActions_data();
    void otherActions();
    void sheetFileUnderOptions_data();
    void sheetFileUnderOptions();
    void sheetFileRefused_data();
    void sheetFileRefused();
    void kindByLabel_data();
    void kindByLabel();
    void eitherWord_data();
    void eitherWord();
    void columnsFormWarning_data();
    void columnsFormWarning();
    void helpIsTheTable();
    void manualIsTheTable();

private:
    // Puts bytes into the test folder under the given name and returns the full path, for use
    // after --sheet.
    QString writeSheet(const QString &name, const QByteArray &bytes);

    // Holds the sheet files the tests write. It lasts as long as the test object, so a file
    // written in a _data slot is still there when the rows run, and the folder is removed with the
    // object.
    QTemporaryDir m_folder;
};

// A failed write ends the whole program, since the rows that need the file would otherwise fail
// with misleading messages. QVERIFY does not fit here: it returns without a value, and this
// function has to return a path.
QString tst_CommandLineOptions::writeSheet(const QString &name, const QByteArray &bytes)
{
    const QString path = m_folder.filePath(name);
    QFile file(path);
    // The write is tried only once the file is open, and a count short of the full size is a
    // failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // The file is closed as the function returns, by the destructor of QFile, so the bytes are
    // written out before the caller hands the path to the parser.
    return path;
}

// Each row's options are added to the base command line. A row with no options therefore checks
// either a value from the base, such as the year, or a default.
void tst_CommandLineOptions::optionReachesSetting_data()
{
    // The column names and types must match the QFETCH lines of the test body, as Qt Test looks
    // them up by name while running.
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("year") << QStringList() << u"Grade"_s << u"2"_s;
    QTest::newRow("kind") << QStringList() << u"KindIndex"_s << u"7"_s;
    // No title is given in the base, so the label of the chosen kind, row 7 of year 2, becomes the
    // title.
    QTest::newRow("title is the kind's label") << QStringList() << u"TitleText"_s << u"二桁の足し算の筆算(繰り上がらない）"_s;
    QTest::newRow("across default") << QStringList() << u"Columns"_s << u"2"_s;
    // This row and the next five sit on a limit: 15 across, 100 down, 1 from the left, 50 from the
    // top, a gap of 20 and a line gap of 0. Rows of badInputRefused go one step past several of
    // these limits, so the two tables must change together.
    QTest::newRow("across") << QStringList{u"--across"_s, u"15"_s} << u"Columns"_s << u"15"_s;
    QTest::newRow("down") << QStringList{u"--down"_s, u"100"_s} << u"Rows"_s << u"100"_s;
    QTest::newRow("left") << QStringList{u"--left"_s, u"1"_s} << u"LeftMargin"_s << u"1"_s;
    QTest::newRow("top") << QStringList{u"--top"_s, u"50"_s} << u"TopMargin"_s << u"50"_s;
    QTest::newRow("gap") << QStringList{u"--gap"_s, u"20"_s} << u"ColumnGap"_s << u"20"_s;
    QTest::newRow("line gap zero") << QStringList{u"--line-gap"_s, u"0"_s} << u"LineGap"_s << u"0"_s;
    QTest::newRow("paper default") << QStringList() << u"Paper"_s << u"B5縦 182×257"_s;
    // 横 is the paper on its side, so A4 is 297 wide and 210 high, the measures of the upright
    // sheet swapped.
    QTest::newRow("paper A4横") << QStringList{u"--paper"_s, u"A4横"_s} << u"Paper"_s << u"A4横 297×210"_s;
    // The Latin part of a paper name is matched whatever its case, and the setting holds the
    // catalogue's spelling rather than the typed one.
    QTest::newRow("paper b6縦 in lower case") << QStringList{u"--paper"_s, u"b6縦"_s} << u"Paper"_s << u"B6縦 128×182"_s;
    QTest::newRow("answers あり") << QStringList{u"--answers"_s, u"あり"_s} << u"AnswerMode"_s << u"あり"_s;
    QTest::newRow("answers 下につける") << QStringList{u"--answers"_s, u"下につける"_s} << u"AnswerMode"_s << u"下につける"_s;
    QTest::newRow("numbers あり") << QStringList{u"--numbers"_s, u"あり"_s} << u"NumberingMode"_s << u"あり"_s;
    // An English word is stored as its Japanese counterpart, so the setting has one spelling per
    // choice whichever language was typed.
    QTest::newRow("answers inline") << QStringList{u"--answers"_s, u"inline"_s} << u"AnswerMode"_s << u"あり"_s;
    QTest::newRow("answers Below") << QStringList{u"--answers"_s, u"Below"_s} << u"AnswerMode"_s << u"下につける"_s;
    QTest::newRow("answers none") << QStringList{u"--answers"_s, u"none"_s} << u"AnswerMode"_s << u"なし"_s;
    QTest::newRow("numbers on") << QStringList{u"--numbers"_s, u"on"_s} << u"NumberingMode"_s << u"あり"_s;
    QTest::newRow("numbers off") << QStringList{u"--numbers"_s, u"off"_s} << u"NumberingMode"_s << u"なし"_s;
    QTest::newRow("paper a4-landscape") << QStringList{u"--paper"_s, u"a4-landscape"_s} << u"Paper"_s << u"A4横 297×210"_s;
    QTest::newRow("paper B6-Portrait") << QStringList{u"--paper"_s, u"B6-Portrait"_s} << u"Paper"_s << u"B6縦 128×182"_s;
    QTest::newRow("one-line form by default") << QStringList() << u"ColumnsForm"_s << u"off"_s;
    QTest::newRow("columns form") << QStringList{u"--columns-form"_s} << u"ColumnsForm"_s << u"on"_s;
    // The column form alone must not switch the squares on; they need their own option, as in the
    // next row.
    QTest::newRow("no squares by default") << QStringList{u"--columns-form"_s} << u"Squares"_s << u"off"_s;
    QTest::newRow("squares") << QStringList{u"--columns-form"_s, u"--squares"_s} << u"Squares"_s << u"on"_s;
    QTest::newRow("title") << QStringList{u"--title"_s, u"3組　けいさん"_s} << u"TitleText"_s << u"3組　けいさん"_s;
    QTest::newRow("instruction") << QStringList{u"--instruction"_s, u"がんばろう"_s} << u"InstructionText"_s << u"がんばろう"_s;
    QTest::newRow("name") << QStringList{u"--name"_s, u"なまえ"_s} << u"NameText"_s << u"なまえ"_s;
    QTest::newRow("one sheet by default") << QStringList() << u"ClassSet"_s << u"no"_s;
    QTest::newRow("sheets") << QStringList{u"--sheets"_s, u"30"_s} << u"Sheets"_s << u"30"_s;
    // Giving --sheets is what makes a class set, not the number: one sheet counts as a set too.
    // That is why ClassSet is checked apart from Sheets.
    QTest::newRow("sheets make a class set") << QStringList{u"--sheets"_s, u"1"_s} << u"ClassSet"_s << u"yes"_s;
    // The enum is compared as its number, because field() writes it that way.
    QTest::newRow("answer pages each") << QStringList{u"--answer-pages"_s, u"each"_s} << u"Answers"_s << QString::number(int(AnswerPages::Each));
    QTest::newRow("answer pages end") << QStringList{u"--answer-pages"_s, u"end"_s} << u"Answers"_s << QString::number(int(AnswerPages::End));
    // Even asking for no answer pages makes a class set, since the option was given.
    QTest::newRow("answer pages make a class set") << QStringList{u"--answer-pages"_s, u"none"_s} << u"ClassSet"_s << u"yes"_s;
    QTest::newRow("answer pages alone: a set of one sheet") << QStringList{u"--answer-pages"_s, u"each"_s} << u"Sheets"_s << u"1"_s;
    QTest::newRow("answer pages 1枚ずつ") << QStringList{u"--answer-pages"_s, u"1枚ずつ"_s} << u"Answers"_s << QString::number(int(AnswerPages::Each));
    QTest::newRow("answer pages 最後") << QStringList{u"--answer-pages"_s, u"最後"_s} << u"Answers"_s << QString::number(int(AnswerPages::End));
    QTest::newRow("answer pages なし") << QStringList{u"--answer-pages"_s, u"なし"_s} << u"Answers"_s << QString::number(int(AnswerPages::None));
    QTest::newRow("no seed") << QStringList() << u"Seed"_s << u"none"_s;
    // This is 2 to the power 64 minus 1, the largest unsigned 64-bit number. Reading the seed
    // through a signed type would lose the upper half of the range.
    QTest::newRow("seed") << QStringList{u"--seed"_s, u"18446744073709551615"_s} << u"Seed"_s << u"18446744073709551615"_s;
    QTest::newRow("pdf") << QStringList() << u"PdfPath"_s << u"a.pdf"_s;
    QTest::newRow("value after =") << QStringList{u"--across=4"_s} << u"Columns"_s << u"4"_s;
    QTest::newRow("repeats allowed by default") << QStringList() << u"NoRepeats"_s << u"off"_s;
    QTest::newRow("no repeats") << QStringList{u"--no-repeats"_s} << u"NoRepeats"_s << u"on"_s;
    // A single kind leaves the mix empty, and the kind is then held by KindIndex alone.
    QTest::newRow("one kind: no mix") << QStringList() << u"Mix"_s << u""_s;
    // The default sheet has 20 cells, so two kinds get 10 each.
    QTest::newRow("two kinds: even split") << QStringList{u"--kind"_s, u"7,13"_s} << u"Mix"_s << u"7:10,13:10"_s;
    QTest::newRow("mix even") << QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"even"_s} << u"Mix"_s << u"7:10,13:10"_s;
    // One across and seven down make 7 cells. Three kinds get 2 each, and the one left over goes
    // to the first kind: 3, 2 and 2.
    QTest::newRow("uneven split: first kinds one more") << QStringList{u"--kind"_s, u"7,13,10"_s, u"--across"_s, u"1"_s, u"--down"_s, u"7"_s} << u"Mix"_s << u"7:3,13:2,10:2"_s;
    // The pairs of --mix may come in any order, but the stored mix follows the order of --kind.
    // The counts 5 and 15 add up to the 20 cells of the default sheet.
    QTest::newRow("counts in any order, kinds in --kind's") << QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"13:15,7:5"_s} << u"Mix"_s << u"7:5,13:15"_s;
    // 15 by 100 is 1500 cells, but a sheet prints at most 200 problems, so the split is of 200 and
    // gives 100 each.
    QTest::newRow("a grid past 200 cells splits 200") << QStringList{u"--kind"_s, u"7,13"_s, u"--across"_s, u"15"_s, u"--down"_s, u"100"_s} << u"Mix"_s << u"7:100,13:100"_s;
    // The first kind as typed is the chosen one, not the one with the lowest row.
    QTest::newRow("first kind is the chosen one") << QStringList{u"--kind"_s, u"13,7"_s} << u"KindIndex"_s << u"13"_s;
    // A mix is titled with the label of its first kind followed by など, unless --title is given as
    // in the next row.
    QTest::newRow("mixed title") << QStringList{u"--kind"_s, u"7,13"_s} << u"TitleText"_s << u"二桁の足し算の筆算(繰り上がらない）など"_s;
    QTest::newRow("mixed title given") << QStringList{u"--kind"_s, u"7,13"_s, u"--title"_s, u"復習プリント"_s} << u"TitleText"_s << u"復習プリント"_s;
    QTest::newRow("blocks by default") << QStringList{u"--kind"_s, u"7,13"_s} << u"MixShuffled"_s << u"no"_s;
    QTest::newRow("shuffle") << QStringList{u"--kind"_s, u"7,13"_s, u"--shuffle"_s} << u"MixShuffled"_s << u"yes"_s;
    // The list is split at commas and each place is looked up by its label, giving the same mix as
    // 7,13.
    QTest::newRow("kinds by label") << QStringList{u"--kind"_s, u"二桁の足し算の筆算(繰り上がらない）,二桁の引き算の筆算(繰り下がる）"_s} << u"Mix"_s << u"7:10,13:10"_s;
    // The blank before 10×10 comes from the empty grid sign: a size is set by default, but no grid
    // is asked for.
    QTest::newRow("no grid by default") << QStringList() << u"Grid"_s << u" 10×10 0-9"_s;
    QTest::newRow("grid of sums") << QStringList{u"--grid-drill"_s, u"plus"_s} << u"Grid"_s << u"＋ 10×10 0-9"_s;
    // The sign itself works as well as the word, and a plain x in the size is stored as ×.
    QTest::newRow("grid by its sign, 5x10") << QStringList{u"--grid-drill"_s, u"－"_s, u"--grid-size"_s, u"5x10"_s} << u"Grid"_s << u"－ 5×10 0-9"_s;
    QTest::newRow("九九 from 1") << QStringList{u"--grid-drill"_s, u"times"_s, u"--grid-size"_s, u"5×5"_s, u"--grid-from-one"_s} << u"Grid"_s << u"× 5×5 1-9"_s;
    // The base still names kind 7, yet the grid's own title takes the place of that kind's label.
    QTest::newRow("grid's title") << QStringList{u"--grid-drill"_s, u"times"_s} << u"TitleText"_s << u"百ます計算（かけ算）"_s;
    QTest::newRow("grid's title given") << QStringList{u"--grid-drill"_s, u"times"_s, u"--title"_s, u"九九"_s} << u"TitleText"_s << u"九九"_s;
    QTest::newRow("no header by default") << QStringList() << u"Header"_s << u"none"_s;
    // The fields come out in a fixed order, date, class, score, time, whatever order they were
    // typed in.
    QTest::newRow("header fields") << QStringList{u"--header"_s, u"time,date,score,class"_s} << u"Header"_s << u"date,class,score,time"_s;
    // Row numbers and labels may stand in one list. The mix keeps the order typed here, 13 before
    // 7.
    QTest::newRow("a row and a label") << QStringList{u"--kind"_s, u"13,二桁の足し算の筆算(繰り上がらない）"_s} << u"Mix"_s << u"13:10,7:10"_s;
    // clang-format on
}

void tst_CommandLineOptions::optionReachesSetting()
{
    QFETCH(QStringList, options);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    const CommandLineRequest request = parsed(options);
    // The message is compared first, so that when a row is refused by mistake the test output
    // shows the reason and not just a wrong action.
    QCOMPARE(request.Message, QString());
    QCOMPARE(request.What, CommandLineRequest::WritePdf);
    // The leading :: is needed because QFETCH has declared a local variable named field, which
    // hides the function.
    QCOMPARE(::field(request, field), expected);
}

void tst_CommandLineOptions::badInputRefused_data()
{
    // The test puts the program's name in front, so a row must not include it.
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    // Only a part is compared, so a row can name the option and its limits without repeating the
    // full sentence.
    QTest::addColumn<QString>("message");       // a part of what is said

    // The base without the program's name. Rows built on it are otherwise complete, so the added
    // options are the one reason for a refusal. Rows that need another year, or lack a kind or a
    // PDF, spell out the whole line.
    const QStringList ok = base.mid(1);
    // clang-format off
    QTest::newRow("across 0") << ok + QStringList{u"--across"_s, u"0"_s} << u"--across には 1 から 15 までの整数"_s;
    QTest::newRow("across 16") << ok + QStringList{u"--across"_s, u"16"_s} << u"--across には 1 から 15 までの整数"_s;
    QTest::newRow("across in words") << ok + QStringList{u"--across"_s, u"two"_s} << u"「two」は使えません"_s;
    // A fraction is refused, not rounded to 2 or 3.
    QTest::newRow("across a fraction") << ok + QStringList{u"--across"_s, u"2.5"_s} << u"--across には 1 から 15"_s;
    QTest::newRow("down 101") << ok + QStringList{u"--down"_s, u"101"_s} << u"--down には 1 から 100 までの整数"_s;
    QTest::newRow("left 121") << ok + QStringList{u"--left"_s, u"121"_s} << u"--left には 1 から 120 までの整数"_s;
    QTest::newRow("top 0") << ok + QStringList{u"--top"_s, u"0"_s} << u"--top には 1 から 50 までの整数"_s;
    QTest::newRow("gap 21") << ok + QStringList{u"--gap"_s, u"21"_s} << u"--gap には 1 から 20 までの整数"_s;
    // -1 must be read as the value of --line-gap and not as an option of its own, so that the
    // message can name the allowed range.
    QTest::newRow("line gap -1") << ok + QStringList{u"--line-gap"_s, u"-1"_s} << u"--line-gap には 0 から 15 までの整数"_s;
    QTest::newRow("line gap 16") << ok + QStringList{u"--line-gap"_s, u"16"_s} << u"--line-gap には 0 から 15 までの整数"_s;
    QTest::newRow("paper B4") << ok + QStringList{u"--paper"_s, u"B4"_s} << u"--paper には B5縦、B5横、B6縦、B6横、A4縦、A4横 のどれか"_s;
    // The message lists the words of both languages, so a new choice changes these texts too.
    QTest::newRow("answers yes") << ok + QStringList{u"--answers"_s, u"yes"_s} << u"--answers には なし、あり、下につける のどれか（または none、inline、below）"_s;
    QTest::newRow("numbers 3") << ok + QStringList{u"--numbers"_s, u"3"_s} << u"--numbers には なし、あり のどれか（または off、on）"_s;
    QTest::newRow("paper in words of the wrong kind") << ok + QStringList{u"--paper"_s, u"b5-upright"_s} << u"（または b5-portrait、b5-landscape、b6-portrait、b6-landscape、a4-portrait、a4-landscape）"_s;
    QTest::newRow("sheets 0") << ok + QStringList{u"--sheets"_s, u"0"_s} << u"--sheets には 1 から 100 までの整数"_s;
    QTest::newRow("sheets 101") << ok + QStringList{u"--sheets"_s, u"101"_s} << u"--sheets には 1 から 100 までの整数"_s;
    QTest::newRow("answer pages both") << ok + QStringList{u"--answer-pages"_s, u"both"_s} << u"--answer-pages には なし、1枚ずつ、最後 のどれか（または none、each、end）"_s;
    QTest::newRow("seed negative") << ok + QStringList{u"--seed"_s, u"-1"_s} << u"--seed には 0 から 18446744073709551615 までの整数"_s;
    QTest::newRow("year 4") << QStringList{u"--year"_s, u"4"_s, u"--kind"_s, u"0"_s, u"--pdf"_s, u"a.pdf"_s} << u"--year には 1 から 3 までの整数"_s;
    // The range of --kind depends on the year: rows 0 to 5 in year 1, 0 to 29 in year 2 and 0 to
    // 31 in year 3. Adding a kind to a year moves the limit in these rows.
    QTest::newRow("kind 6 of year 1") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"6"_s, u"--pdf"_s, u"a.pdf"_s} << u"--kind には 0 から 5 までの整数"_s;
    QTest::newRow("kind 32 of year 3") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"32"_s, u"--pdf"_s, u"a.pdf"_s} << u"--kind には 0 から 31 までの整数"_s;
    QTest::newRow("no kind") << QStringList{u"--year"_s, u"1"_s, u"--pdf"_s, u"a.pdf"_s} << u"問題を選んでください。"_s;
    // A row number means nothing without its year, so this counts as no kind chosen. A label can
    // do without the year, as kindByLabel shows.
    QTest::newRow("a row without its year") << QStringList{u"--kind"_s, u"3"_s, u"--pdf"_s, u"a.pdf"_s} << u"問題を選んでください。"_s;
    // A part that fits several labels is refused, not settled by taking the first. The message
    // gives the number of matches and starts listing them with year and row, so the count of 36
    // changes with the catalogue.
    QTest::newRow("a part of many labels") << QStringList{u"--kind"_s, u"筆算"_s, u"--pdf"_s, u"a.pdf"_s} << u"--kind「筆算」に合う問題の種類が 36 あります: 2年 7「二桁の足し算の筆算(繰り上がらない）」"_s;
    QTest::newRow("no such label") << QStringList{u"--kind"_s, u"わり算の筆算"_s, u"--pdf"_s, u"a.pdf"_s} << u"--kind「わり算の筆算」に合う問題の種類がありません"_s;
    // Once a year is given, only that year's labels are searched. This label belongs to year 3.
    QTest::newRow("a label of another year") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"暗算　23＋45"_s, u"--pdf"_s, u"a.pdf"_s} << u"に合う問題の種類がありません"_s;
    // A lone blank must count as no match; taken as a part of a label it could fit those that
    // contain a blank.
    QTest::newRow("kind empty") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u" "_s, u"--pdf"_s, u"a.pdf"_s} << u"に合う問題の種類がありません"_s;
    QTest::newRow("no pdf") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s} << u"--pdf FILE"_s;
    QTest::newRow("empty pdf") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s, u"--pdf"_s, u""_s} << u"--pdf には"_s;
    // The option stands last with nothing after it, which has its own message, unlike the empty
    // value in the row before.
    QTest::newRow("value missing") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s, u"--pdf"_s} << u"--pdf のあとに FILE を指定してください。"_s;
    QTest::newRow("a flag with a value") << ok + QStringList{u"--shuffle=1"_s} << u"--shuffle には値をつけません（「1」は使えません）。"_s;
    QTest::newRow("unknown one-dash option") << ok + QStringList{u"-x"_s} << u"「x」というオプションはありません"_s;
    // The message is the same as for an option that does not exist, as in the next row.
    QTest::newRow("a web-only option") << ok + QStringList{u"--font"_s, u"IPAGothic"_s} << u"「font」というオプションはありません"_s;
    QTest::newRow("unknown option") << ok + QStringList{u"--colour"_s, u"red"_s} << u"「colour」というオプションはありません"_s;
    QTest::newRow("stray argument") << ok + QStringList{u"extra"_s} << u"余分な引数があります: extra"_s;
    // 5 and 5 make 10, while the default sheet has 20 cells. The message gives both numbers.
    QTest::newRow("mix counts not adding up") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"7:5,13:5"_s} << u"問題の数の合計を 20 にしてください（1 枚に刷られる問題の数です。いまは 10）"_s;
    // The grid has 1500 cells, but the total asked for is 200, the same limit that the even split
    // uses.
    QTest::newRow("mix on a grid of more cells than a sheet prints") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--across"_s, u"15"_s, u"--down"_s, u"100"_s, u"--mix"_s, u"7:5,13:5"_s} << u"問題の数の合計を 200 にしてください（1 枚に刷られる問題の数です。いまは 10）"_s;
    QTest::newRow("mix empty") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u""_s} << u"--mix には even か、--kind の行ごとに 行:数 を並べたもの（例: 7:10,13:10）を指定してください（「」は使えません）。"_s;
    // The text -1 is treated as a row number out of range, not looked up as a part of a label.
    QTest::newRow("kind -1, no part of a label") << ok + QStringList{u"--kind"_s, u"-1"_s} << u"--kind には 0 から 29 までの整数を指定してください（「-1」は使えません）。"_s;
    QTest::newRow("kind -1 in a list") << ok + QStringList{u"--kind"_s, u"7,-1"_s} << u"--kind には 0 から 29 までの整数を指定してください（「-1」は使えません）。"_s;
    QTest::newRow("paper with an ordinary blank") << ok + QStringList{u"--paper"_s, u"B5 縦"_s} << u"（「B5 縦」は使えません）"_s;
    QTest::newRow("mix naming another kind") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"7:10,12:10"_s} << u"--mix には even か"_s;
    // The count adds up to 20, so the refusal comes from kind 13 having no pair, not from the
    // total.
    QTest::newRow("mix missing a kind") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"7:20"_s} << u"--mix には even か"_s;
    // Again the total is right at 20; naming 7 twice leaves 13 without a count.
    QTest::newRow("mix naming a kind twice") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"7:10,7:10"_s} << u"--mix には even か"_s;
    QTest::newRow("mix in other words") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"7-10,13-10"_s} << u"「7-10,13-10」は使えません"_s;
    // 0 and 20 give the right total, but each kind in a mix needs at least one problem.
    QTest::newRow("mix with a kind of no cells") << ok + QStringList{u"--kind"_s, u"7,13"_s, u"--mix"_s, u"7:0,13:20"_s} << u"1 問以上"_s;
    // The base has the single kind 7, so there is nothing to split.
    QTest::newRow("mix of one kind") << ok + QStringList{u"--mix"_s, u"even"_s} << u"--mix は --kind で 2 つ以上の種類"_s;
    QTest::newRow("shuffle of one kind") << ok + QStringList{u"--shuffle"_s} << u"--shuffle は --kind で 2 つ以上の種類"_s;
    QTest::newRow("a kind twice") << ok + QStringList{u"--kind"_s, u"7,7"_s} << u"同じ問題の種類（7）が 2 回"_s;
    QTest::newRow("a kind list with a row too far") << ok + QStringList{u"--kind"_s, u"7,30"_s} << u"--kind には 0 から 29 までの整数を指定してください（「30」は使えません）"_s;
    // The comma leaves an empty second place, which is refused rather than dropped.
    QTest::newRow("an empty place in a kind list") << ok + QStringList{u"--kind"_s, u"7,"_s} << u"--kind には 0 から 29"_s;
    // No year is given, so each label brings its own. The message names the label that does not
    // agree with the year of the first.
    QTest::newRow("kinds of two years") << QStringList{u"--kind"_s, u"足して１０,二桁の引き算の筆算(繰り下がる）"_s, u"--pdf"_s, u"a.pdf"_s} << u"混ぜる問題の種類は、同じ学年から選んでください（「二桁の引き算の筆算(繰り下がる）」は 2年の問題です）"_s;
    // One across and two down make 2 cells, too few to give each of three kinds a problem.
    QTest::newRow("more kinds than cells") << ok + QStringList{u"--kind"_s, u"7,13,10"_s, u"--across"_s, u"1"_s, u"--down"_s, u"2"_s} << u"問題の種類の数が、プリントの問題の数（2）より多く"_s;
    QTest::newRow("list with a sheet") << QStringList{u"--list-kinds"_s, u"--year"_s, u"1"_s} << u"--list-kinds は他のオプション"_s;
    // clang-format on
}

void tst_CommandLineOptions::badInputRefused()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);

    // The program's name is put back in front, since ParseCommandLine expects the full argument
    // list.
    const CommandLineRequest request = ParseCommandLine(QStringList{u"nukaporu"_s} + arguments);
    QCOMPARE(request.What, CommandLineRequest::Refuse);
    // The whole message is printed on failure, so that a changed wording can be read straight from
    // the test output.
    QVERIFY2(request.Message.contains(message), qPrintable(request.Message));
}

void tst_CommandLineOptions::otherActions_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The action is carried as an int, and otherActions casts the result the same way before
    // comparing.
    QTest::addColumn<int>("action");

    // clang-format off
    QTest::newRow("nothing: the window") << QStringList() << int(CommandLineRequest::StartWindow);
    QTest::newRow("--help") << QStringList{u"--help"_s} << int(CommandLineRequest::ShowHelp);
    QTest::newRow("-h") << QStringList{u"-h"_s} << int(CommandLineRequest::ShowHelp);
    QTest::newRow("--version") << QStringList{u"--version"_s} << int(CommandLineRequest::ShowVersion);
    QTest::newRow("-v") << QStringList{u"-v"_s} << int(CommandLineRequest::ShowVersion);
    QTest::newRow("--list-kinds") << QStringList{u"--list-kinds"_s} << int(CommandLineRequest::ListKinds);
    // The test does not create this file, so the parser has to hand the path on without needing
    // the file to be there. Beside the options of a full command line, a stray argument is refused
    // instead; see badInputRefused.
    QTest::newRow("a sheet file alone: the window opens it") << QStringList{u"月曜.nukaporu"_s} << int(CommandLineRequest::OpenSheet);
    // clang-format on
}

void tst_CommandLineOptions::otherActions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    const CommandLineRequest request = ParseCommandLine(QStringList{u"nukaporu"_s} + arguments);
    QCOMPARE(int(request.What), action);
    // Reading the first argument is sound here: the row without arguments expects StartWindow and
    // has already failed above if it got anything else.
    if (request.What == CommandLineRequest::OpenSheet)
        QCOMPARE(request.SheetPath, arguments.first());
}

void tst_CommandLineOptions::sheetFileUnderOptions_data()
{
    QTest::addColumn<QStringList>("options"); // with --sheet FILE --pdf a.pdf after them
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    SheetFile sheet;
    // Fills in the start values first; the lines below then replace them one by one. A setting
    // added later keeps its start value here unless a line is added for it.
    LoadDefaultSettings(sheet.Settings, 0);
    sheet.Settings.Grade = 3;
    sheet.Settings.KindIndex = 20;
    sheet.Settings.Columns = 4;
    sheet.Settings.ColumnsForm = true;
    sheet.Settings.AnswerMode = u"あり"_s;
    // Every other setting away from its start value too, so that none is taken from the
    // start values instead of the file.
    sheet.Settings.Rows = 12;
    sheet.Settings.LeftMargin = 30;
    sheet.Settings.TopMargin = 25;
    sheet.Settings.ColumnGap = 5;
    // Zero is a valid line gap and must come back from the file as zero, not be taken as a missing
    // value.
    sheet.Settings.LineGap = 0;
    sheet.Settings.Squares = true;
    sheet.Settings.NoRepeats = true;
    sheet.Settings.NumberingMode = u"あり"_s;
    // The counts add up to the sheet's cells: 4 across by 12 down is 48, which is 30 and 18. A
    // change to Columns or Rows above needs new counts here.
    sheet.Settings.Mix = {{20, 30}, {22, 18}};
    sheet.Settings.MixShuffled = true;
    sheet.Settings.PaperName = u"A4横"_s;
    // The measures are set by hand to agree with the paper's name above, as A4横 is 297 by 210.
    sheet.Settings.PaperWidth = 297;
    sheet.Settings.PaperHeight = 210;
    sheet.Settings.ProblemFontName = u"IPAGothic"_s;
    // 12.5 has an exact binary form, so it is written as 12.5 when the test turns it into text.
    sheet.Settings.ProblemFontSize = 12.5f;
    sheet.Texts.TitleText = u"月曜のプリント"_s;
    sheet.Texts.InstructionText = u"ていねいに"_s;
    sheet.Texts.NameText = u"しめい"_s;
    sheet.Seed = 987654321;
    // One file serves every row, written while the rows are being built.
    const QString file = writeSheet(u"月曜.nukaporu"_s, SheetFileBytes(sheet));
    const QStringList sheetAnd{u"--sheet"_s, file};

    // clang-format off
    QTest::newRow("year from the file") << sheetAnd << u"Grade"_s << u"3"_s;
    QTest::newRow("kind from the file") << sheetAnd << u"KindIndex"_s << u"20"_s;
    QTest::newRow("across from the file") << sheetAnd << u"Columns"_s << u"4"_s;
    QTest::newRow("column form from the file") << sheetAnd << u"ColumnsForm"_s << u"on"_s;
    QTest::newRow("answers from the file") << sheetAnd << u"AnswerMode"_s << u"あり"_s;
    QTest::newRow("title from the file") << sheetAnd << u"TitleText"_s << u"月曜のプリント"_s;
    QTest::newRow("down from the file") << sheetAnd << u"Rows"_s << u"12"_s;
    QTest::newRow("left from the file") << sheetAnd << u"LeftMargin"_s << u"30"_s;
    QTest::newRow("top from the file") << sheetAnd << u"TopMargin"_s << u"25"_s;
    QTest::newRow("gap from the file") << sheetAnd << u"ColumnGap"_s << u"5"_s;
    QTest::newRow("line gap from the file") << sheetAnd << u"LineGap"_s << u"0"_s;
    QTest::newRow("squares from the file") << sheetAnd << u"Squares"_s << u"on"_s;
    QTest::newRow("no repeats from the file") << sheetAnd << u"NoRepeats"_s << u"on"_s;
    // An option given beside the file changes its own setting and leaves the others as the file
    // has them. Here the sheet shrinks to 3 by 12, which is 36 cells against the 48 of the file's
    // mix, and the request is still expected to pass.
    QTest::newRow("no repeats from the file, another option given") << sheetAnd + QStringList{u"--across"_s, u"3"_s} << u"NoRepeats"_s << u"on"_s;
    QTest::newRow("numbers from the file") << sheetAnd << u"NumberingMode"_s << u"あり"_s;
    QTest::newRow("mix from the file") << sheetAnd << u"Mix"_s << u"20:30,22:18"_s;
    QTest::newRow("shuffle from the file") << sheetAnd << u"MixShuffled"_s << u"yes"_s;
    QTest::newRow("paper from the file") << sheetAnd << u"Paper"_s << u"A4横 297×210"_s;
    QTest::newRow("problem font from the file") << sheetAnd << u"ProblemFont"_s << u"IPAGothic 12.5"_s;
    QTest::newRow("instruction from the file") << sheetAnd << u"InstructionText"_s << u"ていねいに"_s;
    QTest::newRow("name from the file") << sheetAnd << u"NameText"_s << u"しめい"_s;
    // A new single kind replaces the file's mix of 20 and 22 altogether; otherwise the sheet would
    // go on printing the old kinds.
    QTest::newRow("--kind ends the file's mix") << sheetAnd + QStringList{u"--kind"_s, u"3"_s} << u"Mix"_s << u""_s;
    QTest::newRow("seed from the file") << sheetAnd << u"Seed"_s << u"987654321"_s;
    QTest::newRow("a class set keeps the seed") << sheetAnd + QStringList{u"--sheets"_s, u"30"_s} << u"Seed"_s << u"987654321"_s;
    QTest::newRow("--across after it") << sheetAnd + QStringList{u"--across"_s, u"7"_s} << u"Columns"_s << u"7"_s;
    // An option wins over the file even when it stands before --sheet, so the file has to be
    // applied beneath the options and not in the order typed.
    QTest::newRow("--across before it") << QStringList{u"--across"_s, u"7"_s} + sheetAnd << u"Columns"_s << u"7"_s;
    QTest::newRow("--seed after it") << sheetAnd + QStringList{u"--seed"_s, u"5"_s} << u"Seed"_s << u"5"_s;
    QTest::newRow("--title after it") << sheetAnd + QStringList{u"--title"_s, u"火曜"_s} << u"TitleText"_s << u"火曜"_s;
    // The file has its own title, but that one belonged to the old kind, so the new kind's label
    // replaces it. The label is read from the catalogue for year 3, the file's year.
    QTest::newRow("--kind retitles") << sheetAnd + QStringList{u"--kind"_s, u"3"_s} << u"TitleText"_s << KindLabels(3)[3];
    // The row number needs a year, and the file supplies it.
    QTest::newRow("--kind within the file's year") << sheetAnd + QStringList{u"--kind"_s, u"3"_s} << u"KindIndex"_s << u"3"_s;
    QTest::newRow("--year and --kind") << sheetAnd + QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"2"_s} << u"Grade"_s << u"1"_s;
    // clang-format on
}

void tst_CommandLineOptions::sheetFileUnderOptions()
{
    QFETCH(QStringList, options);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    // --pdf is added here because a sheet file alone does not say where to write.
    const CommandLineRequest request = ParseCommandLine(QStringList{u"nukaporu"_s} + options
                                                        + QStringList{u"--pdf"_s, u"a.pdf"_s});
    QCOMPARE(request.Message, QString());
    QCOMPARE(request.What, CommandLineRequest::WritePdf);
    QCOMPARE(::field(request, field), expected);
}

void tst_CommandLineOptions::sheetFileRefused_data()
{
    // The test body tells the two cases apart by this: with empty bytes it passes a path to which
    // nothing was written.
    QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("message");

    // The start values have no kind chosen, so a file made from them is readable but cannot be
    // printed until --kind is given.
    SheetFile noKind;
    LoadDefaultSettings(noKind.Settings, 0);
    const QByteArray good = SheetFileBytes(noKind);
    QByteArray newer = good;
    // The replacement relies on how SheetFileBytes spells this field, blank and number included.
    // If the spelling changes, nothing is replaced and the row for the newer version fails with
    // another message.
    newer.replace("\"version\": 1", "\"version\": 999");
    // clang-format off
    QTest::newRow("no such file") << QByteArray() << QStringList() << u"ファイルがありません。"_s;
    QTest::newRow("newer version") << newer << QStringList() << u"新しいバージョンのヌカポルで作られたファイルです"_s;
    // The first 20 bytes alone, a file cut off in the middle.
    QTest::newRow("broken") << good.left(20) << QStringList() << u"ファイルがこわれています"_s;
    QTest::newRow("no kind in it") << good << QStringList() << u"問題を選んでください。--kind で"_s;
    QTest::newRow("--year clears its kind") << good << QStringList{u"--year"_s, u"1"_s} << u"問題を選んでください。--kind で"_s;
    // Rows 0 to 31 are those of year 3, which the start values in the file supply.
    QTest::newRow("--kind past its year") << good << QStringList{u"--kind"_s, u"32"_s} << u"--kind には 0 から 31 まで"_s;
    // A valid kind is given too, so that the length of the title is the reason for the refusal.
    QTest::newRow("--title too long") << good << QStringList{u"--kind"_s, u"0"_s, u"--title"_s, QString(40000, u'x')} << u"--title が長すぎます（40000 文字"_s;
    // clang-format on
}

void tst_CommandLineOptions::sheetFileRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, options);
    QFETCH(QString, message);

    // The file is named after the row, so each row has its own file and the message can be checked
    // for that name.
    const QString name = QString::fromLatin1(QTest::currentDataTag()) + u".nukaporu"_s;
    const QString path = bytes.isEmpty() ? m_folder.filePath(name) : writeSheet(name, bytes);
    const CommandLineRequest request = ParseCommandLine(
            QStringList{u"nukaporu"_s, u"--sheet"_s, path, u"--pdf"_s, u"a.pdf"_s} + options);
    QCOMPARE(request.What, CommandLineRequest::Refuse);
    QVERIFY2(request.Message.contains(message), qPrintable(request.Message));
    // When the refusal says that the file could not be opened, it must also name the file. Other
    // refusals, such as a missing kind, are not about the file and skip this check.
    if (request.Message.contains(u"開けませんでした"_s))
        QVERIFY2(request.Message.contains(name), qPrintable(request.Message));
}

void tst_CommandLineOptions::kindByLabel_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("row");

    // clang-format off
    QTest::newRow("whole label, no year") << QStringList{u"--kind"_s, u"二桁の足し算の筆算(繰り上がる）"_s} << 2 << 10;
    QTest::newRow("whole label and its year") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"二桁の足し算の筆算(繰り上がる）"_s} << 2 << 10;
    // The closing bracket in the label is full-width; the half-width one typed here must find the
    // same kind.
    QTest::newRow("half-width brackets") << QStringList{u"--kind"_s, u"二桁の足し算の筆算(繰り上がる)"_s} << 2 << 10;
    QTest::newRow("part that only one label holds") << QStringList{u"--kind"_s, u"73÷6"_s} << 3 << 22;
    // The label has a full-width plus sign and a full-width blank, and the typed text has neither.
    // Widths are evened out before the comparison.
    QTest::newRow("half-width signs and blank") << QStringList{u"--kind"_s, u"暗算 23+45"_s} << 3 << 5;
    // A label matched whole wins, even though a longer label contains it too. Without that rule
    // this kind could not be chosen by its label at all.
    QTest::newRow("label held by a longer one") << QStringList{u"--kind"_s, u"何千－何千"_s} << 2 << 24;
    // Year 2 has a label with these words as well, so the year is what leaves a single match.
    QTest::newRow("part narrowed by the year") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"繰り下がる"_s} << 1 << 5;
    QTest::newRow("a row still counts from 0") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"0"_s} << 3 << 0;
    // clang-format on
}

// --kind by its label or a part of it: the year and the row of that kind, its label the title.
void tst_CommandLineOptions::kindByLabel()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, grade);
    QFETCH(int, row);

    const CommandLineRequest request = ParseCommandLine(QStringList{u"nukaporu"_s} + arguments
                                                        + QStringList{u"--pdf"_s, u"a.pdf"_s});
    // Checked with the message at hand, so a label that finds nothing or too much shows its
    // reason.
    QVERIFY2(request.What == CommandLineRequest::WritePdf, qPrintable(request.Message));
    QCOMPARE(request.Settings.Grade, grade);
    QCOMPARE(request.Settings.KindIndex, row);
    // value() gives an empty text for a row past the end, so a wrong row in the table fails the
    // comparison instead of stopping the program.
    QCOMPARE(request.Texts.TitleText, KindLabels(grade).value(row));
}

void tst_CommandLineOptions::eitherWord_data()
{
    QTest::addColumn<QString>("option");
    // The number of choices is written out by hand, so a choice added to or lost from the option's
    // words is noticed.
    QTest::addColumn<int>("choices");

    // clang-format off
    QTest::newRow("answers") << u"answers"_s << 3;
    QTest::newRow("numbers") << u"numbers"_s << 2;
    QTest::newRow("answer-pages") << u"answer-pages"_s << 3;
    QTest::newRow("paper") << u"paper"_s << 6;
    // clang-format on
}

// Every choice taken in Japanese or in English (in capitals too) makes the same request,
// and no two choices make the same one.
void tst_CommandLineOptions::eitherWord()
{
    QFETCH(QString, option);
    QFETCH(int, choices);

    const QList<ChoiceWords> words = ChoiceOptionWords(option);
    // This also keeps the loop below from passing with nothing to check when an option name finds
    // no words.
    QCOMPARE(words.size(), choices);
    // Holds the outcome of each choice so far, to find two choices that set the same thing.
    QSet<QString> seen;
    for (const ChoiceWords &w : words) {
        QVERIFY(!w.Japanese.isEmpty() && !w.English.isEmpty());
        QString first;
        // The Japanese word comes first and sets the outcome that the other two spellings must
        // repeat.
        for (const QString &given : {w.Japanese, w.English, w.English.toUpper()}) {
            const CommandLineRequest r = parsed({u"--"_s + option, given});
            QVERIFY2(r.What == CommandLineRequest::WritePdf, qPrintable(r.Message));
            QString made;
            // The four settings are joined into one text, of which each tested option changes its
            // own part. An option added to the table needs its setting here, or all its choices
            // would look alike and fail the check after this loop.
            for (const QString &name :
                 {u"AnswerMode"_s, u"NumberingMode"_s, u"Paper"_s, u"Answers"_s})
                made += field(r, name) + u'|';
            if (first.isEmpty())
                first = made;
            QVERIFY2(made == first, qPrintable(given));
        }
        // For example, none and below must not both end up as なし.
        QVERIFY2(!seen.contains(first), qPrintable(w.Japanese));
        seen.insert(first);
    }
}

void tst_CommandLineOptions::columnsFormWarning_data()
{
    QTest::addColumn<QStringList>("arguments");
    // The expected count of warnings follows from this column: one when there is a text, zero when
    // it is empty.
    QTest::addColumn<QString>("said"); // a part of the one warning; empty for none

    // clang-format off
    QTest::newRow("mental sums in columns") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"5"_s, u"--columns-form"_s} << u"「暗算　23＋45」には筆算の形がないので、1 行の形で書きます。"_s;
    // Row 0 is a valid kind, so this also shows that the warning does not mistake it for no kind
    // chosen.
    QTest::newRow("year 1 in columns") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s, u"--columns-form"_s} << u"「一桁＋一桁＝一桁」には筆算の形がない"_s;
    QTest::newRow("column sums in columns") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"10"_s, u"--columns-form"_s} << QString();
    QTest::newRow("mental sums on one line") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"5"_s} << QString();
    QTest::newRow("squares on columns") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"10"_s, u"--columns-form"_s, u"--squares"_s} << QString();
    // The kind has a column form, but --columns-form is missing, so the squares have nothing to
    // stand on.
    QTest::newRow("squares without columns") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"10"_s, u"--squares"_s} << u"マス目は筆算の形（--columns-form）のときだけ"_s;
    // Kind 5 has no column form but kind 22 does, and one such kind is enough for the option to
    // show on the sheet, so nothing is said.
    QTest::newRow("a mix with a column kind in columns") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"5,22"_s, u"--columns-form"_s} << QString();
    // clang-format on
}

// Choices that cannot show on the sheet: still written, with a word about it.
void tst_CommandLineOptions::columnsFormWarning()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, said);

    const CommandLineRequest r = ParseCommandLine(QStringList{u"nukaporu"_s} + arguments
                                                  + QStringList{u"--pdf"_s, u"a.pdf"_s});
    // A warning must not turn into a refusal; the PDF is still asked for.
    QCOMPARE(r.What, CommandLineRequest::WritePdf);
    // The count is compared as well as the text, so an unrelated second warning fails the row.
    QCOMPARE(r.Warnings.size(), said.isEmpty() ? 0 : 1);
    if (!said.isEmpty())
        QVERIFY2(r.Warnings.first().contains(said), qPrintable(r.Warnings.first()));
}

// --help lists every command-line row with its own text, and no other.
void tst_CommandLineOptions::helpIsTheTable()
{
    const QString help = CommandLineHelp();
    const QStringList lines = help.split(u'\n');
    for (const SheetOption &row : SheetOptions()) {
        const QString name = u"--"_s + row.Name;
        // Finds the line that introduces this option. Lines of options start with two blanks and a
        // dash. The name is compared as a whole word, so --sheet does not match --sheets, and a
        // comma after it is allowed for lines that give several names.
        const auto at = std::find_if(lines.begin(), lines.end(), [&](const QString &line) {
            if (!line.startsWith(u"  -"_s))
                return false;
            const QStringList words = line.simplified().split(u' ');
            return words.contains(name) || words.contains(name + u',');
        });
        // Works in both directions: an option taken by the command line must have a line, and one
        // meant for another front end must not.
        QCOMPARE(at != lines.end(), row.TakenBy(FrontEnd::CommandLine));
        // The rows not in the help have no line to look at, and at must not be read past the end.
        if (at == lines.end())
            continue;
        // The help text must close the line, which also means that it is not wrapped onto the next
        // one.
        QVERIFY2(at->endsWith(row.Help), qPrintable(*at));
        // A flag takes no value, so only the other options show a value name in angle brackets.
        if (!row.IsFlag())
            QVERIFY2(at->contains(u"<%1>"_s.arg(row.ValueName)), qPrintable(*at));
        // A number's range is the one it is checked by.
        if (row.Range)
            QVERIFY2(at->contains(u"%1〜%2"_s.arg(row.Range->Minimum).arg(row.Range->Maximum)),
                     qPrintable(*at));
    }
    QVERIFY(!help.contains(u"Usage"_s));
    QVERIFY(!help.contains(u"Options"_s));
}

// The manual page names every option of the command line and no other, each number with
// the range it is checked by.
void tst_CommandLineOptions::manualIsTheTable()
{
    // The path of the manual page is a string literal supplied by the build.
    QFile file(QStringLiteral(NUKAPORU_MANPAGE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Manual pages write a hyphen as \-, so these are turned back first; the pattern below would
    // otherwise miss the option names.
    const QStringList lines
            = QString::fromUtf8(file.readAll()).replace(u"\\-"_s, u"-"_s).split(u'\n');
    const qsizetype from = lines.indexOf(u".SH OPTIONS"_s);
    // indexOf gives -1 without the heading, and the loop would then read the page from its top.
    QVERIFY(from >= 0);
    // Each entry: the line after .TP or .TQ names the option, the lines up to the next one
    // describe it.
    QMap<QString, QString> entries;
    // Captures the name without its dashes, in lower-case letters and hyphens, so it stops at a
    // blank or an equals sign. On a line with a short and a long form it takes the long one.
    static const QRegularExpression name(u"--([a-z-]+)"_s);
    QString current;
    // Reads up to the next section heading or the end of the page.
    for (qsizetype i = from + 1; i < lines.size() && !lines[i].startsWith(u".SH"_s); ++i) {
        if ((lines[i] == u".TP"_s || lines[i] == u".TQ"_s) && i + 1 < lines.size()) {
            // The index moves on to the name line, so that line is not added to a description. The
            // test above has made sure that it exists.
            const QRegularExpressionMatch match = name.match(lines[++i]);
            QVERIFY2(match.hasMatch(), qPrintable(lines[i]));
            current = match.captured(1);
            // An entry starts empty and is inserted at once, so an option without a description
            // still counts as listed. When .TQ follows directly, the text after it goes to the
            // later name.
            entries.insert(current, QString());
            continue;
        }
        // Text between the heading and the first entry belongs to no option and is passed over.
        if (!current.isEmpty())
            entries[current] += lines[i] + u' ';
    }
    QStringList expected;
    for (const SheetOption &row : SheetOptions()) {
        if (!row.TakenBy(FrontEnd::CommandLine))
            continue;
        expected.append(row.Name);
        if (row.Range) {
            // The page has to word a range this way, such as 1 to 15.
            const QString range = u"%1 to %2"_s.arg(row.Range->Minimum).arg(row.Range->Maximum);
            QVERIFY2(entries.value(row.Name).contains(range),
                     qPrintable(row.Name + u": "_s + entries.value(row.Name)));
        }
    }
    QStringList listed = entries.keys();
    listed.sort();
    expected.sort();
    // Comparing the full sorted lists catches both an option missing from the page and one that
    // the command line does not take.
    QCOMPARE(listed, expected);
}

// Runs the tests without an application object; they read text and files and open no window.
QTEST_APPLESS_MAIN(tst_CommandLineOptions)
#include "tst_commandlineoptions.moc"
