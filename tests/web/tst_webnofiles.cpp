// No query makes the web edition touch a file of the server: the sheet file option and the
// PDF option are refused with 400 naming them, and a folder the test watches sees nothing
// opened, read, listed or written while the service answers.
#include "core/kindselection.h"
#include "core/sheetfile.h"
#include "core/sheetoptions.h"
#include "core/sheetwords.h"
#include "sheet/fonttable.h"
#include "web/webservice.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>

using namespace Qt::Literals::StringLiterals;

namespace {
const QStringList Fonts{FontName::Gothic, FontName::Mincho};

WebRequest get(const QByteArray &path, const QList<QPair<QString, QString>> &query)
{
    WebRequest r;
    r.Method = "GET";
    r.Path = path;
    r.TargetSize = path.size();
    for (const auto &[name, value] : query) {
        r.Query.append({name.toUtf8(), value.toUtf8()});
        r.TargetSize += name.toUtf8().size() + QUrl::toPercentEncoding(value).size() + 2;
    }
    return r;
}

// Everything done to the entries of a folder, and to the folder itself, as inotify reports
// it: opened (a folder is opened to be listed), read, written, made, removed, changed.
class FolderWatch
{
public:
    explicit FolderWatch(const QString &folder)
        : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        if (m_fd >= 0)
            m_watch = inotify_add_watch(m_fd,
                                        QFile::encodeName(folder).constData(),
                                        IN_OPEN | IN_ACCESS | IN_MODIFY | IN_CREATE | IN_DELETE
                                                | IN_ATTRIB | IN_MOVE | IN_CLOSE);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    bool Valid() const { return m_fd >= 0 && m_watch >= 0; }

    // The events since the last call, as "name:mask" words; the events are queued by the
    // kernel as they happen, so no wait is needed.
    QStringList Events()
    {
        QStringList events;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t got = read(m_fd, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                const QString name = event->len ? QFile::decodeName(event->name) : u"."_s;
                events.append(u"%1:%2"_s.arg(name).arg(event->mask, 0, 16));
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return events;
    }

private:
    int m_fd;
    int m_watch = -1;
};
} // namespace

class tst_WebNoFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void namedFileUntouched_data();
    void namedFileUntouched();
    void anyParameterNamingAFile_data();
    void anyParameterNamingAFile();

private:
    QString m_folder;
    QString m_sheet;
    QString m_other;
    QTemporaryDir m_dir;
    DrawPool m_pool{2, 4};
    std::optional<WebService> m_service;
};

void tst_WebNoFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
    m_service.emplace(Fonts, m_pool);
    m_folder = m_dir.filePath(u"watched"_s);
    QVERIFY(QDir().mkpath(m_folder));
    // A good sheet file, which the command line would print, and a file of no sheet.
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    SelectGrade(sheet.Settings, 1);
    SelectKind(sheet.Settings, 3);
    sheet.Texts.TitleText = u"サーバーのプリント"_s;
    m_sheet = m_folder + u"/kept.nukaporu"_s;
    m_other = m_folder + u"/passwd"_s;
    for (const auto &[path, bytes] : {std::pair{m_sheet, SheetFileBytes(sheet)},
                                      std::pair{m_other, QByteArray("root:x:0:0\n")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
}

void tst_WebNoFiles::namedFileUntouched_data()
{
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<QString>("path"); // relative to the watched folder; "." is the folder
    QTest::addColumn<bool>("alone");   // the sheet option without year and kind

    for (const char *route : {"/sheet.pdf", "/sheet.png", "/set.pdf"}) {
        for (const auto &[what, path] : {std::pair{"a folder", "."},
                                         std::pair{"a missing file", "none.nukaporu"},
                                         std::pair{"a file of no sheet", "passwd"},
                                         std::pair{"a sheet file", "kept.nukaporu"}}) {
            for (const bool alone : {false, true})
                QTest::addRow("%s, %s%s", route, what, alone ? ", alone" : "")
                        << QByteArray(route) << QString::fromLatin1(path) << alone;
        }
    }
}

// The four ways the sheet option once probed the server: each is refused, names it, and
// leaves the folder untouched.
void tst_WebNoFiles::namedFileUntouched()
{
    QFETCH(QByteArray, route);
    QFETCH(QString, path);
    QFETCH(bool, alone);

    FolderWatch watch(m_folder);
    QVERIFY(watch.Valid());
    QCOMPARE(watch.Events(), QStringList());
    const QString named = path == u"."_s ? m_folder : m_folder + u'/' + path;
    QList<QPair<QString, QString>> query{{u"sheet"_s, named}};
    if (!alone)
        query = QList<QPair<QString, QString>>{{u"year"_s, u"2"_s}, {u"kind"_s, u"3"_s}} + query;
    const WebReply reply = m_service->handle(get(route, query));

    QCOMPARE(reply.Status, 400);
    const QJsonObject body = QJsonDocument::fromJson(reply.Body).object();
    QCOMPARE(body.value(u"parameter"_s).toString(), u"sheet"_s);
    QCOMPARE(body.value(u"message"_s).toString(), u"「sheet」という設定はありません。"_s);
    QCOMPARE(watch.Events(), QStringList());
}

void tst_WebNoFiles::anyParameterNamingAFile_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("path");
    // Every name the web takes, and the command line's own, given a path of the server.
    QStringList names{u"help"_s, u"h"_s, u"version"_s, u"list-kinds"_s, u"pdf"_s, u"sheet"_s};
    for (const SheetOption &row : SheetOptions()) {
        if (!names.contains(row.Name))
            names.append(row.Name);
    }
    for (const QString &name : names) {
        for (const char *path : {"kept.nukaporu", "passwd", ".", "new.pdf"})
            QTest::addRow("%s=%s", qPrintable(name), path) << name << QString::fromLatin1(path);
    }
}

// Whatever the parameter, a path in it stays a word: the folder sees nothing happen.
void tst_WebNoFiles::anyParameterNamingAFile()
{
    QFETCH(QString, parameter);
    QFETCH(QString, path);

    FolderWatch watch(m_folder);
    QVERIFY(watch.Valid());
    const QString named = m_folder + u'/' + path;
    QList<QPair<QString, QString>> query{{u"year"_s, u"2"_s}, {u"kind"_s, u"3"_s}};
    if (parameter == u"year"_s || parameter == u"kind"_s)
        query.clear();
    query.append({parameter, named});
    const WebReply reply = m_service->handle(get("/sheet.pdf", query));
    QVERIFY(reply.Status == 200 || reply.Status == 400);
    if (reply.Status == 400) {
        const QJsonObject body = QJsonDocument::fromJson(reply.Body).object();
        QCOMPARE(body.value(u"parameter"_s).toString(), parameter);
    }
    QCOMPARE(watch.Events(), QStringList());
    QVERIFY(!QFile::exists(m_folder + u"/new.pdf"_s));
}

QTEST_MAIN(tst_WebNoFiles)
#include "tst_webnofiles.moc"
