// A web query read into a sheet's settings: the same request the command line makes from
// the same options, and every bad value refused with the parameter at fault and what it
// allows.
#include "cli/commandlineoptions.h"
#include "core/sheetoptions.h"
#include "core/sheetwords.h"
#include "web/sheetquery.h"
#include "web/webservice.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Feeds literal query strings to ReadSheetQuery and checks the settings, texts and refusals that
// come back. raw() makes the item list the reader takes, and commandLine() turns the same literal
// into arguments for ParseCommandLine, so that the two results can be set side by side. The
// table-driven tests take their rows from the data slots; the last two walk SheetOptions()
// instead, so an option added there is covered without a new row. The reader and the web service
// get the same Fonts list, which decides the families a font parameter may name.
const QStringList Fonts{FontName::Gothic, FontName::Mincho, u"IPAGothic"_s};

// "a=1&b=2" as raw bytes; %XX sequences are decoded, so any byte can be written.
RawQuery raw(const QByteArray &query)
{
    RawQuery items;
    // Splitting an empty array still gives one empty piece, which would turn "no query" into a
    // parameter with an empty name.
    if (query.isEmpty())
        return items;
    for (const QByteArray &pair : query.split('&')) {
        // Only the first '=' divides: "a=b=c" is the name a with the value "b=c", and a piece
        // without '=' is a name with an empty value.
        const qsizetype eq = pair.indexOf('=');
        const QByteArray name = eq < 0 ? pair : pair.left(eq);
        const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        // Decoding comes after the splitting, so an escaped '&' or '=' stays part of the value:
        // "name=-x%3Dy" gives "-x=y". A '+' is not turned into a blank; rows write %20 for that.
        items.append(
                {QByteArray::fromPercentEncoding(name), QByteArray::fromPercentEncoding(value)});
    }
    return items;
}

// Builds the arguments that should mean the same as the query. The fixed "--pdf a.pdf" makes the
// parser answer WritePdf, which sameAsCommandLine checks before it compares anything else.
QStringList commandLine(const QByteArray &query)
{
    QStringList arguments{u"nukaporu"_s, u"--pdf"_s, u"a.pdf"_s};
    for (const auto &[name, value] : raw(query)) {
        // The value of a flag is dropped: "shuffle=1" becomes "--shuffle" alone. A flag missing
        // from this condition would leave its "1" behind as a stray argument.
        if (name == "columns-form" || name == "no-repeats" || name == "shuffle")
            arguments.append(u"--"_s + QString::fromUtf8(name)); // flags, given as 1
        else
            arguments << u"--"_s + QString::fromUtf8(name) << QString::fromUtf8(value);
    }
    return arguments;
}

// Empty both for a name the option table does not hold and for a row without a range; refused()
// then skips its range check.
std::optional<OptionRange> rangeOf(const QString &name)
{
    const SheetOption *row = FindSheetOption(name);
    return row ? row->Range : std::nullopt;
}
} // namespace

// QtTest finds the private slots through the meta-object, hence Q_OBJECT and the moc file included
// at the end. A slot ending in _data is not a test itself: it fills the table for the slot named
// before the suffix.
class tst_SheetQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsCommandLine_data();
    void sameAsCommandLine();
    void problemFont_data();
    void problemFont();
    void refused_data();
    void refused();
    void rangesAreTheCommandLines();
    void pageSendsTheWebRows();
};

void tst_SheetQuery::sameAsCommandLine_data()
{
    // No column holds the expected result, since the command line supplies it. A row must
    // therefore be good for both readers, and its flags must be known to commandLine().
    QTest::addColumn<QByteArray>("query");
    QTest::newRow("kind only") << QByteArray("year=2&kind=13");
    QTest::newRow("every number") << QByteArray(
            "year=3&kind=5&across=3&down=8&left=20&top=12&gap=4&line-gap=0&seed=7");
    QTest::newRow("choices") << QByteArray(
            "year=1&kind=0&paper=A4%E6%A8%AA&answers=%E3%81%82%E3%82%8A"
            "&numbers=%E3%81%82%E3%82%8A&columns-form=1");
    // The instruction is given but empty, and the name decodes to "-x=y": a value that starts with
    // a dash must not be read as an option.
    QTest::newRow("texts") << QByteArray("year=2&kind=1&title=%E3%81%B2%E3%81%8D%E3%81%96%E3%82%93"
                                         "&instruction=&name=-x%3Dy");
    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds; refused_data has the next
    // one up.
    QTest::newRow("class set") << QByteArray(
            "year=2&kind=4&sheets=3&answer-pages=each&seed=18446744073709551615");
    // The value decodes to " 3 ", so blanks around a number have to be accepted.
    QTest::newRow("trimmed number") << QByteArray("year=2&kind=4&across=%203%20");
    QTest::newRow("no repeats") << QByteArray("year=1&kind=4&no-repeats=1");
    QTest::newRow("mixed, shuffled") << QByteArray("year=2&kind=8,13&mix=8:5,13:15&shuffle=1");
    QTest::newRow("mixed evenly, no repeats") << QByteArray("year=2&kind=8,13&no-repeats=1");
}

// The page and the command line are two doors to one set of checks.
void tst_SheetQuery::sameAsCommandLine()
{
    QFETCH(QByteArray, query);
    const SheetQuery read = ReadSheetQuery(raw(query), Fonts);
    // Checked first, with the reader's own message printed, because the comparisons below mean
    // little for a refused query.
    QVERIFY2(read.Good(), qPrintable(read.Message));
    const CommandLineRequest expected = ParseCommandLine(commandLine(query));
    // Guards the other side: arguments the parser turns down would otherwise be compared as if
    // they were a good request.
    QCOMPARE(expected.What, CommandLineRequest::WritePdf);
    QVERIFY(read.Request.Settings == expected.Settings);
    // The texts are compared one by one, so a failure shows which text differs and both its
    // values.
    QCOMPARE(read.Request.Texts.TitleText, expected.Texts.TitleText);
    QCOMPARE(read.Request.Texts.InstructionText, expected.Texts.InstructionText);
    QCOMPARE(read.Request.Texts.NameText, expected.Texts.NameText);
    QCOMPARE(read.Request.Seed, expected.Seed);
    QCOMPARE(read.Request.Sheets, expected.Sheets);
    QCOMPARE(read.Request.Answers, expected.Answers);
}

void tst_SheetQuery::problemFont_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("font");
    QTest::addColumn<float>("size");
    const WorksheetSettings defaults;
    // An empty query column leaves only year and kind, so the font and size must be those of
    // freshly made settings.
    QTest::newRow("defaults") << QByteArray() << defaults.ProblemFontName
                              << defaults.ProblemFontSize;
    // With "font size step" in refused_data this pins the step: 10.5 is taken and 10.25 is not.
    QTest::newRow("installed family")
            << QByteArray("&font=IPAGothic&font-size=10.5") << u"IPAGothic"_s << 10.5f;
    // Size 6 is accepted here while 5.5 is refused below, which fixes the lower end of the range.
    QTest::newRow("window's name")
            << QByteArray("&font=%EF%BC%AD%EF%BC%B3%20%E6%98%8E%E6%9C%9D&font-size=6")
            << FontName::Mincho << 6.0f;
    QTest::newRow("largest") << QByteArray("&font-size=72") << defaults.ProblemFontName << 72.0f;
}

void tst_SheetQuery::problemFont()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, font);
    QFETCH(float, size);
    // The column is appended to a good year and kind, so it has to be empty or begin with '&'.
    const SheetQuery read = ReadSheetQuery(raw("year=2&kind=3" + query), Fonts);
    QVERIFY2(read.Good(), qPrintable(read.Message));
    QCOMPARE(read.Request.Settings.ProblemFontName, font);
    QCOMPARE(read.Request.Settings.ProblemFontSize, size);
}

void tst_SheetQuery::refused_data()
{
    // The parameter must match exactly, while named need only occur somewhere in the message; it
    // is often the bad value itself.
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("named"); // a word the message must hold, beside any range

    QTest::newRow("below range") << QByteArray("year=2&kind=3&across=0") << u"across"_s
                                 << u"across"_s;
    QTest::newRow("above range") << QByteArray("year=2&kind=3&down=101") << u"down"_s << u"down"_s;
    QTest::newRow("non-numeric") << QByteArray("year=2&kind=3&left=abc") << u"left"_s << u"abc"_s;
    QTest::newRow("fraction") << QByteArray("year=2&kind=3&top=1.5") << u"top"_s << u"1.5"_s;
    // A number given without a value is a fault, not a request for the default.
    QTest::newRow("empty number") << QByteArray("year=2&kind=3&gap=") << u"gap"_s << u"gap"_s;
    // Twenty digits, more than 64 bits can hold: the value must be refused rather than wrap round
    // into the range.
    QTest::newRow("huge number") << QByteArray("year=2&kind=3&line-gap=99999999999999999999")
                                 << u"line-gap"_s << u"line-gap"_s;
    QTest::newRow("no year") << QByteArray("kind=3") << u"year"_s << u"year"_s;
    QTest::newRow("no kind") << QByteArray("year=2") << u"kind"_s << u"kind"_s;
    // With both year and kind absent, the year is the one reported.
    QTest::newRow("nothing") << QByteArray() << u"year"_s << u"year"_s;
    QTest::newRow("year out of range") << QByteArray("year=4&kind=0") << u"year"_s << u"4"_s;
    // The limit for kind goes with the year: 6 is refused for year 1, while sameAsCommandLine_data
    // has 13 accepted for year 2.
    QTest::newRow("kind out of range") << QByteArray("year=1&kind=6") << u"kind"_s << u"6"_s;
    QTest::newRow("kind not a number") << QByteArray("year=1&kind=x%20y") << u"kind"_s << u"kind"_s;
    QTest::newRow("repeated") << QByteArray("year=2&kind=3&title=a&title=b") << u"title"_s
                              << u"title"_s;
    QTest::newRow("repeated year") << QByteArray("year=2&year=2&kind=3") << u"year"_s << u"year"_s;
    // A repeat is refused even when both values are the same.
    QTest::newRow("repeated font")
            << QByteArray("year=2&kind=3&font=IPAGothic&font=IPAGothic") << u"font"_s << u"font"_s;
    QTest::newRow("unknown") << QByteArray("year=2&kind=3&colour=red") << u"colour"_s
                             << u"colour"_s;
    QTest::newRow("file name") << QByteArray("year=2&kind=3&pdf=/tmp/x.pdf") << u"pdf"_s
                               << u"pdf"_s;
    QTest::newRow("help") << QByteArray("year=2&kind=3&help=1") << u"help"_s << u"help"_s;
    // Year and kind are absent too, yet list-kinds is the one to be named: a parameter the web
    // does not take is reported ahead of a missing one.
    QTest::newRow("list") << QByteArray("list-kinds=1") << u"list-kinds"_s << u"list-kinds"_s;
    QTest::newRow("flag word") << QByteArray("year=2&kind=3&columns-form=yes") << u"columns-form"_s
                               << u"yes"_s;
    QTest::newRow("paper") << QByteArray("year=2&kind=3&paper=B7") << u"paper"_s << u"B7"_s;
    QTest::newRow("answers") << QByteArray("year=2&kind=3&answers=maybe") << u"answers"_s
                             << u"maybe"_s;
    QTest::newRow("numbers") << QByteArray(
            "year=2&kind=3&numbers=%E4%B8%8B%E3%81%AB%E3%81%A4%E3%81%91%E3%82%8B")
                             << u"numbers"_s << u"numbers"_s;
    QTest::newRow("no sheets") << QByteArray("year=2&kind=3&sheets=0") << u"sheets"_s
                               << u"sheets"_s;
    QTest::newRow("too many sheets")
            << QByteArray("year=2&kind=3&sheets=101") << u"sheets"_s << u"sheets"_s;
    QTest::newRow("answer pages") << QByteArray("year=2&kind=3&answer-pages=all")
                                  << u"answer-pages"_s << u"all"_s;
    QTest::newRow("negative seed") << QByteArray("year=2&kind=3&seed=-1") << u"seed"_s << u"seed"_s;
    QTest::newRow("seed too large")
            << QByteArray("year=2&kind=3&seed=18446744073709551616") << u"seed"_s << u"seed"_s;
    // The good values on either side must not draw the blame away from down.
    QTest::newRow("fault after a good one")
            << QByteArray("year=2&kind=3&across=4&down=0&left=9") << u"down"_s << u"down"_s;
    QTest::newRow("font") << QByteArray("year=2&kind=3&font=Comic") << u"font"_s << u"Comic"_s;
    // Looks for 72, so a size that is too small is also told the upper limit.
    QTest::newRow("font size small")
            << QByteArray("year=2&kind=3&font-size=5.5") << u"font-size"_s << u"72"_s;
    QTest::newRow("font size step")
            << QByteArray("year=2&kind=3&font-size=10.25") << u"font-size"_s << u"10.25"_s;
    QTest::newRow("font size word")
            << QByteArray("year=2&kind=3&font-size=big") << u"font-size"_s << u"big"_s;
    // The bytes FF and FE occur nowhere in UTF-8.
    QTest::newRow("invalid UTF-8 title")
            << QByteArray("year=2&kind=3&title=%FF%FE") << u"title"_s << u"title"_s;
    // E3 opens a three-byte sequence, and only two bytes are there.
    QTest::newRow("cut UTF-8 sequence")
            << QByteArray("year=2&kind=3&name=%E3%81") << u"name"_s << u"name"_s;
    // C0 AF is '/' spelled in two bytes where one is enough, which UTF-8 forbids.
    QTest::newRow("overlong UTF-8") << QByteArray("year=2&kind=3&instruction=%C0%AF")
                                    << u"instruction"_s << u"instruction"_s;
    // ED A0 80 would be U+D800, half of a surrogate pair and no character by itself.
    QTest::newRow("surrogate in UTF-8")
            << QByteArray("year=2&kind=3&title=%ED%A0%80") << u"title"_s << u"title"_s;
    QTest::newRow("control character")
            << QByteArray("year=2&kind=3&title=a%0Ab") << u"title"_s << u"title"_s;
    QTest::newRow("NUL") << QByteArray("year=2&kind=3&name=%00") << u"name"_s << u"name"_s;
}

void tst_SheetQuery::refused()
{
    QFETCH(QByteArray, query);
    QFETCH(QString, parameter);
    QFETCH(QString, named);
    const SheetQuery read = ReadSheetQuery(raw(query), Fonts);
    QVERIFY(!read.Good());
    QCOMPARE(read.Parameter, parameter);
    QVERIFY2(read.Message.contains(named), qPrintable(read.Message));
    // A number's message tells its range.
    if (const std::optional<OptionRange> range = rangeOf(parameter)) {
        // Applies to any fault of a ranged parameter, not just a number out of range: a repeated
        // or empty value has to be answered with the limits too.
        QVERIFY2(read.Message.contains(u"%1 から %2"_s.arg(range->Minimum).arg(range->Maximum)),
                 qPrintable(read.Message));
    }
}

// The page's controls take their ranges from here, and the command line checks by them.
void tst_SheetQuery::rangesAreTheCommandLines()
{
    for (const SheetOption &row : SheetOptions()) {
        if (!row.Range || !row.TakenBy(FrontEnd::Web))
            continue;
        const OptionRange range = *row.Range;
        const QString name = row.Name;
        // Tries one value on top of a good year and kind. A ranged row for year would arrive here
        // as a repeat, which refused_data expects to be turned down.
        const auto accepted = [&](int value) {
            return ReadSheetQuery(
                           raw("year=2&kind=3&" + name.toUtf8() + "=" + QByteArray::number(value)),
                           Fonts)
                    .Good();
        };
        QVERIFY2(accepted(range.Minimum), qPrintable(name));
        QVERIFY2(accepted(range.Maximum), qPrintable(name));
        // Nothing in the type keeps the default between the limits, so it is tried like any other
        // value.
        QVERIFY2(accepted(range.Default), qPrintable(name));
        QVERIFY2(!accepted(range.Minimum - 1), qPrintable(name));
        QVERIFY2(!accepted(range.Maximum + 1), qPrintable(name));
    }
}

// The page and /api/options name the parameters the option table marks for the web, and
// the page sends no other.
void tst_SheetQuery::pageSendsTheWebRows()
{
    // Declared ahead of the service built on it, so it is destroyed after it.
    DrawPool pool(1, 1);
    const WebService service(Fonts, pool);
    // Asks the service directly, with no socket or server between.
    const auto body = [&](const QByteArray &path) {
        WebRequest request;
        request.Method = "GET";
        request.Path = path;
        return service.handle(request).Body;
    };
    QStringList webRows;
    for (const SheetOption &row : SheetOptions()) {
        if (row.TakenBy(FrontEnd::Web))
            webRows.append(row.Name);
    }
    QStringList offered;
    const QJsonArray parameters = QJsonDocument::fromJson(body("/api/options"))
                                          .object()
                                          .value(u"parameters"_s)
                                          .toArray();
    for (const QJsonValue &parameter : parameters)
        offered.append(parameter.toObject().value(u"name"_s).toString());
    // Compares whole lists, so the order of the table and any duplicate count as well. A reply
    // that is not JSON gives an empty list and fails here.
    QCOMPARE(offered, webRows);

    QStringList sent;
    const QString page = QString::fromUtf8(body("/"));
    const QString script = QString::fromUtf8(body("/nukaporu.js"));
    QVERIFY(!page.isEmpty() && !script.isEmpty());
    // Names are found by how they are written: a data-param attribute in the page, and a
    // single-quoted literal in params.set in the script. A name the script puts together while
    // running is not seen.
    static const QRegularExpression controlName(u"data-param=\"([^\"]+)\""_s);
    static const QRegularExpression setName(u"params\\.set\\('([^']+)'"_s);
    for (const auto &[text, pattern] : {std::pair{page, controlName}, std::pair{script, setName}}) {
        for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
            sent.append(match.captured(1));
    }
    // If the patterns stopped matching, the loop below would pass with nothing to check. Repeated
    // names count towards the ten.
    QVERIFY(sent.size() > 10);
    // Checks one direction only: a web row the page has no control for does not fail here.
    for (const QString &name : sent)
        QVERIFY2(webRows.contains(name), qPrintable(name));
}

QTEST_GUILESS_MAIN(tst_SheetQuery)
#include "tst_sheetquery.moc"
