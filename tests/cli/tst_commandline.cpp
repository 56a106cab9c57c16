// nukaporu run from a shell: the PDF the options describe, reproducible from a seed; bad
// input refused with exit code 2 and nothing written; no display needed.
#include "app/pdftools.h"
#include "app/pdfwords.h"
#include "app/sheetlines.h"
#include "cli/commandlineoptions.h"
#include "core/answercode.h"
#include "core/classset.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"
#include "core/sheetfill.h"
#include "sheet/sheetnumber.h"
#include "sheet/sheetpages.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Starts the built program as a process of its own, then checks its exit code, its output and the
// PDF it leaves. What a PDF should hold is worked out by calling the same library code in this
// process with the same settings and seed, and the file is read back with external tools for the
// comparison. The tests launch the program through one helper, which gathers a run into this
// struct, and write into one temporary folder. The folder and the tools are checked before any
// test starts, and no test needs a file that another one made.
struct Run
{
    // Stays -1 when the program could not start, crashed or ran out of time, which is none of the
    // exit codes 0, 1 and 2 the tests expect.
    int Code = -1;
    QString Out;
    QString Err;
};

// The program as a user starts it: no platform chosen, and no display to be had.
Run nukaporu(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removed from a copy of the environment, so the test process keeps its own. A platform chosen
    // for the test run would otherwise be inherited and hide a program that needs a display.
    for (const char16_t *name : {u"QT_QPA_PLATFORM", u"DISPLAY", u"WAYLAND_DISPLAY"})
        environment.remove(QString::fromUtf16(name));
    process.setProcessEnvironment(environment);
    // The arguments go over as a list without a shell between, so Japanese words and file names
    // with spaces need no quoting.
    process.start(QStringLiteral(NUKAPORU_BINARY), arguments);
    Run run;
    // False after 60 seconds and also when the program never started; a crash is caught by the
    // exit status. Whatever is still running is killed when the QProcess goes out of scope.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        run.Err = u"did not finish"_s;
        return run;
    }
    run.Code = process.exitCode();
    run.Out = QString::fromUtf8(process.readAllStandardOutput());
    // Qt's own note on a machine without a session, not the program's.
    for (const QString &line : QString::fromUtf8(process.readAllStandardError()).split(u'\n')) {
        // Empty lines are dropped and each line kept gets its line feed back, so a single message
        // reads as its text and one line feed, which is how the tests spell it.
        if (!line.isEmpty() && !line.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"_s))
            run.Err += line + u'\n';
    }
    return run;
}

// The file's bytes with its creation date blanked out.
QByteArray withoutDate(const QString &path)
{
    QFile file(path);
    // An unreadable file gives no bytes, and two of those would compare as equal. The caller
    // therefore checks first that the result is not empty.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    static const QRegularExpression date(u"/CreationDate \\(D:[0-9+\\-Z']*\\)"_s);
    // Latin-1 turns each byte into one character and back without loss, so the compressed parts of
    // the PDF survive. Decoding as UTF-8 would change them.
    return QString::fromLatin1(file.readAll()).replace(date, u"/CreationDate ()"_s).toLatin1();
}

// Put in front of a row's own options. Some rows name --kind again, so these tests also rely on
// the later value replacing this one.
const QStringList kind{u"--year"_s, u"2"_s, u"--kind"_s, u"13"_s};
} // namespace

// The slots run in the order they are declared. A slot ending in _data is no test of its own: it
// fills the table for the one whose name it extends.
class tst_CommandLine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void sheetAsDrawn_data();
    void sheetAsDrawn();
    void seedIsReproducible();
    void fewProblemsSaidOnce_data();
    void fewProblemsSaidOnce();
    void listKinds();
    void helpAndVersion();
    void badInputWritesNothing_data();
    void badInputWritesNothing();
    void failedWrite();
    void answersFromPrintedCodes_data();
    void answersFromPrintedCodes();
    void badCodeWritesNothing_data();
    void badCodeWritesNothing();
    void qrCodeOpensAnswerPage_data();
    void qrCodeOpensAnswerPage();
    void badAnswerAddressWritesNothing_data();
    void badAnswerAddressWritesNothing();
    void sheetFileDrawsThePress_data();
    void sheetFileDrawsThePress();
    void faultySheetFileWritesNothing();
    void oneLineKindInColumns_data();
    void oneLineKindInColumns();
    void tooSmallToRead_data();
    void tooSmallToRead();
    void gridKeyInThePdf_data();
    void gridKeyInThePdf();

private:
    // Lives as long as the test object and is deleted with everything in it, so PDFs need no
    // clearing up at the end.
    QTemporaryDir m_dir;
};

void tst_CommandLine::initTestCase()
{
    // When this or the check below does not pass, Qt Test runs none of the tests that follow,
    // which spares a long list of failures with one cause.
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    QVERIFY(m_dir.isValid());
}

void tst_CommandLine::sheetAsDrawn_data()
{
    QTest::addColumn<QStringList>("options");
    // The size as the page is looked at, width first, so a 横 paper has the larger number in front.
    QTest::addColumn<QSizeF>("millimetres");

    // clang-format off
    QTest::newRow("defaults") << QStringList() << QSizeF(182, 257);
    QTest::newRow("A4横, 3 × 4, numbers and answers") << QStringList{u"--paper"_s, u"A4横"_s, u"--across"_s, u"3"_s, u"--down"_s, u"4"_s, u"--numbers"_s, u"あり"_s, u"--answers"_s, u"あり"_s} << QSizeF(297, 210);
    QTest::newRow("key below, no line gap, texts") << QStringList{u"--answers"_s, u"下につける"_s, u"--line-gap"_s, u"0"_s, u"--down"_s, u"8"_s, u"--title"_s, u"ひき算　テスト"_s, u"--instruction"_s, u"やってみよう"_s, u"--name"_s, u"名前"_s} << QSizeF(182, 257);
    QTest::newRow("B6縦, margins and gap") << QStringList{u"--paper"_s, u"B6縦"_s, u"--left"_s, u"5"_s, u"--top"_s, u"5"_s, u"--gap"_s, u"1"_s, u"--down"_s, u"6"_s} << QSizeF(128, 182);
    QTest::newRow("class set, answers at the end") << QStringList{u"--sheets"_s, u"3"_s, u"--answer-pages"_s, u"end"_s, u"--down"_s, u"5"_s} << QSizeF(182, 257);
    QTest::newRow("class set, answers after each") << QStringList{u"--sheets"_s, u"2"_s, u"--answer-pages"_s, u"each"_s, u"--paper"_s, u"B5横"_s, u"--down"_s, u"5"_s} << QSizeF(257, 182);
    // The counts of a mix fill the grid: 6 of kind 7 and 4 of kind 24 make the 10 cells of 2
    // across and 5 down.
    QTest::newRow("mixed in blocks, answers inline") << QStringList{u"--kind"_s, u"7,24"_s, u"--mix"_s, u"7:6,24:4"_s, u"--down"_s, u"5"_s, u"--answers"_s, u"あり"_s} << QSizeF(182, 257);
    QTest::newRow("mixed and shuffled, key below, numbers") << QStringList{u"--kind"_s, u"7,13"_s, u"--shuffle"_s, u"--answers"_s, u"下につける"_s, u"--numbers"_s, u"あり"_s} << QSizeF(182, 257);
    QTest::newRow("mixed class set without repeats, answers after each") << QStringList{u"--kind"_s, u"13,7"_s, u"--no-repeats"_s, u"--sheets"_s, u"2"_s, u"--answer-pages"_s, u"each"_s, u"--down"_s, u"4"_s} << QSizeF(182, 257);
    QTest::newRow("no repeats, answers at the end") << QStringList{u"--no-repeats"_s, u"--sheets"_s, u"2"_s, u"--answer-pages"_s, u"end"_s} << QSizeF(182, 257);
    // clang-format on
}

void tst_CommandLine::sheetAsDrawn()
{
    // Every page holds what DrawSheet puts on it for the settings the options name and the
    // problems the seed draws, page after page, with "No. n" on the pages of a class set.
    QFETCH(QStringList, options);
    QFETCH(QSizeF, millimetres);

    // Counts the rows, so each writes a file of its own and cannot pass on the PDF of the row
    // before.
    static int count = 0;
    const QString path = m_dir.filePath(u"sheet%1.pdf"_s.arg(++count));
    const QStringList arguments
            = kind + options + QStringList{u"--seed"_s, u"42"_s, u"--pdf"_s, path};
    const Run run = nukaporu(arguments);
    // Compared before the exit code, so that a failure shows what the program said and not just a
    // number.
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Code, 0);

    // The same arguments are parsed here, with the program's name in front as on a real command
    // line. The settings, texts and number of sheets expected below come from this request.
    const CommandLineRequest request = ParseCommandLine(QStringList{u"nukaporu"_s} + arguments);
    // The seed given to the program above. The sheets draw from this one source in turn, so the
    // second continues where the first stopped, and any extra draw would shift all that follow.
    EngineRandomSource source(42);
    std::vector<ProblemSet> sets(request.ClassSet ? request.Sheets : 1);
    // The problems are drawn in the way that suits the options. This branch has year 2 and kind 13
    // written out, so a row that names another --kind has to bring a mix or --no-repeats as well,
    // or the wrong problems would be expected.
    if (request.Settings.Mix.empty() && !request.Settings.NoRepeats) {
        for (ProblemSet &set : sets)
            QVERIFY(RunKind(2, 13, source, set));
    } else if (request.ClassSet) {
        sets = GenerateClassSet(request.Settings, request.Sheets, source);
    } else {
        QVERIFY(SheetFill(request.Settings).fill(source, sets.front()));
    }
    // A single sheet is one page with number 0, which means no sheet number at its foot. The page
    // points into sets, which must therefore stay alive and unchanged while the pages are read.
    const std::vector<SheetPage> pages
            = request.ClassSet
                      ? ClassSetPages(request.Settings, request.Texts, sets, request.Answers)
                      : std::vector<SheetPage>{
                              {request.Settings, request.Texts, &sets[0], 0, QString(), QString()}};

    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.Error, QString());
    QCOMPARE(info.Fields.value(u"Pages"_s).toInt(), int(pages.size()));
    QCOMPARE(info.Fields.value(u"Title"_s), request.Texts.TitleText);
    const QSizeF page = info.PageSizeMillimetres();
    // A PDF measures in points of 0.35 mm, so a side rounded to whole points is off by up to 0.18
    // mm. The limit of 0.3 mm lets that through.
    QVERIFY2(qAbs(page.width() - millimetres.width()) < 0.3
                     && qAbs(page.height() - millimetres.height()) < 0.3,
             qPrintable(u"%1 × %2 mm"_s.arg(page.width()).arg(page.height())));
    for (int i = 0; i < int(pages.size()); ++i) {
        QStringList expected = ExpectedSheetLines(pages[i].Settings, *pages[i].Set, pages[i].Texts);
        // The foot: the answer code, then "No. n" on the pages of a class set.
        QString foot = AnswerCodeOf(request.Settings, 42, pages[i].Number);
        if (pages[i].Number > 0)
            foot += SheetNumberText(pages[i].Number);
        expected.append(Squeezed(foot));
        // The PDF tools count pages from 1, the vector from 0.
        const PdfText text = ReadPdfText(path, i + 1);
        QCOMPARE(text.Error, QString());
        QCOMPARE(text.Lines(), expected);
    }
}

void tst_CommandLine::seedIsReproducible()
{
    const QStringList options
            = kind + QStringList{u"--sheets"_s, u"4"_s, u"--answer-pages"_s, u"each"_s};
    const QString first = m_dir.filePath(u"seed1.pdf"_s);
    const QString again = m_dir.filePath(u"seed1-again.pdf"_s);
    const QString other = m_dir.filePath(u"seed2.pdf"_s);
    QCOMPARE(nukaporu(options + QStringList{u"--seed"_s, u"1"_s, u"--pdf"_s, first}).Code, 0);
    QTest::qSleep(1100); // a second apart, so that only the dates may differ
    QCOMPARE(nukaporu(options + QStringList{u"--seed"_s, u"1"_s, u"--pdf"_s, again}).Code, 0);
    QCOMPARE(nukaporu(options + QStringList{u"--seed"_s, u"2"_s, u"--pdf"_s, other}).Code, 0);

    // Guards the comparison below, which two unreadable files would pass.
    QVERIFY(!withoutDate(first).isEmpty());
    QCOMPARE(withoutDate(again), withoutDate(first));
    // Without this a program that ignored --seed and drew the same sheet each time would pass the
    // test.
    QVERIFY(ReadPdfText(other).Lines() != ReadPdfText(first).Lines());
}

void tst_CommandLine::fewProblemsSaidOnce_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said");

    const QString makeTen
            = u"nukaporu: 「足して１０」の問題は 9 通りしかありません。10 問の中では、どの問題も 1 回ずつ出てから、同じ問題がもう一度出ます。\n"_s;
    // clang-format off
    QTest::newRow("9 problems, 10 cells") << QStringList{u"--down"_s, u"5"_s, u"--no-repeats"_s} << makeTen;
    // The count is held against the 10 cells of one sheet, not the 30 of the set, so the text is
    // the same and comes once for three sheets.
    QTest::newRow("9 problems, 10 cells, a class set") << QStringList{u"--down"_s, u"5"_s, u"--no-repeats"_s, u"--sheets"_s, u"3"_s} << makeTen;
    // The limit itself: 3 × 3 cells for 9 problems. Each can be used once, so there is nothing to
    // say.
    QTest::newRow("9 problems, 9 cells") << QStringList{u"--across"_s, u"3"_s, u"--down"_s, u"3"_s, u"--no-repeats"_s} << QString();
    QTest::newRow("repeats allowed") << QStringList{u"--down"_s, u"5"_s} << QString();
    // clang-format on
}

// A kind with fewer problems than cells is named on stderr, once, with its count; the
// sheet is written all the same.
void tst_CommandLine::fewProblemsSaidOnce()
{
    QFETCH(QStringList, options);
    QFETCH(QString, said);
    const QString path = m_dir.filePath(u"few.pdf"_s);
    // The rows share one file name. Without this the PDF of an earlier row would satisfy the check
    // that the file exists.
    QFile::remove(path);
    const Run run = nukaporu(QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"4"_s} + options
                             + QStringList{u"--pdf"_s, path});
    // The whole of stderr is compared, so a message said twice fails as well as a missing one.
    QCOMPARE(run.Err, said);
    QCOMPARE(run.Code, 0);
    QVERIFY(QFile::exists(path));
}

void tst_CommandLine::listKinds()
{
    const Run run = nukaporu({u"--list-kinds"_s});
    QCOMPARE(run.Code, 0);
    // The output ends in a line feed, which would otherwise count as one more, empty line.
    QStringList lines = run.Out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The grids come last, one a sign, each with the word --grid-drill takes.
    QCOMPARE(lines.size(), 68 + int(GridSigns().size()));
    const QStringList grids = lines.mid(68);
    lines = lines.mid(0, 68);
    for (int i = 0; i < grids.size(); ++i)
        QCOMPARE(grids[i],
                 u"%1\t%2\t%3"_s.arg(
                         GridDrillListMark(), GridSigns()[i].Word, GridSigns()[i].Title));
    QMap<int, int> perYear;
    int marked = 0;
    for (const QString &line : lines) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        const int year = cells[0].toInt();
        const int row = cells[1].toInt();
        // A year seen for the first time starts at 0 in the map, so its first row must be 0 and
        // each further one a step higher. A gap or a repeated row fails here, and the map ends up
        // holding the number of kinds of each year.
        QCOMPARE(row, perYear[year]++); // rows of a year from 0, in list order
        // value() gives an empty string for a row past the end, so a kind too many fails the
        // comparison instead of stopping the test.
        QCOMPARE(cells[2], KindLabels(year).value(row));
        // A fourth field marks the kinds that can be written as columns.
        const bool columns = KindHasColumnForm(year, row);
        QCOMPARE(cells.size(), columns ? 4 : 3);
        if (columns) {
            QCOMPARE(cells[3], ColumnFormMark());
            ++marked;
        }
    }
    // These add up to the 68 lines split off above; adding or removing a kind means changing both
    // places.
    QCOMPARE(perYear, (QMap<int, int>{{1, 6}, {2, 30}, {3, 32}}));
    QCOMPARE(marked, 40);
}

void tst_CommandLine::helpAndVersion()
{
    const Run help = nukaporu({u"--help"_s});
    QCOMPARE(help.Code, 0);
    for (const char16_t *option :
         {u"--year", u"--kind", u"--sheets", u"--answer-pages", u"--seed", u"--pdf", u"--squares"})
        QVERIFY2(help.Out.contains(QString::fromUtf16(option)), qPrintable(help.Out));
    // Both words of every choice, in --help and in the manual page.
    QFile manual(QStringLiteral(NUKAPORU_MANPAGE));
    QVERIFY(manual.open(QIODevice::ReadOnly));
    // The page's source, its escaped hyphens as a reader sees them.
    const QString page = QString::fromUtf8(manual.readAll()).replace(u"\\-"_s, u"-"_s);
    // The words are taken from the parser's own table, so a choice added there fails here until
    // the help and the manual page name it in both languages.
    for (const QString &option : {u"answers"_s, u"numbers"_s, u"answer-pages"_s, u"paper"_s}) {
        for (const ChoiceWords &w : ChoiceOptionWords(option)) {
            for (const QString &word : {w.Japanese, w.English}) {
                QVERIFY2(help.Out.contains(word), qPrintable(u"--help lacks "_s + word));
                QVERIFY2(page.contains(word), qPrintable(u"the manual lacks "_s + word));
            }
        }
    }
    const Run version = nukaporu({u"--version"_s});
    QCOMPARE(version.Code, 0);
    QCOMPARE(version.Out.trimmed(),
             u"nukaporu (ヌカポル) %1"_s.arg(QStringLiteral(NUKAPORU_PROJECT_VERSION)));
}

void tst_CommandLine::badInputWritesNothing_data()
{
    QTest::addColumn<QStringList>("options");
    // A part of the message, long enough to tell one refusal from another; the test looks for it
    // anywhere in stderr.
    QTest::addColumn<QString>("message");

    // clang-format off
    QTest::newRow("across 16") << QStringList{u"--across"_s, u"16"_s} << u"--across には 1 から 15 までの整数"_s;
    QTest::newRow("paper A3縦") << QStringList{u"--paper"_s, u"A3縦"_s} << u"--paper には B5縦、B5横、B6縦、B6横、A4縦、A4横"_s;
    QTest::newRow("sheets 200") << QStringList{u"--sheets"_s, u"200"_s} << u"--sheets には 1 から 100 までの整数"_s;
    // Year 2 has 30 kinds numbered from 0, so 30 is the first number past the end.
    QTest::newRow("kind 30 of year 2") << QStringList{u"--kind"_s, u"30"_s} << u"--kind には 0 から 29 までの整数"_s;
    QTest::newRow("unknown option") << QStringList{u"--colour"_s, u"red"_s} << u"「colour」というオプションはありません"_s;
    // The grid's own options, on a sheet of the kinds, would change nothing.
    QTest::newRow("grid size without a grid") << QStringList{u"--grid-size"_s, u"5x5"_s} << u"--grid-size は百ます計算のときだけの設定です（--grid-drill といっしょに指定してください）。"_s;
    QTest::newRow("1〜9 without a grid") << QStringList{u"--grid-from-one"_s} << u"--grid-from-one は百ます計算のときだけの設定です"_s;
    // The year comes from the options that the test puts in front of each row.
    QTest::newRow("a code beside the year") << QStringList{u"--answers-for"_s, u"66H2-8000-06N0-9KA"_s} << u"--answers-for と --year はいっしょに使えません"_s;
    // clang-format on
}

void tst_CommandLine::badInputWritesNothing()
{
    QFETCH(QStringList, options);
    QFETCH(QString, message);

    const QString path = m_dir.filePath(u"refused.pdf"_s);
    const Run run = nukaporu(kind + options + QStringList{u"--pdf"_s, path});
    QCOMPARE(run.Code, 2);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    // The rows share this name, which works because a refused run leaves nothing behind: a file
    // written by one row would also fail those after it.
    QVERIFY(!QFile::exists(path));
}

void tst_CommandLine::failedWrite()
{
    // A folder where the file should be: exit code 1, the reason, and the folder as it was.
    const QString folder = m_dir.filePath(u"failed"_s);
    const QString path = QDir(folder).filePath(u"taken.pdf"_s);
    // Makes a folder called taken.pdf, and the folder around it, so that the output path exists
    // but cannot be written as a file.
    QVERIFY(QDir().mkpath(path));
    const Run run = nukaporu(kind + QStringList{u"--pdf"_s, path});
    QCOMPARE(run.Code, 1);
    QVERIFY2(run.Err.contains(u"同じ名前のフォルダーがあります。"_s), qPrintable(run.Err));
    QVERIFY(QFileInfo(path).isDir());
    // Hidden entries are listed too, so that a temporary file left beside the target by the failed
    // write would be found.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"taken.pdf"_s});

    // The folder is missing here, and the program has to report that. It is exit code 1 again,
    // since the options themselves were right.
    const Run missing = nukaporu(kind + QStringList{u"--pdf"_s, m_dir.filePath(u"no/such.pdf"_s)});
    QCOMPARE(missing.Code, 1);
    QVERIFY2(missing.Err.contains(u"がありません。"_s), qPrintable(missing.Err));
}

namespace {
// The code at the foot of a page read back: the line's text before "No. n".
QString footCode(const QStringList &lines)
{
    // The lines read back hold no blanks, so the foot of a set's first sheet looks like
    // 66H2-8000-06N0-9KANo.1. The small o and the point cannot belong to a code, which lets the
    // pattern cut it before the N even though N is a letter codes may use.
    static const QRegularExpression foot(u"^([0-9A-Z-]+?)(No\\.[0-9]+)?$"_s);
    // For a page without text the index is -1, value() gives an empty string, nothing matches and
    // the caller gets an empty code.
    const QRegularExpressionMatch match = foot.match(lines.value(lines.size() - 1));
    return match.hasMatch() ? match.captured(1) : QString();
}
} // namespace

void tst_CommandLine::answersFromPrintedCodes_data()
{
    // The rows bring their own year and kind, as different years are wanted here.
    QTest::addColumn<QStringList>("options");
    // clang-format off
    QTest::newRow("one kind") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"13"_s};
    QTest::newRow("columns on squares, A4横, 3 × 4") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"5"_s, u"--columns-form"_s, u"--squares"_s, u"--paper"_s, u"A4横"_s, u"--across"_s, u"3"_s, u"--down"_s, u"4"_s};
    QTest::newRow("mixed and shuffled without repeats, numbered") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"7,13"_s, u"--shuffle"_s, u"--no-repeats"_s, u"--numbers"_s, u"あり"_s};
    // clang-format on
}

void tst_CommandLine::answersFromPrintedCodes()
{
    // A class set with its answer pages after each sheet: the code printed on each sheet
    // gives back exactly the answer page printed after it.
    QFETCH(QStringList, options);
    static int count = 0;
    const QString set = m_dir.filePath(u"coded-set%1.pdf"_s.arg(++count));
    Run run = nukaporu(options
                       + QStringList{u"--sheets"_s,
                                     u"3"_s,
                                     u"--answer-pages"_s,
                                     u"each"_s,
                                     u"--seed"_s,
                                     u"8128"_s,
                                     u"--pdf"_s,
                                     set});
    QCOMPARE(run.Code, 0);
    QStringList codes;
    for (int sheet = 1; sheet <= 3; ++sheet) {
        // Sheet and answer page take turns, so sheet n is page 2n − 1 and its answers are page 2n:
        // sheet 3 is on pages 5 and 6.
        const QStringList pupils = ReadPdfText(set, 2 * sheet - 1).Lines();
        const QStringList answers = ReadPdfText(set, 2 * sheet).Lines();
        const QString code = footCode(pupils);
        QVERIFY2(!code.isEmpty(), qPrintable(pupils.join(u'|')));
        QCOMPARE(footCode(answers), code);
        // The sheets of a set have different problems, so a code used twice would lead to the
        // wrong answers for one of them.
        QVERIFY(!codes.contains(code));
        codes.append(code);
        const QString found = m_dir.filePath(u"found%1-%2.pdf"_s.arg(count).arg(sheet));
        // The code is all the program is given: year, kind, layout, seed and sheet number have to
        // come out of it.
        run = nukaporu({u"--answers-for"_s, code, u"--pdf"_s, found});
        QCOMPARE(run.Err, QString());
        QCOMPARE(run.Code, 0);
        QCOMPARE(ReadPdfInfo(found).Fields.value(u"Pages"_s).toInt(), 1);
        // The complete page is compared, including the foot with its code and sheet number.
        QCOMPARE(ReadPdfText(found, 1).Lines(), answers);
    }
}

void tst_CommandLine::badCodeWritesNothing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    const QString good = AnswerCodeOf(WorksheetSettings(), 42, 0);
    QString altered = good;
    // Takes 8 where the sign is 7 already, so that the code really changes whatever it was. Both
    // are signs a code can hold, so it must be refused for not adding up and not for a strange
    // character.
    altered[3] = altered[3] == u'7' ? u'8' : u'7';
    QTest::newRow("empty") << QString() << u"答えのコードを入力してください"_s;
    QTest::newRow("one sign altered") << altered << u"答えのコードが正しくありません"_s;
    QTest::newRow("cut short") << good.chopped(2) << u"答えのコードが正しくありません"_s;
    // Refused for the character itself, which the message names so that the user can find it.
    QTest::newRow("a kana") << good + u"ア"_s << u"使えない文字「ア」"_s;
}

void tst_CommandLine::badCodeWritesNothing()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(u"no-answers.pdf"_s);
    const Run run = nukaporu({u"--answers-for"_s, code, u"--pdf"_s, path});
    QCOMPARE(run.Code, 2);
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(!QFile::exists(path));
}

void tst_CommandLine::qrCodeOpensAnswerPage_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("address");
    // The address as it should stand in the QR code. It differs from the one given in the row
    // without a final slash, where the program has to add it.
    QTest::addColumn<QString>("base");
    // clang-format off
    QTest::newRow("one sheet, B5") << QStringList{u"--year"_s, u"2"_s, u"--kind"_s, u"13"_s} << u"https://school.example/nukaporu/"_s << u"https://school.example/nukaporu/"_s;
    QTest::newRow("set with answer pages, A4横, no slash") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"5"_s, u"--paper"_s, u"A4横"_s, u"--sheets"_s, u"2"_s, u"--answer-pages"_s, u"each"_s} << u"http://192.0.2.7:8470"_s << u"http://192.0.2.7:8470/"_s;
    QTest::newRow("B6縦") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"3"_s, u"--paper"_s, u"B6縦"_s} << u"https://school.example/nukaporu/"_s << u"https://school.example/nukaporu/"_s;
    // clang-format on
}

void tst_CommandLine::qrCodeOpensAnswerPage()
{
    // Every page with a code carries a QR code of its answer page, and its text is the same
    // as without the address; without one no page carries a QR code.
    QFETCH(QStringList, options);
    QFETCH(QString, address);
    QFETCH(QString, base);
    static int count = 0;
    ++count;
    const QString with = m_dir.filePath(u"qr%1.pdf"_s.arg(count));
    const QString without = m_dir.filePath(u"noqr%1.pdf"_s.arg(count));
    // Both runs need the same seed: the code at the foot depends on it, and the pages are compared
    // line by line.
    const QStringList seed{u"--seed"_s, u"4242"_s};
    Run run = nukaporu(options + seed
                       + QStringList{u"--answer-address"_s, address, u"--pdf"_s, with});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Code, 0);
    run = nukaporu(options + seed + QStringList{u"--pdf"_s, without});
    QCOMPARE(run.Code, 0);
    const int pages = ReadPdfInfo(with).Fields.value(u"Pages"_s).toInt();
    // Without a page the loop below would check nothing and the test would pass.
    QVERIFY(pages >= 1);
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = ReadPdfText(with, page).Lines();
        QCOMPARE(lines, ReadPdfText(without, page).Lines());
        const QString code = footCode(lines);
        QVERIFY2(!code.isEmpty(), qPrintable(lines.join(u'|')));
        // Compared as a list, so the page must have exactly one QR code, and it must hold the code
        // that is printed in its text.
        QCOMPARE(ReadQrCodes(with, page), QStringList{base + u"answers?code="_s + code});
        QCOMPARE(ReadQrCodes(without, page), QStringList());
    }
}

void tst_CommandLine::badAnswerAddressWritesNothing_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    // One message serves for each address that is not a plain http or https one with a host,
    // including an empty one or one with a query.
    const QString scheme = u"http:// か https:// で始まる"_s;
    // clang-format off
    QTest::newRow("ftp") << u"ftp://school.example/nukaporu/"_s << scheme;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s << scheme;
    QTest::newRow("no host") << u"https:///nukaporu/"_s << scheme;
    QTest::newRow("a query") << u"https://school.example/?a=1"_s << scheme;
    QTest::newRow("empty") << QString() << scheme;
    // The part in front is 23 characters long, so the whole has 223 where 200 are allowed.
    QTest::newRow("too long") << u"https://school.example/"_s + QString(200, u'a') << u"200 文字まで"_s;
    QTest::newRow("a space") << u"https://school.example/nuka poru/"_s << u"空白・制御文字"_s;
    QTest::newRow("a tab") << u"https://school.example/\tx/"_s << u"空白・制御文字"_s;
    // The slash ends the hexadecimal escape; a letter from a to f or a digit in its place would be
    // read as part of it.
    QTest::newRow("a control character") << u"https://school.example/\x01/"_s << u"空白・制御文字"_s;
    QTest::newRow("full-width") << u"https://school.example/ぬか/"_s << u"全角文字"_s;
    // clang-format on
}

void tst_CommandLine::badAnswerAddressWritesNothing()
{
    QFETCH(QString, address);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(u"no-qr.pdf"_s);
    const Run run = nukaporu(kind + QStringList{u"--answer-address"_s, address, u"--pdf"_s, path});
    QCOMPARE(run.Code, 2);
    // The message has to name the option at fault, so that it can be found in a long command.
    QVERIFY2(run.Err.contains(u"--answer-address: "_s + u"ウェブ版のアドレス"_s),
             qPrintable(run.Err));
    QVERIFY2(run.Err.contains(message), qPrintable(run.Err));
    QVERIFY(!QFile::exists(path));
}

void tst_CommandLine::sheetFileDrawsThePress_data()
{
    QTest::addColumn<QStringList>("options"); // after --sheet FILE
    QTest::addColumn<int>("columns");         // what the sheet is drawn with

    // clang-format off
    QTest::newRow("the file alone") << QStringList() << 3;
    QTest::newRow("an option after it") << QStringList{u"--across"_s, u"2"_s} << 2;
    QTest::newRow("a class set: its first sheet") << QStringList{u"--sheets"_s, u"3"_s} << 3;
    // clang-format on
}

void tst_CommandLine::sheetFileDrawsThePress()
{
    // A press of 問題作成, kept in a file: the command line draws the same 200 problems.
    QFETCH(QStringList, options);
    QFETCH(int, columns);

    SheetFile sheet;
    // The order follows a user's choices: defaults, then the grade, then a kind of that grade,
    // whose title goes on the sheet. The grid and the answer mode are set last, so that they stand
    // whatever the steps before put there.
    LoadDefaultSettings(sheet.Settings, 0);
    SelectGrade(sheet.Settings, 2);
    sheet.Texts.TitleText = SelectKind(sheet.Settings, 21);
    sheet.Settings.Columns = 3;
    sheet.Settings.Rows = 12;
    sheet.Settings.AnswerMode = u"あり"_s;
    // Kept by the window for its 百ます menu; without a grid they are read and change nothing.
    sheet.Settings.GridSize = u"5×5"_s;
    sheet.Settings.GridFromOne = true;
    EngineRandomSource source;
    ProblemSet pressed;
    std::uint64_t seed = 0;
    // The source was given no seed, so this is the one place where the seed of the press can be
    // learnt. It goes into the file, and the program has to draw the same problems from it.
    QCOMPARE(GenerateProblemSet(sheet.Settings, pressed, source, &seed),
             GenerationOutcome::Generated);
    sheet.Seed = seed;

    const QString file = m_dir.filePath(u"press.nukaporu"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(SheetFileBytes(sheet));
    // Closed before the program starts, as bytes still in the buffer would be missing from what it
    // reads.
    out.close();
    const QString path
            = m_dir.filePath(u"press-%1.pdf"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
    const Run run
            = nukaporu(QStringList{u"--sheet"_s, file} + options + QStringList{u"--pdf"_s, path});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Code, 0);

    // An option after --sheet replaces the file's value, so the expected sheet takes the row's
    // columns. The answer code below is made from these settings too, as it describes the sheet
    // that was printed.
    WorksheetSettings drawn = sheet.Settings;
    drawn.Columns = columns;
    const PdfText text = ReadPdfText(path, 1);
    QCOMPARE(text.Error, QString());
    QStringList expected = ExpectedSheetLines(drawn, pressed, sheet.Texts);
    // A class set numbers its sheets from 1. Its first one must hold the very problems of the
    // single sheet, only the foot differs.
    const int number = options.contains(u"--sheets"_s) ? 1 : 0;
    expected.append(Squeezed(AnswerCodeOf(drawn, seed, number)
                             + (number > 0 ? SheetNumberText(number) : QString())));
    QCOMPARE(text.Lines(), expected);
}

void tst_CommandLine::faultySheetFileWritesNothing()
{
    const QString file = m_dir.filePath(u"こわれた.nukaporu"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // Valid up to the point where the value of year should follow, as a file would look whose
    // writing was cut short.
    out.write("{\"format\": \"nukaporu\", \"version\": 1, \"year\": ");
    out.close();
    const QString path = m_dir.filePath(u"faulty.pdf"_s);
    const Run run = nukaporu({u"--sheet"_s, file, u"--pdf"_s, path});
    QCOMPARE(run.Code, 2);
    // The path must come back unharmed in the message, Japanese name included.
    QVERIFY2(run.Err.contains(u"「%1」を開けませんでした。"_s.arg(file)), qPrintable(run.Err));
    QVERIFY2(run.Err.contains(u"ファイルがこわれています"_s), qPrintable(run.Err));
    QVERIFY(!QFile::exists(path));
}

void tst_CommandLine::oneLineKindInColumns_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("said");

    // clang-format off
    QTest::newRow("no column form: said") << QStringList{u"--year"_s, u"3"_s, u"--kind"_s, u"5"_s, u"--columns-form"_s} << u"nukaporu: 「暗算　23＋45」には筆算の形がないので、1 行の形で書きます。\n"_s;
    // The kind is given by its label and without --year, so the program has to find the year as
    // well.
    QTest::newRow("column form: nothing said") << QStringList{u"--kind"_s, u"73÷6"_s, u"--columns-form"_s, u"--down"_s, u"3"_s} << QString();
    // clang-format on
}

// --columns-form with a kind that has none: the sheet on one line, a word on stderr, exit 0.
void tst_CommandLine::oneLineKindInColumns()
{
    QFETCH(QStringList, options);
    QFETCH(QString, said);

    // Named after the row, so the two rows cannot meet each other's file.
    const QString path = m_dir.filePath(QString::fromUtf8(QTest::currentDataTag()) + u".pdf"_s);
    const Run run = nukaporu(options + QStringList{u"--pdf"_s, path});
    QCOMPARE(run.Code, 0);
    // Compared as a whole: the row with a column form must leave stderr empty.
    QCOMPARE(run.Err, said);
    QCOMPARE(ReadPdfText(path).Pages, 1);
}

void tst_CommandLine::tooSmallToRead_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("told");   // the note on stderr
    QTest::addColumn<float>("floor"); // points the problems print at, at least, when not told
    QTest::addColumn<int>("rows");    // rows of problems printed, when known; 0 when not

    const QStringList division{u"--year"_s,
                               u"3"_s,
                               u"--kind"_s,
                               u"24"_s,
                               u"--columns-form"_s,
                               u"--answers"_s,
                               u"あり"_s};
    // clang-format off
    QTest::newRow("long division, default grid: told") << division << true << 0.0f << 10;
    QTest::newRow("long division, --readable") << division + QStringList{u"--readable"_s} << false << 10.5f << 0;
    QTest::newRow("long division on B6横, --readable") << division + QStringList{u"--paper"_s, u"B6横"_s, u"--readable"_s} << false << 10.5f << 0;
    QTest::newRow("one line on B6横: told") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s, u"--paper"_s, u"B6横"_s} << true << 0.0f << 10;
    QTest::newRow("one line on B6横, --readable, a class set") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s, u"--paper"_s, u"B6横"_s, u"--readable"_s, u"--sheets"_s, u"2"_s} << false << 12.0f << 0;
    // A 百ます grid has no rows of problems to give up: its numbers fill its squares.
    QTest::newRow("百ます with its key on B6横: nothing said") << QStringList{u"--grid-drill"_s, u"plus"_s, u"--paper"_s, u"B6横"_s, u"--answers"_s, u"below"_s} << false << 0.0f << 0;
    // --readable changes a grid only where it has to. Ten rows must remain, with letters of at
    // least 16 points.
    QTest::newRow("readable already: nothing said, grid kept") << QStringList{u"--year"_s, u"1"_s, u"--kind"_s, u"0"_s, u"--readable"_s} << false << 16.0f << 10;
    // clang-format on
}

// A sheet that prints too small to read is made all the same (exit 0) and the teacher is
// told on stderr how to avoid it; --readable makes the grid that reads well instead.
void tst_CommandLine::tooSmallToRead()
{
    QFETCH(QStringList, options);
    QFETCH(bool, told);
    QFETCH(float, floor);
    QFETCH(int, rows);

    const QString path
            = m_dir.filePath(u"small-%1.pdf"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
    const Run run = nukaporu(options + QStringList{u"--seed"_s, u"5"_s, u"--pdf"_s, path});
    QCOMPARE(run.Code, 0);
    // The wording is fixed and the numbers are free. The advice comes in two forms, fewer rows
    // alone or another number of both columns and rows, and the anchors let nothing else stand on
    // stderr.
    static const QRegularExpression note(
            u"^nukaporu: この並べ方では問題の文字が [0-9.]+ ポイントになります。"
            "(縦に [0-9]+ 問|横に [0-9]+ 問、縦に [0-9]+ 問)にすると [0-9.]+ ポイントで入ります。"
            "--readable をつけると、その並べ方で作ります。\n$"_s);
    if (told)
        QVERIFY2(note.match(run.Err).hasMatch(), qPrintable(run.Err));
    else
        QCOMPARE(run.Err, QString());

    const PdfText text = ReadPdfText(path, 1);
    QVERIFY2(text.Error.isEmpty(), qPrintable(text.Error));
    // A word's box is as tall as its font; the header's are larger than any problem's. The
    // sheet number "No. n" and the answer code are no problems: their line is left out.
    qreal smallest = 1000;
    QSet<int> tops;
    QSet<int> numberLines;
    // A pass of its own, because the words of the foot may come in the list before the code or
    // number that gives their line away. A word counts as a code when it can be read as one.
    for (const PdfWord &word : text.Words) {
        if (word.Text == u"No."_s || ReadAnswerCode(word.Text, WorksheetSettings()).Sheet)
            numberLines.insert(qRound(word.Box.top()));
    }
    for (const PdfWord &word : text.Words) {
        if (numberLines.contains(qRound(word.Box.top())))
            continue;
        // The smallest box decides, as one problem too small to read is enough for the note.
        smallest = std::min(smallest, word.Box.height());
        // Lines within the first 100 points of the page belong to the header and are not counted
        // as rows of problems. Words of one row share a rounded top, so the set holds one entry a
        // row.
        if (word.Box.top() > 100)
            tops.insert(qRound(word.Box.top()));
    }
    // A note without need would be wrong too: when the program warns, something on the page must
    // really be smaller than 10.5 points.
    if (told)
        QVERIFY(smallest < 10.5);
    else
        QVERIFY2(smallest >= floor - 0.05, qPrintable(QString::number(smallest)));
    if (rows > 0 && !options.contains(u"--columns-form"_s)) {
        // On one line every row of problems is a line of words of its own.
        QVERIFY(tops.size() >= rows);
    }
}

void tst_CommandLine::gridKeyInThePdf_data()
{
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("paper");
    QTest::newRow("＋ 10×10 B5縦") << u"plus"_s << u"10x10"_s << u"B5縦"_s;
    // The one grid that is not square, 5 rows by 10 columns, so rows and columns mixed up would
    // show here.
    QTest::newRow("－ 5×10 A4横") << u"minus"_s << u"5x10"_s << u"A4横"_s;
    QTest::newRow("× 5×5 B6横") << u"times"_s << u"5x5"_s << u"B6横"_s;
}

// 答え 下につける on a 百ます sheet, as the PDF holds it: the pupil's grid with its side
// numbers only, and under it, in a smaller font, the same side numbers and every square's
// answer.
void tst_CommandLine::gridKeyInThePdf()
{
    QFETCH(QString, sign);
    QFETCH(QString, size);
    QFETCH(QString, paper);
    const QString path = m_dir.filePath(u"grid-key-%1.pdf"_s.arg(sign));
    const Run run = nukaporu({u"--grid-drill"_s,
                              sign,
                              u"--grid-size"_s,
                              size,
                              u"--paper"_s,
                              paper,
                              u"--answers"_s,
                              u"below"_s,
                              u"--header"_s,
                              u"date,score,time"_s,
                              u"--seed"_s,
                              u"31"_s,
                              u"--pdf"_s,
                              path});
    QCOMPARE(run.Err, QString());
    QCOMPARE(run.Code, 0);
    const PdfText text = ReadPdfText(path, 1);
    QCOMPARE(text.Error, QString());

    QList<PdfWord> numbers;
    qreal tallest = 0;
    for (const PdfWord &word : text.Words) {
        bool isNumber = false;
        // The words of the header and the answer code are no whole numbers and drop out, which
        // leaves the numbers of the two grids.
        word.Text.toInt(&isNumber);
        if (isNumber) {
            numbers << word;
            tallest = std::max(tallest, word.Box.height());
        }
    }
    QList<PdfWord> pupil, key;
    // The two grids are told apart by height alone: numbers above 0.7 of the tallest are the
    // pupil's, the rest belong to the key. That works as long as the key's font is clearly
    // smaller.
    for (const PdfWord &word : numbers)
        (word.Box.height() > 0.7 * tallest ? pupil : key) << word;
    // Reading order: from the top down, and from left to right where the tops are equal, as they
    // are for numbers of one font on one line.
    const auto byTop = [](const PdfWord &a, const PdfWord &b) {
        return a.Box.top() < b.Box.top()
               || (a.Box.top() == b.Box.top() && a.Box.left() < b.Box.left());
    };
    std::sort(pupil.begin(), pupil.end(), byTop);
    // The pupil's: the top row, then one left number a row.
    const QString shape = size;
    const int down = shape.section(u'x', 0, 0).toInt();
    const int across = shape.section(u'x', 1, 1).toInt();
    // Side numbers and nothing else: 20 for 10x10 and 15 for 5x10. An answer printed in the
    // pupil's grid would make it more.
    QCOMPARE(pupil.size(), down + across);
    QList<int> tops, lefts;
    // After sorting, the first numbers are the top row and the others stand one to a row at the
    // left. Taking them from the page keeps the test free of the numbers the seed happens to draw.
    for (int i = 0; i < across; ++i)
        tops << pupil[i].Text.toInt();
    for (int i = across; i < pupil.size(); ++i)
        lefts << pupil[i].Text.toInt();
    // The last of the sorted numbers is the pupil's lowest, so each number of the key has to start
    // below its lower edge.
    for (const PdfWord &word : key)
        QVERIFY2(word.Box.top() > pupil.back().Box.bottom(), qPrintable(word.Text));

    // The key: the same side numbers and every answer, in any order the words come in.
    QStringList expected, found;
    // The key repeats the side numbers and adds an answer for each square: 10 + 10 + 100 = 120
    // numbers for 10x10, and 5 + 10 + 50 = 65 for 5x10.
    for (const int n : tops + lefts)
        expected << QString::number(n);
    for (const int l : lefts) {
        // The order matters for minus, where the top number is taken from the left one.
        for (const int t : tops)
            expected << QString::number(sign == u"plus"_s    ? l + t
                                        : sign == u"minus"_s ? l - t
                                                             : l * t);
    }
    for (const PdfWord &word : key)
        found << word.Text;
    // Both lists are sorted as text, which is no order of size but the same for both. Equal
    // answers stay in as often as they occur, so a missing square is noticed even when its answer
    // stands elsewhere.
    expected.sort();
    found.sort();
    QCOMPARE(found, expected);
}

// Creates a QCoreApplication without a window system, so these tests themselves also run on a
// machine that has no display.
QTEST_GUILESS_MAIN(tst_CommandLine)
#include "tst_commandline.moc"
