// The web edition's routes as the server hands them requests: what each answers, the
// refusals with their status and message, the limits, and the sheets it draws.
#include "core/answercode.h"
#include "core/classset.h"
#include "core/kindcatalogue.h"
#include "core/pdffilename.h"
#include "core/sheetwords.h"
#include "sheet/fonttable.h"
#include "web/sheetdrawing.h"
#include "web/webservice.h"

#include <QDate>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <future>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace {
// The fonts given to the shared service and to the services that two tests build for themselves,
// so all of them accept the same font choices.
const QStringList Fonts{FontName::Gothic, FontName::Mincho};

// Builds a request from a method and a raw target without any socket: what stands before the first
// question mark is the path, the rest is cut at & into name and value pairs.
// "/sheet.pdf?year=2&kind=3" gives the path "/sheet.pdf" and the pairs year, 2 and kind, 3. The
// path is left as written; percent-encoding is undone in the query alone.
WebRequest request(const QByteArray &method, const QByteArray &target)
{
    WebRequest r;
    r.Method = method;
    // Counted on the target as sent, before decoding: a Japanese character in a title weighs nine
    // bytes here (%E7%B8%A6), not three. The length rows in routes_data() depend on this.
    r.TargetSize = target.size();
    const qsizetype mark = target.indexOf('?');
    r.Path = mark < 0 ? target : target.left(mark);
    if (mark >= 0) {
        for (const QByteArray &pair : target.mid(mark + 1).split('&')) {
            const qsizetype eq = pair.indexOf('=');
            // Decoding comes after both cuts, so an encoded & or = stays inside its value. The
            // bytes are passed on undecoded as text, which lets a test send invalid UTF-8 through
            // to the service.
            r.Query.append(
                    {QByteArray::fromPercentEncoding(pair.left(eq)),
                     QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : pair.mid(eq + 1))});
        }
    }
    return r;
}

// Looks a header up without regard to case, as HTTP names are, and returns the first match. A
// missing header gives an empty value, so a test that expects text fails on it by itself.
QByteArray header(const WebReply &reply, const QByteArray &name)
{
    for (const auto &[n, v] : reply.Headers) {
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return v;
    }
    return {};
}

// Counts pages by searching the bytes for page objects instead of parsing the PDF. The lookahead
// leaves out the /Type /Pages node of the page tree, which would add one to the count. It needs
// the page objects to be in plain sight in the file, not packed in compressed object streams.
int pdfPages(const QByteArray &pdf)
{
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-z])"_s);
    return int(QString::fromLatin1(pdf).count(page));
}
} // namespace

// Calls WebService::handle() directly with requests made by request(), so statuses, headers and
// bodies are tested apart from the HTTP layer. The test functions share one service; a test that
// needs another pool or changes a service's settings makes its own, so that nothing carries over
// to the next function. Functions ending in _data fill the table of rows for the function of the
// same name.
class tst_WebService : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void routes_data();
    void routes();
    void refusalNamesParameter_data();
    void refusalNamesParameter();
    void answersFromCode();
    void qrCodeOfServerAddress();
    void kindsList();
    void optionsOfferTheChecksChoices();
    void setPages_data();
    void setPages();
    void sameSeedSameSheet();
    void previewImageSize_data();
    void previewImageSize();
    void fileNameInDisposition();
    void busyPoolRefuses();
    void pageControlsAreLabelled();
    void addressesAreRelative();
    void refusalsInTeachersWords_data();
    void refusalsInTeachersWords();
    void sheetsOnlyForSets_data();
    void sheetsOnlyForSets();
    void setFileNameSaysSet();
    void fixedFilesAreKept_data();
    void fixedFilesAreKept();
    void commonHeaders();
    void readabilityNote_data();
    void readabilityNote();

private:
    // Four drawing threads and eight waiting places, in the order busyPoolRefuses() relies on. The
    // pool is declared before the service built on it, so the service is destroyed first.
    DrawPool m_pool{4, 8};
    // Optional because it is made in initTestCase(), after the font substitutions, and not
    // together with the test object.
    std::optional<WebService> m_service;
};

// Runs once before the other functions. The substitutions go in before the service is given its
// font names and before anything is drawn.
void tst_WebService::initTestCase()
{
    InstallFontSubstitutions();
    m_service.emplace(Fonts, m_pool);
}

// One row for a route or a refusal: what is sent, the status expected and how the content type
// must begin. Refusals are expected as JSON whatever type the path would otherwise have answered
// with.
void tst_WebService::routes_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("type"); // the start of the content type

    // A query that draws a sheet, with its question mark, so rows add more parameters with &. It
    // is 21 bytes long; the row "longest taken" takes its length into account.
    const QByteArray good = "?year=2&kind=3&seed=1";
    QTest::newRow("page") << QByteArray("GET") << QByteArray("/") << 200 << QByteArray("text/html");
    QTest::newRow("script") << QByteArray("GET") << QByteArray("/nukaporu.js") << 200
                            << QByteArray("text/javascript");
    QTest::newRow("style") << QByteArray("GET") << QByteArray("/nukaporu.css") << 200
                           << QByteArray("text/css");
    QTest::newRow("icon") << QByteArray("GET") << QByteArray("/favicon.svg") << 200
                          << QByteArray("image/svg+xml");
    QTest::newRow("kinds") << QByteArray("GET") << QByteArray("/api/kinds") << 200
                           << QByteArray("application/json");
    QTest::newRow("options") << QByteArray("GET") << QByteArray("/api/options") << 200
                             << QByteArray("application/json");
    QTest::newRow("sheet") << QByteArray("GET") << "/sheet.pdf" + good << 200
                           << QByteArray("application/pdf");
    // HEAD is answered with the same status and type as GET, and routes() wants a body here as
    // well: handle() leaves it in the reply, and dropping it is up to whoever sends the reply.
    QTest::newRow("head") << QByteArray("HEAD") << "/sheet.pdf" + good << 200
                          << QByteArray("application/pdf");
    QTest::newRow("image") << QByteArray("GET") << "/sheet.png" + good << 200
                           << QByteArray("image/png");
    QTest::newRow("set") << QByteArray("GET") << "/set.pdf" + good + "&sheets=2" << 200
                         << QByteArray("application/pdf");
    // A dated, scored 百ます sheet and a class set of them, with no kind.
    QTest::newRow("grid") << QByteArray("GET")
                          << QByteArray("/sheet.png?grid-drill=plus&header=date,score&seed=1")
                          << 200 << QByteArray("image/png");
    QTest::newRow("grid with its key")
            << QByteArray("GET") << QByteArray("/sheet.pdf?grid-drill=minus&answers=below&seed=3")
            << 200 << QByteArray("application/pdf");
    QTest::newRow("set of grids")
            << QByteArray("GET")
            << QByteArray("/set.pdf?grid-drill=times&grid-size=5x10&header=score&sheets=30&seed=2")
            << 200 << QByteArray("application/pdf");
    QTest::newRow("unknown path") << QByteArray("GET") << QByteArray("/admin") << 404
                                  << QByteArray("application/json");
    // The page is served at "/" alone; a file name one might guess for it is an unknown path, with
    // or without a query.
    QTest::newRow("path with query") << QByteArray("GET") << QByteArray("/index.html?x=1") << 404
                                     << QByteArray("application/json");
    QTest::newRow("post") << QByteArray("POST") << "/sheet.pdf" + good << 405
                          << QByteArray("application/json");
    QTest::newRow("delete page") << QByteArray("DELETE") << QByteArray("/") << 405
                                 << QByteArray("application/json");
    // The path is judged before the method: POST to an unknown path is 404, while POST to a known
    // one, two rows up, is 405.
    QTest::newRow("post unknown") << QByteArray("POST") << QByteArray("/x") << 404
                                  << QByteArray("application/json");
    QTest::newRow("bad value") << QByteArray("GET") << QByteArray("/sheet.png?year=2&kind=3&down=0")
                               << 400 << QByteArray("application/json");
    QTest::newRow("no query") << QByteArray("GET") << QByteArray("/sheet.pdf") << 400
                              << QByteArray("application/json");
    // Too many sheets answers 413, like an over-long address, and not the 400 of a bad value; a
    // count of 0 is refused with 400 in refusalNamesParameter_data().
    QTest::newRow("too many sheets") << QByteArray("GET") << "/set.pdf" + good + "&sheets=101"
                                     << 413 << QByteArray("application/json");
    // The title alone is 5000 bytes, and the row expects the refusal for length although the other
    // parameters are good.
    QTest::newRow("over-long") << QByteArray("GET")
                               << "/sheet.pdf" + good + "&title=" + QByteArray(5000, 'a') << 413
                               << QByteArray("application/json");
    // A long title that must still be drawn. The path is 10 bytes, good is 21 and "&title=" is 7;
    // with the title's MaximumTargetBytes - 36 - 21 that makes a target 19 bytes under the limit.
    // Since good.size() is taken off again, changing good leaves the total as it is.
    QTest::newRow("longest taken")
            << QByteArray("GET")
            << "/sheet.png" + good + "&title="
                       + QByteArray(WebService::MaximumTargetBytes - 36 - good.size(), 'a')
            << 200 << QByteArray("image/png");
}

// Sends one row to the shared service and checks the reply as a client would depend on it: the
// status and type first, then that the body really is of the type it claims.
void tst_WebService::routes()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QByteArray, type);
    const WebRequest sent = request(method, target);
    // A check on the table, not on the service: a row that grows past the limit by accident stops
    // here, instead of failing later with a 413 that looks like the service's doing.
    QVERIFY(sent.TargetSize <= WebService::MaximumTargetBytes || status == 413);
    const WebReply reply = m_service->handle(sent);
    QCOMPARE(reply.Status, status);
    QVERIFY2(reply.ContentType.startsWith(type), reply.ContentType.constData());
    QVERIFY(!reply.Body.isEmpty());
    // HTTP requires a 405 to name the methods the path does take.
    if (status == 405)
        QCOMPARE(header(reply, "Allow"), QByteArray("GET, HEAD"));
    // The body must parse as JSON for successes and refusals alike, and a refusal must carry a
    // message, since the page has that text to show.
    if (type == "application/json") {
        QJsonParseError error;
        const QJsonDocument body = QJsonDocument::fromJson(reply.Body, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        if (status >= 400)
            QVERIFY(!body.object().value(u"message"_s).toString().isEmpty());
    }
    // Checked for the HEAD row too. The mark at the start tells a PDF from an error body sent
    // under the wrong type.
    if (type == "application/pdf")
        QVERIFY(reply.Body.startsWith("%PDF-"));
    // Decoded in full, because a damaged image can still have the right type and first bytes.
    if (type == "image/png")
        QVERIFY(!QImage::fromData(reply.Body, "PNG").isNull());
}

// The column "range" holds a piece of the message that must appear: the allowed range where there
// is one, otherwise the words that explain the refusal.
void tst_WebService::refusalNamesParameter_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("range");

    QTest::newRow("across") << QByteArray("/sheet.pdf?year=2&kind=3&across=16") << u"across"_s
                            << u"1 から 15"_s;
    // An answer code: mistyped, missing, or beside what it decides itself.
    const QByteArray code = AnswerCodeOf(WorksheetSettings(), 42, 3).toLatin1();
    // Puts 7 in the first place, or 8 where a 7 stands already, so the altered code differs from
    // the good one whatever it began with, and keeps its length.
    QByteArray altered = code;
    altered[0] = altered[0] == '7' ? '8' : '7';
    // The address says "code", but the refusal names "answers-for", the parameter that /answers
    // stands for. The next two rows expect the same name.
    QTest::newRow("code altered") << "/answers?code=" + altered << u"answers-for"_s
                                  << u"答えのコードが正しくありません"_s;
    QTest::newRow("no code") << QByteArray("/answers") << u"answers-for"_s
                             << u"答えのコードを入力してください"_s;
    QTest::newRow("code and kind") << "/answers?kind=3&code=" + code << u"answers-for"_s
                                   << u"「答えのコード」と「問題の種類」はいっしょに使えません"_s;
    // Both values are equal and allowed, and it is still refused: a parameter may be given once.
    // The message names the parameter as the address wrote it.
    QTest::newRow("repeated") << QByteArray("/sheet.png?year=2&kind=3&top=9&top=9") << u"top"_s
                              << u"top"_s;
    // C3 opens a two-byte character, but 28 is an opening parenthesis and cannot continue it, so
    // the title is not valid UTF-8. It must be refused, not drawn with a replacement character.
    QTest::newRow("invalid UTF-8")
            << QByteArray("/set.pdf?year=2&kind=3&title=%C3%28") << u"title"_s << u"UTF-8"_s;
    // The bounds are taken from ClassSetChoice, so the row follows when the limits change; the
    // words between them must match the message exactly.
    QTest::newRow("sheets") << QByteArray("/set.pdf?year=2&kind=3&sheets=0") << u"sheets"_s
                            << u"%1 から %2"_s.arg(ClassSetChoice::MinimumSheets)
                                       .arg(ClassSetChoice::MaximumSheets);
    // With a year but no kind the refusal names "kind", the parameter that is absent, so the page
    // can point at the control left empty.
    QTest::newRow("missing kind") << QByteArray("/sheet.pdf?year=3") << u"kind"_s
                                  << u"「問題の種類」"_s;
    QTest::newRow("grid size without a grid")
            << QByteArray("/sheet.png?year=2&kind=3&grid-size=5x10") << u"grid-size"_s
            << u"百ます計算のときだけ"_s;
}

// The refusal names its parameter for the program and explains itself for the reader. The last
// check looks for kana (U+3040 to U+30FF): a message in English, or one made of kanji alone, does
// not pass.
void tst_WebService::refusalNamesParameter()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, parameter);
    QFETCH(QString, range);
    const WebReply reply = m_service->handle(request("GET", target));
    QCOMPARE(reply.Status, 400);
    const QJsonObject body = QJsonDocument::fromJson(reply.Body).object();
    QCOMPARE(body.value(u"parameter"_s).toString(), parameter);
    const QString message = body.value(u"message"_s).toString();
    QVERIFY2(message.contains(range), qPrintable(message));
    // In Japanese.
    QVERIFY2(message.contains(QRegularExpression(u"[\\x{3040}-\\x{30FF}]"_s)), qPrintable(message));
}

void tst_WebService::answersFromCode()
{
    // The address a sheet's code leads to: its answer page alone, named as an answer page.
    WorksheetSettings settings;
    // The settings need only be ones a sheet can be drawn from: the code made from them is all the
    // service gets.
    settings.Grade = 2;
    settings.KindIndex = 13;
    const QByteArray code = AnswerCodeOf(settings, 42, 3).toLatin1();
    // Sent in lower case here and as it was made further down, so both spellings have to be read
    // as the same code.
    const WebReply reply = m_service->handle(request("GET", "/answers?code=" + code.toLower()));
    QCOMPARE(reply.Status, 200);
    QCOMPARE(reply.ContentType, QByteArray("application/pdf"));
    // One page means the answers came without the problem page.
    QCOMPARE(pdfPages(reply.Body), 1);
    // Japanese stands percent-encoded in the header, so the text looked for is encoded the same
    // way before the search.
    QVERIFY2(header(reply, "Content-Disposition").contains(QUrl::toPercentEncoding(u"（答え）"_s)),
             header(reply, "Content-Disposition").constData());
    // The same as the page's own parameter.
    const WebReply same = m_service->handle(request("GET", "/sheet.pdf?answers-for=" + code));
    QCOMPARE(same.Status, 200);
    QCOMPARE(pdfPages(same.Body), 1);
}

// Follows the path a printed sheet takes: a set is drawn, its pages are turned into images, the QR
// codes are read from them and the addresses found are asked of the same service. It needs
// pdftoppm and zbarimg on the machine; a tool that cannot be started fails the test.
void tst_WebService::qrCodeOfServerAddress()
{
    // The server's public address, not the client's: every page of a set carries a QR code
    // that this server answers with that page's answer page; a client cannot choose one.
    const QString address = u"https://school.example/nukaporu/"_s;
    // A service of its own, since setAnswerAddress() changes the service: set on the shared one,
    // it would put QR codes on the sheets of the tests after this one.
    WebService service(Fonts, m_pool);
    service.setAnswerAddress(address);
    const WebReply set = service.handle(request("GET", "/set.pdf?year=2&kind=13&seed=9&sheets=2"));
    QCOMPARE(set.Status, 200);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(u"set.pdf"_s);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(set.Body);
    // Closed before pdftoppm opens it, so that what is still buffered is on disk.
    file.close();
    QStringList codes;
    // Pages are counted from 1, as pdftoppm counts them; -f and -l are given the same number to
    // take one page at a time.
    for (int page = 1; page <= 2; ++page) {
        const QString n = QString::number(page);
        const QString png = dir.filePath(u"page"_s + n);
        // With -singlefile, pdftoppm adds ".png" to the name it is given and no page number. That
        // is why png has no ending here and gets one where zbarimg is called.
        QCOMPARE(QProcess::execute(u"pdftoppm"_s,
                                   {u"-r"_s,
                                    u"300"_s,
                                    u"-f"_s,
                                    n,
                                    u"-l"_s,
                                    n,
                                    u"-singlefile"_s,
                                    u"-png"_s,
                                    pdf,
                                    png}),
                 0);
        QProcess read;
        // Read through a QProcess object because its output is needed; --raw prints the bare
        // content of the code, without the kind of code before it.
        read.start(u"zbarimg"_s, {u"--quiet"_s, u"--raw"_s, png + u".png"_s});
        QVERIFY(read.waitForFinished(60000));
        QCOMPARE(read.exitCode(), 0);
        const QString url = QString::fromUtf8(read.readAllStandardOutput()).trimmed();
        QVERIFY2(url.startsWith(address + u"answers?code="_s), qPrintable(url));
        // 13 is the length of "answers?code=", so what is left is the code alone. The check above
        // has made sure the address begins that way.
        const QString code = url.mid(address.size() + 13);
        // Two pages with the same code would lead a reader of the second sheet to the answers of
        // the first.
        QVERIFY(!codes.contains(code));
        codes.append(code);
        // The code as read from paper, not as the service made it, must bring up one answer page.
        const WebReply answers = service.handle(request("GET", "/answers?code=" + code.toLatin1()));
        QCOMPARE(answers.Status, 200);
        QCOMPARE(pdfPages(answers.Body), 1);
    }
    // The address is the server's to set. Offered as a parameter it is refused outright, and not
    // ignored, so nobody can have sheets printed that point elsewhere.
    const WebReply refused = service.handle(request(
            "GET", "/sheet.pdf?year=2&kind=13&answer-address=https%3A%2F%2Fevil.example%2F"));
    QCOMPARE(refused.Status, 400);
}

// Compares the list with the catalogue place by place, so the order counts too. The sizes are
// compared first, which keeps the index within both lists.
void tst_WebService::kindsList()
{
    const WebReply reply = m_service->handle(request("GET", "/api/kinds"));
    const QJsonArray kinds = QJsonDocument::fromJson(reply.Body).array();
    const QList<ProblemKind> all = AllKinds();
    QCOMPARE(kinds.size(), all.size());
    int columnKinds = 0;
    for (int i = 0; i < all.size(); ++i) {
        const QJsonObject kind = kinds[i].toObject();
        QCOMPARE(kind.value(u"year"_s).toInt(), all[i].Grade);
        QCOMPARE(kind.value(u"row"_s).toInt(), all[i].KindIndex);
        QCOMPARE(kind.value(u"label"_s).toString(), all[i].Label);
        const bool columns = kind.value(u"columnForm"_s).toBool();
        QCOMPARE(columns, KindHasColumnForm(all[i].Grade, all[i].KindIndex));
        // Adds 1 for a kind that has a column form and 0 for one without.
        columnKinds += columns;
    }
    // Some kinds but not all must have the form; otherwise the comparison in the loop would also
    // hold for a flag that is the same everywhere.
    QVERIFY(columnKinds > 0 && columnKinds < all.size());
}

// Every choice the page offers passes the checks, and every start value is the default.
void tst_WebService::optionsOfferTheChecksChoices()
{
    const QJsonObject options
            = QJsonDocument::fromJson(m_service->handle(request("GET", "/api/options")).Body)
                      .object();
    // Asks for a sheet that is good but for the one parameter under test, so a refusal can be put
    // down to that parameter. Name and value are encoded because some values are Japanese.
    const auto accepted = [&](const QString &name, const QString &value) {
        const QByteArray target = "/sheet.pdf?year=2&kind=3&" + QUrl::toPercentEncoding(name) + "="
                                  + QUrl::toPercentEncoding(value);
        return m_service->handle(request("HEAD", target)).Status == 200;
    };
    // Reads a list whose entries are either plain words or objects with a "value" beside what is
    // shown. A key that does not exist gives an empty list, which the size check below catches.
    const auto values = [&](const QString &key) {
        QStringList found;
        for (const QJsonValue &v : options.value(key).toArray())
            found.append(v.isObject() ? v.toObject().value(u"value"_s).toString() : v.toString());
        return found;
    };
    // The key in the options beside the parameter in the address; they differ for the fonts,
    // "fonts" against "font".
    const QList<std::pair<QString, QString>> lists{{u"paper"_s, u"paper"_s},
                                                   {u"answers"_s, u"answers"_s},
                                                   {u"numbers"_s, u"numbers"_s},
                                                   {u"fonts"_s, u"font"_s}};
    for (const auto &[key, parameter] : lists) {
        const QStringList offered = values(key);
        QVERIFY2(offered.size() >= 2, qPrintable(key));
        for (const QString &value : offered)
            QVERIFY2(accepted(parameter, value), qPrintable(parameter + u'=' + value));
        // The start value stands under the key with "Value" added, such as "paperValue", except
        // for the fonts, where it is "fontValue". It must be one of the choices offered, or the
        // page would start with nothing chosen.
        QVERIFY(offered.contains(
                options.value(key == u"fonts"_s ? u"fontValue"_s : key + u"Value"_s).toString()));
    }
    // Compared with the catalogue's words, as accepted() asks for a single sheet and these words
    // are about the answer pages of a set.
    QCOMPARE(values(u"answerPages"_s), AnswerPagesWords());
    const QJsonObject ranges = options.value(u"ranges"_s).toObject();
    for (const QString &name : ranges.keys()) {
        const QJsonObject range = ranges.value(name).toObject();
        // accepted() asks /sheet.pdf, which refuses more than one sheet (see
        // sheetsOnlyForSets_data()), so the top of this range cannot be tried there.
        if (name == u"sheets"_s)
            continue;
        // Both ends of a range belong to it. Going through a variant writes a whole number without
        // a decimal part and keeps a fraction as it is.
        QVERIFY2(accepted(name, range.value(u"min"_s).toVariant().toString()), qPrintable(name));
        QVERIFY2(accepted(name, range.value(u"max"_s).toVariant().toString()), qPrintable(name));
        // One above the top must be refused: across goes from 1 to 15, so 15 is taken and 16 is
        // not. A range shown wider or narrower than the one checked fails here or just above.
        QVERIFY2(!accepted(name, QString::number(range.value(u"max"_s).toDouble() + 1)),
                 qPrintable(name));
    }
    // Without these names the loop could have passed on an empty object.
    QVERIFY(ranges.contains(u"across"_s) && ranges.contains(u"font-size"_s)
            && ranges.contains(u"sheets"_s));
}

// An answer page for a sheet adds one page, wherever it is put: 3 sheets with "each" make 6 pages,
// 5 with "end" make 10. Where the query says nothing about answers there are none, so the largest
// set has as many pages as sheets, and with no number given one sheet is made.
void tst_WebService::setPages_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<int>("pages");
    QTest::newRow("one sheet") << QByteArray("") << 1;
    QTest::newRow("three") << QByteArray("&sheets=3&answer-pages=none") << 3;
    QTest::newRow("three with answers") << QByteArray("&sheets=3&answer-pages=each") << 6;
    QTest::newRow("answers at the end") << QByteArray("&sheets=5&answer-pages=end") << 10;
    QTest::newRow("largest") << QByteArray("&sheets=")
                                        + QByteArray::number(ClassSetChoice::MaximumSheets)
                             << ClassSetChoice::MaximumSheets;
}

void tst_WebService::setPages()
{
    QFETCH(QByteArray, query);
    QFETCH(int, pages);
    const WebReply reply
            = m_service->handle(request("GET", "/set.pdf?year=3&kind=2&seed=4" + query));
    QCOMPARE(reply.Status, 200);
    QCOMPARE(pdfPages(reply.Body), pages);
    // A set is sent to be saved, whereas a single sheet is sent "inline" (see
    // fileNameInDisposition()).
    QVERIFY(header(reply, "Content-Disposition").startsWith("attachment;"));
}

// The seed in the address gives the same problems again; another seed others.
void tst_WebService::sameSeedSameSheet()
{
    // Returns the whole PNG, so the comparison covers the drawing and its encoding: nothing that
    // changes from one request to the next may get into the file.
    const auto image = [&](const QByteArray &seed) {
        return m_service->handle(request("GET", "/sheet.png?year=2&kind=13&seed=" + seed)).Body;
    };
    QCOMPARE(image("42"), image("42"));
    // Also keeps the check above honest: if both requests were refused with the same error body,
    // the images would be equal here too.
    QVERIFY(image("42") != image("43"));
}

// The sizes are those of the paper in millimetres, as it lies: A4横 is 297 wide and 210 high. The
// word for upright or sideways is percent-encoded in the parameter.
void tst_WebService::previewImageSize_data()
{
    QTest::addColumn<QByteArray>("paper");
    QTest::addColumn<int>("widthMm");
    QTest::addColumn<int>("heightMm");
    QTest::newRow("B5縦") << QByteArray("B5%E7%B8%A6") << 182 << 257;
    QTest::newRow("A4横") << QByteArray("A4%E6%A8%AA") << 297 << 210;
    QTest::newRow("B6縦") << QByteArray("B6%E7%B8%A6") << 128 << 182;
}

void tst_WebService::previewImageSize()
{
    QFETCH(QByteArray, paper);
    QFETCH(int, widthMm);
    QFETCH(int, heightMm);
    const WebReply reply
            = m_service->handle(request("GET", "/sheet.png?year=1&kind=0&seed=3&paper=" + paper));
    QCOMPARE(reply.Status, 200);
    const QImage image = QImage::fromData(reply.Body, "PNG");
    // Pixels in a millimetre at half of PreviewImageDpi, with 25.4 mm to the inch. B5縦 is 182 mm
    // wide, so its image must be 182 x PreviewImageDpi / 50.8 pixels wide, rounded.
    const double perMm = PreviewImageDpi / 25.4 * 0.5;
    QCOMPARE(image.width(), qRound(widthMm * perMm));
    QCOMPARE(image.height(), qRound(heightMm * perMm));
    // Something is drawn on the white paper.
    int dark = 0;
    // Looks at every second pixel of every second row, a quarter of the image, which is plenty to
    // tell a drawn sheet from a blank one.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            dark += qGray(image.pixel(x, y)) < 128;
    QVERIFY(dark > 100);
}

void tst_WebService::fileNameInDisposition()
{
    // A slash, quotation marks, a space and Japanese: characters that would break a file name or
    // end the quoted header value early if they were passed on as they are.
    const QString title = u"たし算 1/2 \"れんしゅう\""_s;
    // The file name contains the date. Taken before and after the request, so a run across
    // midnight accepts the name of either day.
    const QDate before = QDate::currentDate();
    const WebReply reply = m_service->handle(request(
            "GET", "/sheet.pdf?year=1&kind=0&seed=1&title=" + QUrl::toPercentEncoding(title)));
    const QDate after = QDate::currentDate();
    const QByteArray disposition = header(reply, "Content-Disposition");
    // The plain name is for clients that do not read the encoded one; filename* carries the real
    // name and is preferred by those that do.
    QVERIFY2(disposition.startsWith("inline; filename=\"nukaporu.pdf\"; filename*=UTF-8''"),
             disposition.constData());
    // The two quotation marks stand after the character set with an empty language between them;
    // the encoded name begins 2 characters on from the first.
    const QByteArray encoded = disposition.mid(disposition.indexOf("''") + 2);
    // RFC 6266 / 5987: only attribute characters, everything else percent-encoded.
    QVERIFY(QRegularExpression(u"^[A-Za-z0-9!#$&+.^_`|~%-]+$"_s)
                    .match(QString::fromLatin1(encoded))
                    .hasMatch());
    // The expected name comes from the same function the program names its files with, so this
    // checks that the name survives the encoding, not how a title is cleaned.
    const QString name = QString::fromUtf8(QByteArray::fromPercentEncoding(encoded));
    QVERIFY2(name == SuggestedPdfFileName(title, before)
                     || name == SuggestedPdfFileName(title, after),
             qPrintable(name));
}

// With every drawing thread busy and the queue full, a sheet is refused at once, to be asked
// again later; the page itself needs no drawing thread.
void tst_WebService::busyPoolRefuses()
{
    // One drawing thread and no place to wait: a single job fills the pool.
    DrawPool pool(1, 0);
    const WebService service(Fonts, pool);
    std::promise<void> started;
    std::promise<void> release;
    // The job blocks until release is given, so it is started from a thread of its own and the
    // test can go on meanwhile.
    std::thread holder([&] {
        pool.run([&] {
            started.set_value();
            release.get_future().wait();
        });
    });
    // Waits until the job is really running. Without this the request below might find the drawing
    // thread free and be answered with a sheet.
    started.get_future().wait();
    const WebReply refused = service.handle(request("GET", "/sheet.pdf?year=1&kind=0"));
    QCOMPARE(refused.Status, 503);
    // A 503 tells the client when to come back, so the page can ask again by itself.
    QCOMPARE(header(refused, "Retry-After"), QByteArray::number(WebService::RetryAfterSeconds));
    QCOMPARE(service.handle(request("GET", "/")).Status, 200);
    // Must come before the join: the holder's job waits for it, and joining first would wait for
    // good.
    release.set_value();
    holder.join();
    // The thread is free again once the job is done; a refusal leaves nothing behind that keeps
    // the pool busy.
    QCOMPARE(service.handle(request("GET", "/sheet.pdf?year=1&kind=0")).Status, 200);
}

// Every control of the page has a label tied to it by its id or around it.
void tst_WebService::pageControlsAreLabelled()
{
    const QString page = QString::fromUtf8(m_service->handle(request("GET", "/")).Body);
    // Finds input and select tags that have an id; the second capture is the id, which a label's
    // "for" must repeat.
    static const QRegularExpression control(u"<(input|select)\\b[^>]*\\bid=\"([^\"]+)\""_s);
    int controls = 0;
    for (const QRegularExpressionMatch &m : control.globalMatch(page)) {
        ++controls;
        const QString id = m.captured(2);
        const qsizetype at = m.capturedStart();
        // Inside a label if the last one opened before the control has not been closed since. When
        // no label came before, both searches give -1 and the control does not count as wrapped.
        const bool wrapped
                = page.lastIndexOf(u"<label"_s, at) > page.lastIndexOf(u"</label>"_s, at);
        QVERIFY2(wrapped || page.contains(u"for=\"%1\""_s.arg(id)), qPrintable(id));
    }
    // Guards against the expression finding nothing, which would let the loop pass without a
    // single check.
    QVERIFY(controls >= 15);
    QVERIFY(page.contains(u"lang=\"ja\""_s));
    // Nothing from elsewhere: every address is the server's own.
    QVERIFY(!page.contains(u"http:"_s) && !page.contains(u"https:"_s));
}

// Behind a proxy the page may live under a folder (/nukaporu/): every address the page and
// its script ask for is relative to the page, none from the root.
void tst_WebService::addressesAreRelative()
{
    const QString page = QString::fromUtf8(m_service->handle(request("GET", "/")).Body);
    const QString script
            = QString::fromUtf8(m_service->handle(request("GET", "/nukaporu.js")).Body);
    // Takes the value of href, src and action. One that starts with a slash would skip the folder:
    // "/sheet.png" asked from /nukaporu/ goes to the root, where a proxy may serve something else.
    static const QRegularExpression attribute(u"\\b(?:href|src|action)=\"([^\"]*)\""_s);
    int addresses = 0;
    for (const QRegularExpressionMatch &m : attribute.globalMatch(page)) {
        ++addresses;
        QVERIFY2(!m.captured(1).startsWith(u'/'), qPrintable(m.captured(0)));
    }
    // As with the controls, a least number shows that the loop had something to check.
    QVERIFY(addresses >= 3);
    // A string in the script that starts with a slash is a path from the root.
    static const QRegularExpression rooted(u"['\"`]/"_s);
    const QRegularExpressionMatch found = rooted.match(script);
    // On failure prints 80 characters of the script, starting 40 before the match, to show where
    // the address stands.
    QVERIFY2(!found.hasMatch(), qPrintable(script.mid(found.capturedStart() - 40, 80)));
    // The search above also passes on an empty or changed script; these two strings show that the
    // addresses are there, in their relative form.
    QVERIFY(script.contains(u"'sheet.png?'"_s) && script.contains(u"fetch('api/kinds')"_s));
}

// The words expected are the labels a teacher sees: 「横に」 where the address says across, 「答え」 where
// it says answers. A value that is not known is quoted back, as 「xyz」 is.
void tst_WebService::refusalsInTeachersWords_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("says");
    QTest::newRow("across") << QByteArray("/sheet.pdf?year=2&kind=1&across=0")
                            << u"「横に」には 1 から 15"_s;
    QTest::newRow("no kind") << QByteArray("/sheet.pdf?year=2") << u"「問題の種類」"_s;
    QTest::newRow("unknown kind") << QByteArray("/sheet.png?year=2&kind=xyz") << u"「xyz」"_s;
    QTest::newRow("year") << QByteArray("/set.pdf?year=9&kind=1") << u"「学年」には"_s;
    QTest::newRow("answers") << QByteArray("/sheet.pdf?year=2&kind=1&answers=zz")
                             << u"「答え」には"_s;
    QTest::newRow("grid size without a grid")
            << QByteArray("/sheet.pdf?year=2&kind=1&grid-size=5x5")
            << u"「百ます計算の大きさ」は百ます計算のときだけの設定です（「百ます計算」といっしょに"_s;
    QTest::newRow("1〜9 without a grid") << QByteArray("/set.pdf?year=2&kind=1&grid-from-one=1")
                                         << u"「かけ算を 1〜9 で」は百ます計算のときだけ"_s;
}

// The page shows a refusal beside its control: never the command line's option names or
// its pointers to --list-kinds.
void tst_WebService::refusalsInTeachersWords()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, says);
    const WebReply reply = m_service->handle(request("GET", target));
    QCOMPARE(reply.Status, 400);
    const QString message
            = QJsonDocument::fromJson(reply.Body).object().value(u"message"_s).toString();
    // Two hyphens in a row catch any long option name, not just the ones known today.
    QVERIFY2(!message.contains(u"--"_s) && !message.contains(u"list-kinds"_s), qPrintable(message));
    QVERIFY2(message.contains(says), qPrintable(message));
}

// A number of sheets belongs to a set: on a single sheet or its preview it is refused,
// named, never quietly dropped; one sheet asked as one is that sheet.
void tst_WebService::sheetsOnlyForSets_data()
{
    // The same parameter is asked of a sheet, its preview and a set. 30 or 5 sheets are refused
    // for the first two, with words that point to making a set; 1 is taken, because it asks for
    // what a single sheet already is.
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says"); // what the refusal's message tells, in part
    const QString useSet = u"まとめて作る"_s;
    QTest::newRow("sheet, 30") << QByteArray("/sheet.pdf?year=2&kind=1&sheets=30") << 400 << useSet;
    QTest::newRow("preview, 5") << QByteArray("/sheet.png?year=2&kind=1&sheets=5") << 400 << useSet;
    QTest::newRow("sheet, not a number")
            << QByteArray("/sheet.pdf?year=2&kind=1&sheets=") << 400 << QString();
    QTest::newRow("sheet, 1") << QByteArray("/sheet.pdf?year=2&kind=1&sheets=1") << 200
                              << QString();
    QTest::newRow("set, 3") << QByteArray("/set.pdf?year=2&kind=1&sheets=3") << 200 << QString();
}

void tst_WebService::sheetsOnlyForSets()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QString, says);
    const WebReply reply = m_service->handle(request("GET", target));
    QCOMPARE(reply.Status, status);
    if (status == 400) {
        const QJsonObject body = QJsonDocument::fromJson(reply.Body).object();
        // The refusal belongs to the "sheets" control, although the number itself would be good
        // for a set.
        QCOMPARE(body.value(u"parameter"_s).toString(), u"sheets"_s);
        QVERIFY2(body.value(u"message"_s).toString().contains(says),
                 qPrintable(body.value(u"message"_s).toString()));
    }
}

// A class set's file says it is one, as the window's does.
void tst_WebService::setFileNameSaysSet()
{
    const QString title = u"たし算"_s;
    const QByteArray target
            = "/set.pdf?year=1&kind=0&sheets=4&title=" + QUrl::toPercentEncoding(title);
    const QDate before = QDate::currentDate();
    const WebReply reply = m_service->handle(request("GET", target));
    const QDate after = QDate::currentDate();
    QCOMPARE(reply.Status, 200);
    const QByteArray disposition = header(reply, "Content-Disposition");
    QVERIFY2(disposition.startsWith("attachment;"), disposition.constData());
    // The name is taken from after the two quotation marks and decoded, as in
    // fileNameInDisposition(); the dates around the request again allow for midnight.
    const QString name = QString::fromUtf8(
            QByteArray::fromPercentEncoding(disposition.mid(disposition.indexOf("''") + 2)));
    QVERIFY2(name == SuggestedClassSetPdfFileName(title, 4, before)
                     || name == SuggestedClassSetPdfFileName(title, 4, after),
             qPrintable(name));
    // Spelled out by hand for the 4 sheets asked for, because the comparison above would also hold
    // if the naming function itself lost the count.
    QVERIFY(name.contains(u"_4枚組_"_s));
}

// The two lists under /api count as fixed files too: they take no query here and carry a tag just
// as the page does.
void tst_WebService::fixedFilesAreKept_data()
{
    QTest::addColumn<QByteArray>("path");
    for (const char *path :
         {"/", "/nukaporu.js", "/nukaporu.css", "/favicon.svg", "/api/kinds", "/api/options"})
        QTest::newRow(path) << QByteArray(path);
}

// The page's own files may be kept by the browser: each carries a tag, and a request with
// the tag of the copy kept gets 304 without a body, one with another tag the file.
void tst_WebService::fixedFilesAreKept()
{
    QFETCH(QByteArray, path);
    const WebReply first = m_service->handle(request("GET", path));
    QCOMPARE(first.Status, 200);
    const QByteArray tag = header(first, "ETag");
    // HTTP wants a tag in quotation marks. More than 10 characters with both marks leaves at least
    // 9 for the tag itself.
    QVERIFY(tag.startsWith('"') && tag.endsWith('"') && tag.size() > 10);
    // Despite its name, no-cache lets the browser keep a copy but makes it ask before each use,
    // which is what brings the tag back and gets the 304.
    QCOMPARE(header(first, "Cache-Control"), QByteArray("no-cache"));
    WebRequest again = request("GET", path);
    // A browser may send several tags. Ours comes second, so comparing the whole header with the
    // tag, or looking at the first alone, would miss it.
    again.IfNoneMatch = "\"other\", " + tag;
    const WebReply unchanged = m_service->handle(again);
    QCOMPARE(unchanged.Status, 304);
    QVERIFY(unchanged.Body.isEmpty());
    again.IfNoneMatch = "\"other\"";
    const WebReply changed = m_service->handle(again);
    QCOMPARE(changed.Status, 200);
    // An unknown tag must bring the whole file again, the same bytes as the first time.
    QCOMPARE(changed.Body, first.Body);
}

void tst_WebService::commonHeaders()
{
    const auto headers = WebService::commonHeaders();
    // Compares names exactly, unlike header(), so the spelling in the list counts here.
    const auto value = [&](const QByteArray &name) {
        for (const auto &[n, v] : headers)
            if (n == name)
                return v;
        return QByteArray();
    };
    QVERIFY(value("Content-Security-Policy").startsWith("default-src 'self'"));
    // Rules out 'unsafe-inline' and 'unsafe-eval' with one word, which also means the page must
    // keep its scripts and styles in files of their own.
    QVERIFY(!value("Content-Security-Policy").contains("unsafe"));
    QCOMPARE(value("X-Content-Type-Options"), QByteArray("nosniff"));
}

// "told" says whether there is a note, "grid" whether a better grid comes with it. The two can
// differ: a sheet may be hard to read with no grid that would help.
void tst_WebService::readabilityNote_data()
{
    QTest::addColumn<QByteArray>("query");
    QTest::addColumn<bool>("told");
    QTest::addColumn<bool>("grid");

    // clang-format off
    QTest::newRow("default sheet") << QByteArray("year=1&kind=0&seed=2") << false << false;
    QTest::newRow("long division in columns") << QByteArray("year=3&kind=24&columns-form=1&seed=2") << true << true;
    QTest::newRow("one line on B6横") << QByteArray("year=1&kind=0&paper=B6%E6%A8%AA&seed=2") << true << true;
    // The same sheet as in the second row with readable=1 added: the grid is put right before
    // drawing, so there is nothing left to say.
    QTest::newRow("the readable grid asked for") << QByteArray("year=3&kind=24&columns-form=1&readable=1&seed=2") << false << false;
    // B6横 is 182 mm by 128 mm. Margins of 60 on the left and 50 at the top leave at most 122 by 78
    // mm for long problems, so the note comes without a grid to offer.
    QTest::newRow("margins that leave no room") << QByteArray("year=3&kind=26&columns-form=1&paper=B6%E6%A8%AA&left=60&top=50&across=5&seed=2") << true << false;
    // clang-format on
}

// Under the preview the page shows what /api/readability says: the window's note, word
// for word, and the grid its button puts in.
void tst_WebService::readabilityNote()
{
    QFETCH(QByteArray, query);
    QFETCH(bool, told);
    QFETCH(bool, grid);
    const WebReply reply = m_service->handle(request("GET", "/api/readability?" + query));
    QCOMPARE(reply.Status, 200);
    const QJsonObject body = QJsonDocument::fromJson(reply.Body).object();
    const QString note = body.value(u"note"_s).toString();
    QCOMPARE(!note.isEmpty(), told);
    if (told)
        QVERIFY(note.startsWith(u"この並べ方では問題の文字が "_s));
    // down and across come together or not at all, as the page's button has to fill in both.
    QCOMPARE(body.contains(u"down"_s), grid);
    QCOMPARE(body.contains(u"across"_s), grid);
    // The number in the note's words and the one the button would use must agree.
    if (grid)
        QVERIFY(note.contains(u"縦に %1 問"_s.arg(body.value(u"down"_s).toInt())));

    // A query the sheet refuses is refused here too, naming the parameter.
    const WebReply bad
            = m_service->handle(request("GET", "/api/readability?year=3&kind=24&down=0"));
    // The page asks for the note beside the preview, so both have to refuse the same queries and
    // point to the same control.
    QCOMPARE(bad.Status, 400);
    QCOMPARE(QJsonDocument::fromJson(bad.Body).object().value(u"parameter"_s).toString(),
             u"down"_s);
}

// The test class is declared in this source file, so moc's output for it is included here as well;
// without it the slots the runner looks for would be missing at link time.
QTEST_MAIN(tst_WebService)
#include "tst_webservice.moc"
