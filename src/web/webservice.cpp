/*
 * Turns a request's path and query into a reply for the worksheet service. The page's parts and
 * the JSON lists are built once in the constructor, and answer() sends them at once through
 * kept(), which spares a browser a copy it already has. Sheets and readability have their query
 * parsed on the calling thread and are then posted to the drawing pool. The posted work holds
 * copies of what it needs and fills a shared reply, which the completion passes to done. handle()
 * takes the same way for a caller that would rather wait. Refusals are JSON from message(), those
 * about a query first reworded by pageWords().
 */
#include "web/webservice.h"

#include "core/classset.h"
#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "core/pdffilename.h"
#include "core/readablesize.h"
#include "core/settingcontrols.h"
#include "core/sheetoptions.h"
#include "core/sheettexts.h"
#include "web/sheetdrawing.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <future>
#include <map>

namespace {
const QByteArray Json = "application/json; charset=utf-8";
const QByteArray Pdf = "application/pdf";
const QByteArray Png = "image/png";

// Reads from the resources built into the program (the ":/" prefix), not from disk. A name that
// cannot be opened gives empty bytes and no error.
QByteArray resource(const QString &name)
{
    QFile file(QStringLiteral(":/web/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A QJsonDocument holds only an array or an object, so pass one of these: a bare string or number
// would go through toObject() and come out as {}.
QByteArray compact(const QJsonValue &value)
{
    return value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                           : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
}

WebReply message(int status, const QString &text, const QString &parameter = {})
{
    QJsonObject body{{QStringLiteral("message"), text}};
    // Tests for null, not for empty: the default argument is null and leaves the key out, while an
    // empty but non-null name is still written.
    if (!parameter.isNull())
        body.insert(QStringLiteral("parameter"), parameter);
    return {status, Json, compact(body), {}};
}

QByteArray kindsJson()
{
    QJsonArray kinds;
    for (const ProblemKind &kind : AllKinds())
        kinds.append(QJsonObject{
                {QStringLiteral("year"), kind.Grade},
                {QStringLiteral("row"), kind.KindIndex},
                {QStringLiteral("label"), kind.Label},
                {QStringLiteral("columnForm"), KindHasColumnForm(kind.Grade, kind.KindIndex)}});
    return compact(kinds);
}

QJsonArray strings(const QStringList &list)
{
    return QJsonArray::fromStringList(list);
}

// An option group's choices: the value each button stores, which is the word the checks
// take, with the button's caption.
QJsonArray modeChoices(const QStringList &captions,
                       bool (*store)(WorksheetSettings &, int),
                       QString WorksheetSettings::*field)
{
    QJsonArray choices;
    for (int i = 0; i < captions.size(); ++i) {
        // Each index is stored into fresh settings and the word read back from the field, so the
        // list cannot drift from what the store function writes. With settings shared between
        // rounds, a word from the round before could show through. An index the store function
        // refuses gets no choice.
        WorksheetSettings settings;
        if (store(settings, i))
            choices.append(QJsonObject{{QStringLiteral("value"), settings.*field},
                                       {QStringLiteral("caption"), captions[i].simplified()}});
    }
    return choices;
}

// Gives the page its choices, limits and starting values. The starting values are read from
// default-constructed settings, texts and class set choice, so a changed default reaches the page
// without an edit here.
QByteArray optionsJson(const QStringList &fonts)
{
    const WorksheetSettings settings;
    const SheetTexts texts;
    QJsonArray papers;
    for (const PaperChoice &paper : PaperTable())
        papers.append(QJsonObject{{QStringLiteral("value"), paper.PaperName},
                                  {QStringLiteral("caption"), paper.Caption}});
    QJsonArray answerPages;
    // Words and captions are parallel lists: entry i of one belongs to entry i of the other, and
    // the captions must be at least as many. The words must also follow the order of the enum,
    // since the default further down is found by using its value as an index.
    for (int i = 0; i < AnswerPagesWords().size(); ++i)
        answerPages.append(QJsonObject{{QStringLiteral("value"), AnswerPagesWords()[i]},
                                       {QStringLiteral("caption"), AnswerPagesCaptions()[i]}});
    QJsonObject ranges;
    for (const SheetOption &row : SheetOptions()) {
        if (row.Range && row.TakenBy(FrontEnd::Web))
            ranges.insert(row.Name,
                          QJsonObject{{QStringLiteral("min"), row.Range->Minimum},
                                      {QStringLiteral("max"), row.Range->Maximum},
                                      {QStringLiteral("value"), row.Range->Default}});
    }
    // Added after the loop because insert replaces an entry of the same name: whatever range the
    // option table has for font-size, these limits and this default are the ones sent.
    ranges.insert(QStringLiteral("font-size"),
                  QJsonObject{{QStringLiteral("min"), ProblemFontSizes::Minimum},
                              {QStringLiteral("max"), ProblemFontSizes::Maximum},
                              {QStringLiteral("value"), settings.ProblemFontSize}});
    // Every parameter a sheet's query may carry, as the option table has it.
    QJsonArray parameters;
    for (const SheetOption &row : SheetOptions()) {
        if (row.TakenBy(FrontEnd::Web))
            parameters.append(QJsonObject{{QStringLiteral("name"), row.Name},
                                          {QStringLiteral("flag"), row.IsFlag()},
                                          {QStringLiteral("help"), row.Help}});
    }
    return compact(QJsonObject{
            {QStringLiteral("parameters"), parameters},
            {QStringLiteral("ranges"), ranges},
            {QStringLiteral("paper"), papers},
            {QStringLiteral("paperValue"), settings.PaperName},
            {QStringLiteral("answers"),
             modeChoices(AnswerModeCaptions(), StoreAnswerMode, &WorksheetSettings::AnswerMode)},
            {QStringLiteral("answersValue"), settings.AnswerMode},
            {QStringLiteral("numbers"),
             modeChoices(NumberingModeCaptions(),
                         StoreNumberingMode,
                         &WorksheetSettings::NumberingMode)},
            {QStringLiteral("numbersValue"), settings.NumberingMode},
            {QStringLiteral("answerPages"), answerPages},
            {QStringLiteral("answerPagesValue"), AnswerPagesWords()[int(ClassSetChoice().Answers)]},
            {QStringLiteral("fonts"), strings(fonts)},
            {QStringLiteral("fontValue"), settings.ProblemFontName},
            {QStringLiteral("instruction"), texts.InstructionText},
            {QStringLiteral("name"), texts.NameText},
    });
}

// A refusal as the page shows it, beside its control and in a teacher's words: the
// command line's option names become the page's captions, and its hints go.
QString pageWords(QString message)
{
    // Keyed by option name without the dashes. A name that has no entry here is still put in
    // brackets, but under its own spelling, so a new option needs a line here to read well on the
    // page.
    static const std::pair<const char *, const char *> captions[] = {
            {"year", "学年"},
            {"kind", "問題の種類"},
            {"across", "横に"},
            {"down", "縦に"},
            {"left", "余白の左"},
            {"top", "余白の上"},
            {"gap", "間隔の左右"},
            {"line-gap", "間隔の上下"},
            {"paper", "用紙"},
            {"answers", "答え"},
            {"numbers", "問題番号"},
            {"font", "フォント"},
            {"font-size", "文字の大きさ"},
            {"title", "タイトル"},
            {"instruction", "問題の上の文"},
            {"name", "名前の欄"},
            {"sheets", "枚数"},
            {"answer-pages", "答えのページ"},
            {"seed", "番号"},
            {"answers-for", "答えのコード"},
            {"grid-drill", "百ます計算"},
            {"grid-size", "百ます計算の大きさ"},
            {"grid-from-one", "かけ算を 1〜9 で"},
            {"header", "見出しの欄"},
    };
    // Cuts the whole bracketed hint, up to the first closing bracket. It has to go before the
    // options are replaced, or --list-kinds would itself be rewritten as a caption and the hint
    // would no longer match.
    static const QRegularExpression hint(QStringLiteral("（(?:一覧は )?--list-kinds[^）]*）"));
    message.remove(hint);
    // Takes one space on either side along with the option, as the Japanese brackets need none:
    // "--across は" becomes "「横に」は". The name is matched as far as it runs, so --font-size is
    // looked up whole and not as font.
    static const QRegularExpression option(QStringLiteral(" ?--([a-z][a-z-]*) ?"));
    QString written;
    qsizetype from = 0;
    for (const QRegularExpressionMatch &m : option.globalMatch(message)) {
        // The match positions count in the unchanged message, which is why the result grows in a
        // string of its own. Each round copies the text since the last match, then the caption;
        // the tail after the last match is added at the return.
        written += message.mid(from, m.capturedStart() - from);
        QString caption = m.captured(1);
        for (const auto &[name, words] : captions) {
            if (caption == QLatin1String(name))
                caption = QString::fromUtf8(words);
        }
        written += QStringLiteral("「%1」").arg(caption);
        from = m.capturedEnd();
    }
    return written + message.mid(from);
}

// The number the sheets parameter gives, or 0 when it gives none.
qlonglong sheetsAsked(const RawQuery &query)
{
    // The first sheets parameter decides. Text that is no number, or one too big for 64 bits, also
    // gives 0, so sheet() answers it with 400 and not 413.
    for (const auto &[name, value] : query) {
        if (name == "sheets")
            return value.trimmed().toLongLong();
    }
    return 0;
}

// inline for a sheet the browser shows, attachment for a set to keep, named as the window
// names it (a set says how many sheets it has); the name in UTF-8, and a plain name for
// clients that read only the old parameter.
QByteArray disposition(const SheetRequest &request, bool classSet)
{
    const QDate today = QDate::currentDate();
    const QString &title = request.Texts.TitleText;
    const QString name = classSet ? SuggestedClassSetPdfFileName(title, request.Sheets, today)
                                  : SuggestedPdfFileName(title, today);
    // Percent-encoding leaves plain ASCII, so Japanese letters, quotes or line breaks in a title
    // cannot break the header: 答 is sent as %E7%AD%94.
    return QByteArray(classSet ? "attachment" : "inline")
           + "; filename=\"nukaporu.pdf\"; filename*=UTF-8''" + QUrl::toPercentEncoding(name);
}

// A fixed reply the browser may keep: it asks again each time with the tag of its copy,
// and is told 304 while the copy is the server's.
WebReply kept(const QByteArray &type, const QByteArray &body, const QByteArray &ifNoneMatch)
{
    // The tag comes from the body alone, so the same bytes keep the same tag after a restart. It
    // is the first 20 of SHA-1's 40 hex digits, and the quotes are part of it, as the comparison
    // below expects.
    const QByteArray tag
            = '"' + QCryptographicHash::hash(body, QCryptographicHash::Sha1).toHex().left(20) + '"';
    const QList<QPair<QByteArray, QByteArray>> headers{{"ETag", tag},
                                                       {"Cache-Control", "no-cache"}};
    // The header may list several tags. One marked weak with W/ counts as the same copy, and *
    // matches whatever the server has. An absent header matches nothing, because the tag is never
    // empty. The 304 carries no body but repeats the tag and the caching rule.
    for (const QByteArray &given : ifNoneMatch.split(',')) {
        const QByteArray trimmed = given.trimmed();
        if (trimmed == tag || trimmed == "W/" + tag || trimmed == "*")
            return {304, {}, {}, headers};
    }
    return {200, type, body, headers};
}
} // namespace

// The options are built from m_fonts and not from the parameter, which has been moved from by
// then. Members are initialised in the order the class declares them, so m_fonts must stay
// declared before m_options.
WebService::WebService(QStringList fonts, DrawPool &pool)
    : m_fonts(std::move(fonts))
    , m_pool(pool)
    , m_page(resource(QStringLiteral("index.html")))
    , m_script(resource(QStringLiteral("nukaporu.js")))
    , m_style(resource(QStringLiteral("nukaporu.css")))
    , m_icon(resource(QStringLiteral("favicon.svg")))
    , m_kinds(kindsJson())
    , m_options(optionsJson(m_fonts))
{}

// Sent when the pool takes no more work, and also when a drawing comes back empty. Retry-After is
// in seconds.
WebReply WebService::busy()
{
    WebReply reply = message(503,
                             QStringLiteral("いまは混み合っています。少し待ってから、"
                                            "もう一度ためしてください。"));
    reply.Headers.append(
            qMakePair(QByteArray("Retry-After"), QByteArray::number(RetryAfterSeconds)));
    return reply;
}

// The policy allows no inline script or style, so the page has to load both from their own
// addresses; frame-ancestors lets the site show its own sheets in a frame. The no-store suits
// drawn sheets and refusals. Replies from kept() bring their own no-cache, which has to take the
// place of this one if the browser is to keep a copy.
QList<QPair<QByteArray, QByteArray>> WebService::commonHeaders()
{
    return {{"Content-Security-Policy",
             "default-src 'self'; object-src 'none'; base-uri 'none'; form-action 'self'; "
             "frame-ancestors 'self'"},
            {"X-Content-Type-Options", "nosniff"},
            {"Referrer-Policy", "no-referrer"},
            {"Cache-Control", "no-store"}};
}

// Blocks until the reply is there, which is what lets the callback hold a reference to the local
// promise. Called from a drawing thread, it would occupy that thread while waiting for the pool.
// done must come once only: a second set_value throws.
WebReply WebService::handle(const WebRequest &request) const
{
    std::promise<WebReply> reply;
    answer(request, [&reply](WebReply given) { reply.set_value(std::move(given)); });
    return reply.get_future().get();
}

void WebService::answer(const WebRequest &request, Done done) const
{
    // Checked before the path is looked up or the query parsed. A target of exactly the maximum
    // still passes.
    if (request.TargetSize > MaximumTargetBytes)
        return done(message(413,
                            QStringLiteral("アドレスが長すぎます（%1 バイトまで）。"
                                           "タイトルなどの文を短くしてください。")
                                    .arg(MaximumTargetBytes)));

    using Route = std::function<void()>;
    // The inner closure copies type and body, since the arguments are gone by the time it runs,
    // but refers to done and request, which live as long as this call.
    const auto fixed = [&done, &request](const QByteArray &type, const QByteArray &body) {
        return [&done, &request, type, body] {
            done(kept(type, body, request.IfNoneMatch));
        };
    };
    // The routes refer to the request and to done, which holds only because one of them is run
    // before this function returns. Work that goes on afterwards must take copies, as sheet() and
    // readability() do for the pool.
    const std::map<QByteArray, Route> routes{
            {"/", fixed("text/html; charset=utf-8", m_page)},
            {"/nukaporu.js", fixed("text/javascript; charset=utf-8", m_script)},
            {"/nukaporu.css", fixed("text/css; charset=utf-8", m_style)},
            {"/favicon.svg", fixed("image/svg+xml", m_icon)},
            {"/api/kinds", fixed(Json, m_kinds)},
            {"/api/options", fixed(Json, m_options)},
            {"/sheet.pdf",
             [&] {
                 sheet(request, false, false, done);
             }},
            {"/sheet.png",
             [&] {
                 sheet(request, false, true, done);
             }},
            {"/set.pdf",
             [&] {
                 sheet(request, true, false, done);
             }},
            // The address an answer code leads to: ?code=… is the page's answers-for.
            {"/answers",
             [&] {
                 // The request is const, so the parameter is renamed in a copy.
                 WebRequest coded = request;
                 bool given = false;
                 for (auto &[name, value] : coded.Query) {
                     if (name == "code") {
                         name = "answers-for";
                         given = true;
                     }
                 }
                 // Without this, /answers with no code would be handled just as /sheet.pdf is. The
                 // empty value makes the query reader meet an answers-for in either case.
                 if (!given)
                     coded.Query.append({"answers-for", QByteArray()});
                 sheet(coded, false, false, done);
             }},
            {"/api/readability",
             [&] {
                 readability(request, done);
             }},
    };
    // Paths must match exactly, and the path is judged before the method: a POST to an unknown
    // address gets 404, and only a known one gets 405 with the Allow header HTTP asks for. HEAD
    // runs the same route as GET, drawing included.
    const auto route = routes.find(request.Path);
    if (route == routes.end())
        return done(message(404, QStringLiteral("このページはありません。")));
    if (request.Method != "GET" && request.Method != "HEAD") {
        WebReply reply = message(405, QStringLiteral("GET でだけ使えます。"));
        reply.Headers.append(qMakePair(QByteArray("Allow"), QByteArray("GET, HEAD")));
        return done(reply);
    }
    route->second();
}

void WebService::readability(const WebRequest &request, Done &done) const
{
    // Parsed before anything is posted, so a mistyped query is refused at once and takes no place
    // in the pool.
    const SheetQuery query = ReadSheetQuery(request.Query, m_fonts);
    if (!query.Good())
        return done(message(400, pageWords(query.Message), query.Parameter));
    // Measured on a drawing thread like the sheet itself: its problems are drawn to know.
    auto reply = std::make_shared<WebReply>();
    // The work and its completion are separate closures that outlive this call, so both hold the
    // same reply through a shared pointer: the first fills it, the second moves it out. Neither
    // touches the request or this object.
    const auto measure = [query, reply] {
        const RequestPages drawing(query.Request);
        const Readability &r = drawing.Readable;
        QJsonObject body{{QStringLiteral("note"), ReadabilityNote(r, drawing.Settings.Columns)}};
        // Sent only for a grid that is too small, so the page must take across and down as
        // optional; the note is always there.
        if (r.TooSmall() && r.HasGrid()) {
            body.insert(QStringLiteral("across"), r.Columns);
            body.insert(QStringLiteral("down"), r.Rows);
        }
        *reply = {200, Json, compact(body), {}};
    };
    // The completion has its own copy of done, so the caller's is still good for the busy reply
    // when the pool refuses. The last argument says whether the work is a class set, which a
    // measurement is not.
    if (!m_pool.post(
                measure, [reply, done] { done(std::move(*reply)); }, false))
        done(busy());
}

void WebService::sheet(const WebRequest &request, bool classSet, bool image, Done &done) const
{
    const SheetQuery query = ReadSheetQuery(request.Query, m_fonts);
    if (!query.Good()) {
        // More sheets than a set may have is a request too large, not a mistyped value.
        const bool tooMany = query.Parameter == QLatin1String("sheets")
                             && sheetsAsked(request.Query) > ClassSetChoice::MaximumSheets;
        // 413 needs both: the refusal is about sheets, and the number given is over the maximum. A
        // zero or a word in its place stays a 400.
        return done(message(tooMany ? 413 : 400, pageWords(query.Message), query.Parameter));
    }
    // A number of sheets is a set's: a single sheet that was asked for many is refused,
    // rather than quietly drawn once.
    const auto sheets = std::find_if(request.Query.cbegin(),
                                     request.Query.cend(),
                                     [](const auto &item) { return item.first == "sheets"; });
    // Compared as text after trimming, so " 1 " passes but "01" is refused. /answers comes through
    // here too and follows the same rule.
    if (!classSet && sheets != request.Query.cend() && sheets->second.trimmed() != "1")
        return done(message(400,
                            QStringLiteral("何枚も作るときは「まとめて作る」を使ってください"
                                           "（1 枚のプリントに枚数はつけられません）。"),
                            QStringLiteral("sheets")));
    // Drawn whole into memory on a drawing thread; only then is it sent, so that a client
    // slow to take it holds its own connection and no drawing thread.
    // The reply is handed on once the drawing has left the pool, so that a client told
    // at once may ask for its next sheet at once.
    auto reply = std::make_shared<WebReply>();
    // The answer address is copied in here, on the calling thread, so the drawing never reaches
    // back into the service. The captured query is const inside the closure, hence the copy that
    // is then adjusted.
    const auto draw = [query, classSet, image, reply, address = m_answerAddress] {
        SheetRequest asked = query.Request;
        asked.ClassSet = classSet; // the route says whether it is a set
        asked.AnswerAddress = address;
        const RequestPages drawing(asked);
        const QByteArray body
                = image ? DrawingPng(drawing) : DrawingPdf(drawing, query.Request.Texts.TitleText);
        // No bytes means the drawing did not succeed; the client is told to try again and not sent
        // an empty file with status 200.
        if (body.isEmpty())
            *reply = busy();
        else if (image)
            *reply = {200, Png, body, {}};
        else
            *reply = {200, Pdf, body, {{"Content-Disposition", disposition(asked, classSet)}}};
    };
    // Sets are marked as such for the pool. On success done is called by the completion, possibly
    // after this function has returned; on refusal it is called right here.
    if (!m_pool.post(
                draw, [reply, done] { done(std::move(*reply)); }, classSet))
        done(busy());
}
