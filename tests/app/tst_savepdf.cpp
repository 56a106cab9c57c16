// PDFに保存 from the main window: the exact paper, the sheet where the layout puts it, the
// fonts embedded with their text, and a failed save that leaves everything as it was.
#include "app/formprobe.h"
#include "app/mainwindowfixture.h"
#include "app/pdftools.h"
#include "app/pdfwords.h"
#include "core/pdffilename.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetpdf.h"
#include "support/fixedseedsource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <unistd.h>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {
constexpr qreal PointsPerMm = 72 / 25.4;

// Draws row 7's problems with the tenth, the last one on every paper here, the same as the
// first: a problem may come twice on a sheet, and each must still be found in its own place.
constexpr std::uint64_t RepeatingSeed = 2687;

// Where DrawSheet puts each text that shows ink, in millimetres, as worked out on a PDF
// surface of the same paper: the layout's own figures to hold the file against.
class PlacementRecorder : public PainterSurface
{
public:
    struct Placed
    {
        QString Text;
        QPointF TopLeft; // of the first character that is not a blank
    };

    using PainterSurface::PainterSurface;

    QList<Placed> placed;

protected:
    void DrawText(float x, float y, const QString &text) override
    {
        qsizetype lead = 0;
        while (lead < text.size() && text[lead].isSpace())
            ++lead;
        if (lead < text.size())
            placed.append({text, QPointF(x + TextWidth(text.left(lead)), y)});
    }
};

QList<PlacementRecorder::Placed>
layoutOf(const WorksheetSettings &settings, const ProblemSet &set, const SheetTexts &texts)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(SheetPageLayout(settings));
    QPainter painter(&writer);
    const qreal perMm = writer.resolution() / 25.4;
    PlacementRecorder recorder(painter, perMm, perMm, float(settings.PaperWidth));
    DrawSheet(recorder, 1, settings, set, texts);
    return recorder.placed;
}

QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// What pdftotext reads as the text's first word: up to the first blank of any kind.
QString firstWordOf(const QString &text)
{
    QString word;
    for (const QChar c : text.trimmed()) {
        if (c.isSpace())
            break;
        word.append(c);
    }
    return word;
}

bool runs(const QString &program, const QStringList &arguments)
{
    return QProcess::execute(program, arguments) == 0;
}
} // namespace

class tst_SavePdf : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void exactPage_data();
    void exactPage();
    void beforeGeneration();
    void suffixAdded();
    void suggestion_data();
    void suggestion();
    void cancelledDialogWritesNothing();
    void failedSave_data();
    void failedSave();

private:
    QString saved(const QString &name);
    // A folder on its own small file system, as root; empty when it cannot be had.
    QString mountedFolder(const QString &options, QString *why);

    QTemporaryDir m_dir;
    QStringList m_mounts;
};

void tst_SavePdf::initTestCase()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

void tst_SavePdf::init()
{
    QVERIFY(openForm());
}

void tst_SavePdf::cleanup()
{
    closeForm();
    for (const QString &mount : std::as_const(m_mounts))
        runs(u"umount"_s, {mount});
    m_mounts.clear();
}

// Answers the save dialog with this name in the test's folder, then saves.
QString tst_SavePdf::saved(const QString &name)
{
    const QString path = m_dir.filePath(name);
    m_dialogs->pdfPaths = {path};
    m_form->savePdf();
    return path;
}

void tst_SavePdf::exactPage_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QSizeF>("millimetres");

    // clang-format off
    QTest::newRow("B5縦") << 0 << QSizeF(182, 257);
    QTest::newRow("B5横") << 1 << QSizeF(257, 182);
    QTest::newRow("B6縦") << 2 << QSizeF(128, 182);
    QTest::newRow("B6横") << 3 << QSizeF(182, 128);
    QTest::newRow("A4縦") << 4 << QSizeF(210, 297);
    QTest::newRow("A4横") << 5 << QSizeF(297, 210);
    // clang-format on
}

void tst_SavePdf::exactPage()
{
    QFETCH(int, paper);
    QFETCH(QSizeF, millimetres);

    // Five rows fit on every paper, so the last problem is on the page too.
    click(option(m_form.get(), u"Option2"_s, paper));
    child<QScrollBar>(m_form.get(), u"HScroll2"_s)->setValue(5);
    clickRow(list(), 7);
    m_form->setRandomSource(std::make_unique<FixedSeedSource>(RepeatingSeed));
    click(button("Command2"));
    const ProblemSet &set = m_form->problemSet();
    const WorksheetSettings &settings = m_form->settings();
    const int last = settings.Columns * settings.Rows;
    QVERIFY(set.isGenerated());
    QCOMPARE(set.ProblemTexts[last], set.ProblemTexts[1]);
    const QString path = saved(u"sheet.pdf"_s);
    QCOMPARE(m_dialogs->messages, QStringList());

    const PdfInfo info = ReadPdfInfo(path);
    QCOMPARE(info.Error, QString());
    QCOMPARE(info.Fields.value(u"Pages"_s), u"1"_s);
    const QSizeF page = info.PageSizeMillimetres();
    QVERIFY2(qAbs(page.width() - millimetres.width()) < 0.3
                     && qAbs(page.height() - millimetres.height()) < 0.3,
             qPrintable(u"%1 × %2 mm"_s.arg(page.width()).arg(page.height())));
    const SheetTexts texts = m_form->sheetTexts();
    QCOMPARE(info.Fields.value(u"Title"_s), texts.TitleText);
    QCOMPARE(info.Fields.value(u"Creator"_s), u"ヌカポル"_s);

    // Every face is embedded with its Unicode map; the file holds only the glyphs used
    // (IPAGothic alone is 6 MB).
    QString error;
    const QList<PdfFont> fonts = ReadPdfFonts(path, &error);
    QCOMPARE(error, QString());
    QVERIFY(!fonts.isEmpty());
    for (const PdfFont &font : fonts) {
        QVERIFY2(font.Embedded && font.Unicode, qPrintable(font.Name));
    }
    QVERIFY(QFileInfo(path).size() < 100 * 1024);

    // Positions in millimetres of the page: the header lines where the settings put them,
    // the first and the last problem where the layout does.
    const QList<PlacementRecorder::Placed> layout = layoutOf(settings, set, texts);
    // The layout draws the problems in their order: problem k is the text's occurrence
    // after those of the problems before it with the same text.
    const auto problemAt = [&](int k) {
        const QString &problem = set.ProblemTexts[std::size_t(k)];
        auto earlier
                = std::count(set.ProblemTexts.begin() + 1, set.ProblemTexts.begin() + k, problem);
        for (const PlacementRecorder::Placed &p : layout) {
            if (p.Text == problem && earlier-- == 0)
                return p;
        }
        return PlacementRecorder::Placed{};
    };
    struct Expect
    {
        QString text;
        QPointF mm;
    };
    QPointF nameAt;
    QPointF instructionAt;
    for (const PlacementRecorder::Placed &p : layout) {
        if (p.Text == texts.NameText)
            nameAt = p.TopLeft;
        if (p.Text == texts.InstructionText)
            instructionAt = p.TopLeft;
    }
    // Both in their usual places unless the name line has to move below the title.
    if (qAbs(nameAt.y() - 21) < 0.01)
        QCOMPARE(instructionAt, QPointF(15, 27));
    const QList<Expect> expected{
            {texts.TitleText, {15, 15}},
            {u"名前（"_s, nameAt},
            {texts.InstructionText, instructionAt},
            {problemAt(1).Text, problemAt(1).TopLeft},
            {problemAt(last).Text, problemAt(last).TopLeft},
    };
    QVERIFY(problemAt(last).TopLeft.y() > 36.8);
    const PdfText pdf = ReadPdfText(path);
    QCOMPARE(pdf.Error, QString());
    for (const Expect &e : expected) {
        const QString firstWord = firstWordOf(e.text);
        // The same number may stand earlier in the row: the word of that text nearest to
        // where it is expected.
        const PdfWord *word = nullptr;
        for (const PdfWord &w : pdf.Words) {
            const qreal distance = (w.Box.topLeft() / PointsPerMm - e.mm).manhattanLength();
            if (w.Text == firstWord
                && (!word
                    || distance < (word->Box.topLeft() / PointsPerMm - e.mm).manhattanLength()))
                word = &w;
        }
        QVERIFY2(word, qPrintable(firstWord));
        const QPointF at = word->Box.topLeft() / PointsPerMm;
        QVERIFY2((at - e.mm).manhattanLength() < 0.4,
                 qPrintable(u"%1 at (%2, %3) mm, expected (%4, %5)"_s.arg(firstWord)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(e.mm.x())
                                    .arg(e.mm.y())));
    }
    // The name line inside the right margin, clear of the title; in the right half, a
    // little below the title's top, unless it would not fit there.
    const PdfWord *nameStart = pdf.First(u"名前（"_s, 0);
    const PdfWord *nameEnd = pdf.First(u"）"_s, 0);
    const PdfWord *title = pdf.First(firstWordOf(texts.TitleText), 0);
    QVERIFY(nameStart && nameEnd && title);
    const qreal rightMargin = (settings.PaperWidth - settings.LeftMargin) * PointsPerMm;
    QVERIFY2(nameEnd->Box.right() <= rightMargin + 0.4 * PointsPerMm,
             qPrintable(u"name line ends at %1 mm"_s.arg(nameEnd->Box.right() / PointsPerMm)));
    QVERIFY(!title->Box.intersects(nameStart->Box));
    const QPointF usual(settings.PaperWidth / 2.1, 21);
    if ((nameAt - usual).manhattanLength() > 0.01) {
        const qreal width = nameEnd->Box.right() - nameStart->Box.left();
        QVERIFY2(usual.x() * PointsPerMm + width > rightMargin,
                 qPrintable(u"moved to (%1, %2) mm"_s.arg(nameAt.x()).arg(nameAt.y())));
    }

    // The problems can be copied out of the file as they stand.
    const QString allText = pdf.Lines().join(QLatin1Char('\n'));
    for (int k = 1; k <= last; ++k)
        QVERIFY2(allText.contains(Squeezed(set.ProblemTexts[k])), qPrintable(set.ProblemTexts[k]));
}

void tst_SavePdf::beforeGeneration()
{
    // What 印刷 would print before any 問題作成: the three header lines alone.
    const QString path = saved(u"empty.pdf"_s);
    const PdfText pdf = ReadPdfText(path);
    QCOMPARE(pdf.Error, QString());
    QCOMPARE(pdf.Pages, 1);
    const SheetTexts texts = m_form->sheetTexts();
    QCOMPARE(pdf.Lines(),
             QStringList({texts.TitleText, Squeezed(texts.NameText), texts.InstructionText}));
}

void tst_SavePdf::suffixAdded()
{
    const QString path = saved(u"bare name"_s);
    QVERIFY(!QFile::exists(path));
    QVERIFY(QFile::exists(path + u".pdf"_s));
    QCOMPARE(ReadPdfInfo(path + u".pdf"_s).Error, QString());
}

void tst_SavePdf::suggestion_data()
{
    QTest::addColumn<bool>("documents");
    QTest::addColumn<QString>("folder");

    // clang-format off
    QTest::newRow("documents folder") << true << u"Documents"_s;
    QTest::newRow("no documents folder: home") << false << u""_s;
    // clang-format on
}

void tst_SavePdf::suggestion()
{
    QFETCH(bool, documents);
    QFETCH(QString, folder);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    if (documents)
        QVERIFY(QDir(home.path()).mkdir(u"Documents"_s));
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(u".config"_s).toUtf8());
    child<QLineEdit>(m_form.get(), u"Text1"_s)->setText(u"2/3の計算"_s);
    m_form->savePdf();
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);

    QCOMPARE(m_dialogs->pdfSuggestions.size(), 1);
    QCOMPARE(m_dialogs->pdfSuggestions.first(),
             QDir(home.filePath(folder))
                     .filePath(SuggestedPdfFileName(u"2/3の計算"_s, QDate::currentDate())));
}

void tst_SavePdf::cancelledDialogWritesNothing()
{
    const QStringList before = fileNames(m_dir.path());
    m_form->savePdf(); // no path scripted: the dialog is cancelled
    QCOMPARE(m_dialogs->pdfSuggestions.size(), 1);
    QCOMPARE(fileNames(m_dir.path()), before);
    QCOMPARE(m_dialogs->messages, QStringList());
}

QString tst_SavePdf::mountedFolder(const QString &options, QString *why)
{
    if (geteuid() != 0) {
        *why = u"needs root to mount a small tmpfs"_s;
        return QString();
    }
    const QString folder = m_dir.filePath(u"mount%1"_s.arg(m_mounts.size()));
    QDir().mkpath(folder);
    if (!runs(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, options, u"tmpfs"_s, folder})) {
        *why = u"mount -t tmpfs is refused here"_s;
        return QString();
    }
    m_mounts.prepend(folder);
    return folder;
}

void tst_SavePdf::failedSave_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("reason");

    // clang-format off
    QTest::newRow("a folder of that name") << u"folder"_s << u"同じ名前のフォルダーがあります。"_s;
    // As root the folder is a file system mounted read-only; as a user, one without write
    // permission.
    QTest::newRow("read-only folder") << u"read-only"_s << (geteuid() == 0 ? u"は読み取り専用なので、書き込めません。"_s : u"に書き込む権限がありません。"_s);
    QTest::newRow("no space left") << u"full"_s << u"ディスクの空き容量が足りません。"_s;
    QTest::newRow("no such folder") << u"missing"_s << u"がありません。"_s;
    // clang-format on
}

void tst_SavePdf::failedSave()
{
    QFETCH(QString, where);
    QFETCH(QString, reason);

    clickRow(list(), 3);
    click(button("Command2"));
    // A sheet of 200 problems with answers: more than the full file system can take.
    child<QScrollBar>(m_form.get(), u"HScroll1"_s)->setValue(10);
    child<QScrollBar>(m_form.get(), u"HScroll2"_s)->setValue(20);
    click(option(m_form.get(), u"Option3"_s, 1));

    QString folder = m_dir.filePath(where);
    const QByteArray old = "an older sheet";
    QString path = QDir(folder).filePath(u"sheet.pdf"_s);
    QString why;
    if (where == u"folder"_s) {
        QVERIFY(QDir().mkpath(path));
        QFile inside(QDir(path).filePath(u"inside.txt"_s));
        QVERIFY(inside.open(QIODevice::WriteOnly) && inside.write(old) == old.size());
    } else if (where == u"missing"_s) {
        path = QDir(folder).filePath(u"nowhere/sheet.pdf"_s);
    } else {
        if (where == u"read-only"_s && geteuid() != 0) {
            QVERIFY(QDir().mkpath(folder));
        } else {
            folder = mountedFolder(u"size=16k,mode=0755"_s, &why);
            if (folder.isEmpty()) {
                if (qEnvironmentVariable("CI") == u"true"_s)
                    QFAIL(qPrintable(why));
                QSKIP(qPrintable(why));
            }
            path = QDir(folder).filePath(u"sheet.pdf"_s);
        }
    }
    if (where != u"folder"_s && where != u"missing"_s) {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write(old) == old.size());
        existing.close();
        if (where == u"full"_s) {
            // Fill the rest of the 16 KB but a few hundred bytes.
            QFile filler(QDir(folder).filePath(u"filler"_s));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            filler.write(QByteArray(8 * 1024, 'x'));
        } else if (geteuid() == 0) {
            QVERIFY(runs(u"mount"_s, {u"-o"_s, u"remount,ro"_s, folder}));
        } else {
            QVERIFY(QFile::setPermissions(
                    folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser));
        }
    }
    const QStringList before = QFileInfo::exists(folder) ? fileNames(folder) : QStringList();

    m_dialogs->pdfPaths = {path};
    m_form->savePdf();

    QCOMPARE(m_dialogs->messages.size(), 1);
    const QString message = m_dialogs->messages.first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    // Nothing replaced, nothing left behind, and the window goes on.
    if (QFileInfo::exists(folder))
        QCOMPARE(fileNames(folder), before);
    if (where == u"folder"_s) {
        QVERIFY(QFileInfo(path).isDir());
    } else if (where != u"missing"_s) {
        QFile existing(path);
        QVERIFY(existing.open(QIODevice::ReadOnly));
        QCOMPARE(existing.readAll(), old);
    }
    if (where == u"read-only"_s && geteuid() != 0)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(m_form->isVisible());
}

QTEST_MAIN(tst_SavePdf)
#include "tst_savepdf.moc"
