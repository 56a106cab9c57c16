// 設定を保存 and 設定を開く in the window: a sheet saved and opened in a fresh window is the
// same sheet with the same 200 problems; a faulty file changes nothing; the recent files and
// 前回の設定で始める are kept between runs; the command line draws the window's problems.
#include "app/keptsettings.h"
#include "app/mainwindowfixture.h"
#include "app/pdftools.h"
#include "app/pdfwords.h"
#include "app/sheetlines.h"
#include "core/answercode.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/sheetfile.h"
#include "sheet/colorvalue.h"
#include "sheet/fonttable.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {
// What a row of the round trip does to the window before it is saved.
enum class Changes { None, Everything, PressOnly, KindAfterPress };

// Reads the colour off the label's palette and not from the settings, so a comparison also catches
// a window whose settings changed while its swatch was left behind.
quint32 swatchColor(const MainWindow &form)
{
    return ColorValue(child<QLabel>(&form, u"Label25"_s)->palette().color(QPalette::Window));
}

// Writes the bytes as they are, with no text conversion, so that broken encodings reach the reader
// intact. A failure ends the whole run, since a test on a missing or short file would fail for the
// wrong reason. The file is closed on return, so the caller can open the returned path at once.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}
} // namespace

// The macro specialises a template of Qt's and has to stand at global scope, which is why the
// unnamed namespace is closed just before it.
Q_DECLARE_METATYPE(Changes)

class tst_SheetFileWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init and cleanup around each data row as well as each plain test, so changes
    // made to m_form in one row do not reach the next.
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void faultyFileChangesNothing_data();
    void faultyFileChangesNothing();
    void laterKeysOpenWithNote();
    void manyLaterKeysSummarised();
    void fifoAsKeptSettings();
    void recentEntriesTooLongLeftOut();
    void mixedSheetWithoutRepeatsOpensWithItsProblems();
    void failedSaveSays();
    void recentFiles();
    void startWithLastSettings_data();
    void startWithLastSettings();
    void commandLineDrawsTheWindowsProblems();

private:
    void changeEverything();
    QString save(MainWindow &form, ScriptedDialogs &dialogs, const QString &name);

    // One folder for the whole run, not emptied between tests. Tests that must not see each
    // other's files therefore use their own names, and data-driven ones build the row's tag into
    // the name where it matters.
    QTemporaryDir m_dir;
};

// A failure here keeps Qt Test from running the tests at all, so they can rely on m_dir. The font
// substitutions are in place before init opens the first window.
void tst_SheetFileWindow::initTestCase()
{
    InstallFontSubstitutions();
    QVERIFY(m_dir.isValid());
}

void tst_SheetFileWindow::init()
{
    QVERIFY(openForm());
}

void tst_SheetFileWindow::cleanup()
{
    closeForm();
}

// Every setting away from its start value, through the window's own controls and dialogs.
void tst_SheetFileWindow::changeEverything()
{
    click(option(m_form.get(), u"Option1"_s, 1)); // 2年
    clickRow(list(), 13);
    // One value for each row of ScrollSettings(), in that table's order. The loop runs to the
    // table's size, so this array must hold at least as many values as the table has rows, and
    // each must differ from the start value or roundTrip fails.
    const int values[] = {4, 7, 25, 30, 5, 0};
    for (int i = 0; i < int(ScrollSettings().size()); ++i)
        child<QScrollBar>(m_form.get(), QLatin1String(ScrollBarNames()[i].Bar))
                ->setValue(values[i]);
    click(option(m_form.get(), u"Option2"_s, 5)); // A4横
    click(option(m_form.get(), u"Option3"_s, 2)); // 下につける
    click(option(m_form.get(), u"Option4"_s, 1)); // あり
    m_form->toggleColumnsForm();
    // One answer for each of the four calls below, in the same order: problems 10.5, title 28,
    // instruction 9, name 14. The four names and sizes differ from each other, so two fonts
    // swapped in a sheet file would show up.
    m_dialogs->fontAnswers = {FontChoice{u"ＭＳ Ｐ明朝"_s, 10.5f},
                              FontChoice{u"ＭＳ 明朝"_s, 28},
                              FontChoice{u"ＭＳ Ｐゴシック"_s, 9},
                              FontChoice{u"MS UI Gothic"_s, 14}};
    m_form->chooseProblemFont();
    m_form->chooseTitleFont();
    m_form->chooseInstructionFont();
    m_form->chooseNameFont();
    m_dialogs->colorAnswers = {0x2040C0};
    m_form->chooseAnswerColor();
    child<QLineEdit>(m_form.get(), u"Text1"_s)->setText(u"2年1組　月曜のひき算"_s);
    child<QLineEdit>(m_form.get(), u"Text2"_s)->setText(u"ていねいに書きましょう。"_s);
    child<QLineEdit>(m_form.get(), u"Text3"_s)->setText(u"なまえ"_s);
}

// Scripts the answer to the save dialog and then saves. It does not check the result, so callers
// look at the messages or at the file. The name should carry its suffix: the window adds a missing
// one, and the returned path would then not be the file written.
QString tst_SheetFileWindow::save(MainWindow &form, ScriptedDialogs &dialogs, const QString &name)
{
    const QString path = m_dir.filePath(name);
    dialogs.sheetSavePaths = {path};
    form.saveSheet();
    return path;
}

// The problems column is false where there is no drawing to carry over: nothing was made, or the
// kind was changed after the press, so that the settings no longer match what was drawn.
void tst_SheetFileWindow::roundTrip_data()
{
    QTest::addColumn<Changes>("changes");
    QTest::addColumn<bool>("problems"); // whether the fresh window shows the same problems

    QTest::newRow("start values, nothing made") << Changes::None << false;
    QTest::newRow("start values, one press") << Changes::PressOnly << true;
    QTest::newRow("every setting changed, one press") << Changes::Everything << true;
    QTest::newRow("kind changed after the press") << Changes::KindAfterPress << false;
}

void tst_SheetFileWindow::roundTrip()
{
    QFETCH(Changes, changes);
    QFETCH(bool, problems);

    if (changes == Changes::Everything)
        changeEverything();
    // KindAfterPress picks row 5, presses, and then picks row 6, so the saved settings name
    // another kind than the one the problems were drawn for. PressOnly stops after the press.
    if (changes == Changes::PressOnly || changes == Changes::KindAfterPress)
        clickRow(list(), 5);
    if (changes != Changes::None)
        click(button("Command2"));
    if (changes == Changes::KindAfterPress)
        clickRow(list(), 6);
    if (changes == Changes::Everything) {
        // Every field differs from a fresh window's.
        FreshWindow plain;
        const WorksheetSettings &a = m_form->settings();
        const WorksheetSettings &b = plain.form.settings();
        // A field still at its start value would come back equal even if the file did not hold it.
        // A setting added to WorksheetSettings needs a change in changeEverything and a line here,
        // or the round trip proves nothing about it.
        QVERIFY(a.Grade != b.Grade && a.KindIndex != b.KindIndex && a.Columns != b.Columns
                && a.Rows != b.Rows && a.LeftMargin != b.LeftMargin && a.TopMargin != b.TopMargin
                && a.ColumnGap != b.ColumnGap && a.LineGap != b.LineGap
                && a.ProblemFontName != b.ProblemFontName && a.ProblemFontSize != b.ProblemFontSize
                && a.TitleFontName != b.TitleFontName && a.TitleFontSize != b.TitleFontSize
                && a.InstructionFontName != b.InstructionFontName
                && a.InstructionFontSize != b.InstructionFontSize
                && a.NameFontName != b.NameFontName && a.NameFontSize != b.NameFontSize
                && a.AnswerMode != b.AnswerMode && a.NumberingMode != b.NumberingMode
                && a.ColumnsForm != b.ColumnsForm && a.PaperName != b.PaperName
                && a.PaperHeight != b.PaperHeight && a.PaperWidth != b.PaperWidth
                && a.AnswerColor != b.AnswerColor);
    }
    // The row's tag becomes part of the file name, as in "tripstart values, one press.nukaporu",
    // so each row has its own file and names with spaces and commas are tried too.
    const QString path = save(*m_form,
                              *m_dialogs,
                              u"trip%1.nukaporu"_s.arg(QString::fromUtf8(QTest::currentDataTag())));
    QCOMPARE(m_dialogs->messages, QStringList());
    QVERIFY(QFile::exists(path));

    // This window is given no KeptSettings, so what it shares with m_form beyond the start values
    // has come through the file.
    FreshWindow fresh;
    fresh.dialogs.sheetOpenPaths = {path};
    fresh.form.openSheet();
    QCOMPARE(fresh.dialogs.messages, QStringList());
    QVERIFY(fresh.form.settings() == m_form->settings());
    QVERIFY(fresh.form.sheetTexts() == m_form->sheetTexts());
    QCOMPARE(swatchColor(fresh.form), swatchColor(*m_form));
    QCOMPARE(fresh.form.problemSet().isGenerated(), problems);
    if (problems) {
        // The same 200 problems, and the window shows the sheet as the first one did.
        QCOMPARE(fresh.form.problemSet().ProblemTexts, m_form->problemSet().ProblemTexts);
        QCOMPARE(fresh.form.problemSet().AnswerTexts, m_form->problemSet().AnswerTexts);
        QCOMPARE(state(fresh.form), state(*m_form));
        // Saved again, the same file.
        const QString again = save(fresh.form, fresh.dialogs, u"again.nukaporu"_s);
        // Both files are compared byte for byte, which also covers what the window does not show,
        // such as the seed, and requires the writer to give the same output for the same sheet.
        QFile a(path), b(again);
        QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        QCOMPARE(b.readAll(), a.readAll());
    }
}

void tst_SheetFileWindow::faultyFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    // The faulty files are all made from this one good file, each with a single fault, so the
    // expected reason can only come from that fault.
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    sheet.Settings.KindIndex = 3;
    const QByteArray good = SheetFileBytes(sheet);
    const auto replaced = [&good](const char *from, const QByteArray &to) {
        QByteArray bytes = good;
        bytes.replace(from, to);
        // If the text looked for is not there, for instance after a change in the file's layout,
        // the row would go on to test a good file. Stopping the run makes such a stale pattern
        // visible.
        if (bytes == good)
            qFatal("nothing replaced: %s", from);
        return bytes;
    };
    // clang-format off
    QTest::newRow("broken JSON") << good.left(good.size() - 3) << u"ファイルがこわれています"_s;
    QTest::newRow("version 999") << replaced("\"version\": 1", "\"version\": 999") << u"新しいバージョンのヌカポルで作られたファイルです"_s;
    // The pattern ends at the opening quote, so the new characters go in front of the real label,
    // which stays in the file. The result is a label that no kind has.
    QTest::newRow("unknown kind") << replaced("\"label\": \"", "\"label\": \"なくなった") << u"このバージョンのヌカポルにはありません"_s;
    // 16 is one past the upper limit of 15 that the message names.
    QTest::newRow("out of range") << replaced("\"Columns\": 2", "\"Columns\": 16") << u"横の問題数 は 1 から 15 まで"_s;
    QTest::newRow("100,000-character text") << replaced("\"title\": \"", "\"title\": \"" + QByteArray(100000, 'x')) << u"タイトルが長すぎます"_s;
    // 0x96 is a continuation byte in UTF-8 and cannot begin a character, so the file is malformed
    // at that point though its end is whole. The next row has the opposite fault and expects
    // another message.
    QTest::newRow("not UTF-8") << replaced("問題をときましょう。", "\x96\xe2\x91\xe8") << u"UTF-8 ではありません"_s;
    // indexOf counts bytes and と takes three of them in UTF-8, so adding 1 keeps the first byte
    // and cuts off the other two.
    QTest::newRow("cut inside a character") << good.left(good.indexOf("ときましょう") + 1) << u"ファイルが途中で切れています"_s;
    // JSON allows a tab inside a string only as an escape, so a raw one makes the file invalid.
    QTest::newRow("a raw tab in a text") << replaced("問題を", "問題\tを") << u"制御文字があります"_s;
    // The expected reason holds 26 of the million characters followed by an ellipsis: the message
    // must shorten the label and not show all of it.
    QTest::newRow("a kind label of 1 MB") << replaced("\"label\": \"", "\"label\": \"" + QByteArray(1000000, 'x')) << u"「%1…"_s.arg(QString(26, u'x'))  ;
    // clang-format on
}

void tst_SheetFileWindow::faultyFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);

    // The window is first moved away from the start values, which are what the faulty files mostly
    // hold. Any field taken over before the fault was found would then show as a difference from
    // the state recorded below.
    changeEverything();
    click(button("Command2"));
    const FormState before = state(*m_form);
    const quint32 colorBefore = swatchColor(*m_form);
    const QString path = writeFile(m_dir.filePath(u"faulty.nukaporu"_s), bytes);

    QVERIFY(!m_form->openSheetFile(path));
    QCOMPARE(m_dialogs->messages.size(), 1);
    const QString message = m_dialogs->messages.first();
    // The message opens with the full path on its own line. The reason is looked for anywhere in
    // the text, so its exact place is not fixed.
    QVERIFY2(message.startsWith(u"「%1」を開けませんでした。\n"_s.arg(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(state(*m_form), before);
    QCOMPARE(swatchColor(*m_form), colorBefore);
}

void tst_SheetFileWindow::laterKeysOpenWithNote()
{
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    // A value other than the default, so that the check on Rows shows the file was really applied
    // and not just opened without complaint.
    sheet.Settings.Rows = 12;
    QByteArray bytes = SheetFileBytes(sheet);
    // The unknown key goes in as the first of the settings, so the known ones, Rows among them,
    // have to be read after it.
    bytes.replace("\"settings\": {", "\"settings\": {\n        \"PageBorder\": true,");
    const QString path = writeFile(m_dir.filePath(u"later.nukaporu"_s), bytes);
    QVERIFY(m_form->openSheetFile(path));
    QCOMPARE(m_form->settings().Rows, 12);
    QCOMPARE(text(m_form.get(), "Label5"), u"12"_s);
    QCOMPARE(m_dialogs->messages,
             QStringList{
                     u"「later.nukaporu」の「settings.PageBorder」は、このバージョンのヌカポルでは"
                     "使わないので読みとばしました。"_s});
}

void tst_SheetFileWindow::manyLaterKeysSummarised()
{
    // 40 keys this version does not know: one short message naming two and counting the rest.
    SheetFile sheet;
    LoadDefaultSettings(sheet.Settings, 0);
    // The numbers run from 10 to 49, all with two digits, so sorted order and file order agree and
    // Later10 and Later11 come first either way. With two keys named, 40 - 2 = 38 are counted. The
    // comma after the last key is valid because the sheet's own settings follow.
    QByteArray keys;
    for (int i = 0; i < 40; ++i)
        keys += "\"Later" + QByteArray::number(i + 10) + "\": true,\n";
    QByteArray bytes = SheetFileBytes(sheet);
    bytes.replace("\"settings\": {", "\"settings\": {\n" + keys);
    const QString path = writeFile(m_dir.filePath(u"many.nukaporu"_s), bytes);
    QVERIFY(m_form->openSheetFile(path));
    const QString note = u"「many.nukaporu」の「settings.%1」は、このバージョンのヌカポルでは"
                         "使わないので読みとばしました。"_s;
    QCOMPARE(m_dialogs->messages,
             QStringList{QStringList({note.arg(u"Later10"_s),
                                      note.arg(u"Later11"_s),
                                      u"ほかに 38 個の項目も読みとばしました。"_s})
                                 .join(u'\n')});
}

void tst_SheetFileWindow::fifoAsKeptSettings()
{
    // A FIFO where the kept settings go: the window starts without opening it and keeps
    // nothing there. Should it open it after all, a writer lets it go on after a while,
    // so that the fault fails this test instead of hanging it.
    const QString path = m_dir.filePath(u"fifo.ini"_s);
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    // Both flags are shared between the test and the watchdog thread, hence atomic. done tells the
    // watchdog to stop; released records that it had to let a blocked reader go.
    std::atomic<bool> done = false;
    std::atomic<bool> released = false;
    std::thread watchdog([&] {
        using namespace std::chrono_literals;
        // Up to 300 waits of 100 ms, about 30 seconds, before the watchdog steps in. It looks at
        // done on each turn, so a good run does not wait that long.
        for (int i = 0; i < 300 && !done; ++i)
            std::this_thread::sleep_for(100ms);
        while (!done) {
            // With O_NONBLOCK, opening a FIFO for writing fails while nobody has it open for
            // reading. Success therefore means that a reader is there, and opening and closing the
            // writing end lets that reader go on to an end of file.
            const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                released = true;
                ::close(fd);
            }
            std::this_thread::sleep_for(100ms);
        }
    });
    // Made only after the watchdog has started, so that a constructor that blocked on the FIFO
    // would be let go as well.
    KeptSettings kept(path);
    {
        FreshWindow run(&kept);
        const bool shown = QTest::qWaitForWindowExposed(&run.form);
        kept.setStartWithLast(true);
        kept.addRecentSheet(m_dir.filePath(u"a.nukaporu"_s));
        run.form.close();
        QVERIFY(shown);
    }
    // Asked while the watchdog is still running, because reading the settings back could block on
    // the FIFO too.
    const bool startsWithLast = kept.startWithLast();
    done = true;
    watchdog.join();
    QVERIFY(!released);
    QVERIFY(!startsWithLast);
    QVERIFY(kept.recentSheets().isEmpty());
    // stat does not open the FIFO, so it cannot block. The type is checked because a save that
    // writes a new file and renames it over the old one would have put a plain file in its place.
    struct stat info = {};
    QVERIFY(::stat(name.constData(), &info) == 0 && S_ISFIFO(info.st_mode));
}

void tst_SheetFileWindow::recentEntriesTooLongLeftOut()
{
    // A settings file written by hand: an entry no path can be long enough for is left out
    // of 最近使った設定, the others kept in their order.
    const QString path = m_dir.filePath(u"long-entries.ini"_s);
    // The QSettings object is a temporary, and its destructor at the end of the statement writes
    // the file, so KeptSettings below finds the entries on disk. The empty entry has to be dropped
    // along with the long one.
    QSettings(path, QSettings::IniFormat)
            .setValue(u"recent/sheets"_s,
                      QStringList{u"/a/1.nukaporu"_s,
                                  u"/"_s + QString(100000, u'x') + u".nukaporu"_s,
                                  QString(),
                                  u"/a/2.nukaporu"_s});
    const KeptSettings kept(path);
    QCOMPARE(kept.recentSheets(), QStringList({u"/a/1.nukaporu"_s, u"/a/2.nukaporu"_s}));
}

void tst_SheetFileWindow::mixedSheetWithoutRepeatsOpensWithItsProblems()
{
    // Settings no control of the window shows yet still draw the problems, and stay.
    SheetFile sheet{m_form->settings(), m_form->sheetTexts(), 991};
    sheet.Settings.Grade = 2;
    sheet.Settings.KindIndex = 13;
    sheet.Settings.NoRepeats = true;
    // roundTrip covers what the window's controls can change; NoRepeats, Mix and MixShuffled are
    // set in the file directly, and comparing the whole settings after opening shows that they
    // were not dropped.
    sheet.Settings.Mix = {{13, 12}, {7, 8}};
    sheet.Settings.MixShuffled = true;
    const QString path = writeFile(m_dir.filePath(u"mixed.nukaporu"_s), SheetFileBytes(sheet));
    QVERIFY(m_form->openSheetFile(path));
    QCOMPARE(m_dialogs->messages, QStringList());
    QVERIFY(m_form->settings() == sheet.Settings);

    // The expected problems are drawn here from the same settings and seed 991, apart from the
    // window, so the test does not compare the window with itself.
    EngineRandomSource source;
    ProblemSet expected;
    QVERIFY(DrawSeededSet(sheet.Settings, 991, source, expected));
    QCOMPARE(m_form->problemSet().ProblemTexts, expected.ProblemTexts);
    QCOMPARE(m_form->problemSet().AnswerTexts, expected.AnswerTexts);
    // Saved again, the same sheet with its seed.
    const SheetFileReading saved
            = ReadSheetFile(save(*m_form, *m_dialogs, u"mixed-again.nukaporu"_s), sheet);
    QVERIFY(saved.Sheet);
    // The comparison takes in the texts and the seed besides the settings, so a save that drew a
    // new seed would fail here.
    QVERIFY(*saved.Sheet == sheet);
}

void tst_SheetFileWindow::failedSaveSays()
{
    // The folders do not exist, so the file cannot be created: the save has to say so, naming the
    // file, and must not create the folders for it.
    const QString path = m_dir.filePath(u"no/such/folder/a.nukaporu"_s);
    m_dialogs->sheetSavePaths = {path};
    m_form->saveSheet();
    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY2(m_dialogs->messages.first().contains(u"a.nukaporu"_s),
             qPrintable(m_dialogs->messages.first()));
    QVERIFY(!QFile::exists(path));

    // A name without the suffix gets it; the dialog opened on the title's name.
    m_dialogs->messages.clear();
    m_dialogs->sheetSavePaths = {m_dir.filePath(u"bare"_s)};
    m_form->saveSheet();
    QCOMPARE(m_dialogs->messages, QStringList());
    QVERIFY(QFile::exists(m_dir.filePath(u"bare.nukaporu"_s)));
    // The suggestion is the title, an underscore and the date as yyyy-MM-dd. Only the end is
    // compared, since the folder it starts in is not what is tested here.
    QVERIFY2(m_dialogs->sheetSaveSuggestions.last().endsWith(
                     u"/タイトル_%1.nukaporu"_s.arg(QDate::currentDate().toString(Qt::ISODate))),
             qPrintable(m_dialogs->sheetSaveSuggestions.last()));
    // Saved or opened once, the next save offers that file again.
    m_form->saveSheet();
    QCOMPARE(m_dialogs->sheetSaveSuggestions.last(), m_dir.filePath(u"bare.nukaporu"_s));
}

void tst_SheetFileWindow::recentFiles()
{
    // Declared outside the block so that it outlives the first window and is handed to the next
    // one, as the settings of two runs would be.
    KeptSettings kept(m_dir.filePath(u"recent.ini"_s));
    QStringList saved;
    {
        FreshWindow first(&kept);
        QMenu *recent = first.form.menuBar()->findChild<QMenu *>(u"menuRecentSheets"_s);
        QVERIFY(recent);
        QVERIFY(!recent->menuAction()->isEnabled());
        QCOMPARE(recent->title(), u"最近使った設定(&T)"_s);
        for (int i = 1; i <= 6; ++i) {
            // Each sheet gets its own number of rows, 10 + i, so that the sheet opened later can
            // be told by its settings: sheet4 has 14.
            first.form.findChild<QScrollBar *>(u"HScroll2"_s)->setValue(10 + i);
            // Prepending keeps saved in the menu's order, newest first: sheet6 is at 0, sheet4 at
            // 2 and sheet1 at 5. Six are saved for five places, so sheet1 drops out.
            saved.prepend(save(first.form, first.dialogs, u"sheet%1.nukaporu"_s.arg(i)));
        }
        QVERIFY(recent->menuAction()->isEnabled());
        QCOMPARE(recent->actions().size(), 5);
        QCOMPARE(recent->actions().first()->text(), u"&1 sheet6.nukaporu"_s);
    }
    // The next run lists them, newest first, the oldest gone.
    QCOMPARE(kept.recentSheets(), saved.mid(0, 5));
    FreshWindow next(&kept);
    QMenu *recent = next.form.menuBar()->findChild<QMenu *>(u"menuRecentSheets"_s);
    QCOMPARE(recent->actions().size(), 5);
    // Choosing one opens it and puts it first.
    recent->actions().at(2)->trigger(); // sheet4
    QCOMPARE(next.dialogs.messages, QStringList());
    QCOMPARE(next.form.settings().Rows, 14);
    QCOMPARE(kept.recentSheets().first(), saved.at(2));
    QCOMPARE(recent->actions().first()->text(), u"&1 sheet4.nukaporu"_s);
    // 設定を開く opens where the last one is.
    next.form.openSheet();
    QCOMPARE(next.dialogs.sheetOpenFolders, QStringList{m_dir.path()});

    // A file that has gone says so once and leaves the list; the others stay in their order.
    QStringList listed = kept.recentSheets();
    // The list is now 4, 6, 5, 3, 2, so index 1 is sheet6. Taking it out leaves in listed what the
    // menu should hold afterwards: 4, 5, 3, 2.
    const QString gone = listed.takeAt(1);
    QVERIFY(QFile::remove(gone));
    recent->actions().at(1)->trigger();
    QCOMPARE(next.dialogs.messages.size(), 1);
    QVERIFY2(next.dialogs.messages.first().contains(u"ファイルがありません"_s),
             qPrintable(next.dialogs.messages.first()));
    QCOMPARE(kept.recentSheets(), listed);
    QCOMPARE(recent->actions().size(), 4);
    // The entries begin with a number and a shortcut mark, so the file name is compared at their
    // end.
    for (const QAction *entry : recent->actions())
        QVERIFY(!entry->text().endsWith(QFileInfo(gone).fileName()));
    // One that is there but cannot be read stays, to be tried again.
    writeFile(listed.at(1), "not a sheet file");
    // Index 1 is now sheet5, whose bytes were just overwritten. The message count goes from 1 to
    // 2, and the entry must neither leave the list nor move to its front.
    recent->actions().at(1)->trigger();
    QCOMPARE(next.dialogs.messages.size(), 2);
    QCOMPARE(kept.recentSheets(), listed);
}

void tst_SheetFileWindow::startWithLastSettings_data()
{
    QTest::addColumn<bool>("on");
    QTest::newRow("on") << true;
    QTest::newRow("off") << false;
}

void tst_SheetFileWindow::startWithLastSettings()
{
    QFETCH(bool, on);
    // Each row has its own settings file, so what the "on" row keeps cannot reach the "off" row.
    KeptSettings kept(
            m_dir.filePath(u"last-%1.ini"_s.arg(QString::fromUtf8(QTest::currentDataTag()))));
    WorksheetSettings ended;
    SheetTexts endedTexts;
    {
        FreshWindow run(&kept);
        QAction *entry = run.form.menuBar()->findChild<QAction *>(u"actionStartWithLast"_s);
        QVERIFY(entry && entry->isEnabled() && entry->isCheckable());
        QVERIFY(!entry->isChecked()); // off by default
        QCOMPARE(entry->text(), u"前回の設定で始める(&L)"_s);
        QCOMPARE(qobject_cast<QMenu *>(entry->parent())->title(), u"設定(&S)"_s);
        run.form.findChild<QScrollBar *>(u"HScroll1"_s)->setValue(5);
        clickRow(run.form.findChild<QListWidget *>(u"List1"_s), 4);
        run.form.findChild<QLineEdit *>(u"Text3"_s)->setText(u"3組"_s);
        run.form.generate();
        // The entry is switched on only after the settings were changed, so the values already in
        // the window have to be kept, not just changes made from then on.
        if (on)
            entry->trigger();
        QCOMPARE(entry->isChecked(), on);
        // Copied before the close, because the window is gone at the end of this block and the
        // next one is compared with these values.
        ended = run.form.settings();
        endedTexts = run.form.sheetTexts();
        run.form.close();
    }
    FreshWindow next(&kept);
    QCOMPARE(next.form.menuBar()->findChild<QAction *>(u"actionStartWithLast"_s)->isChecked(), on);
    // A window without kept settings supplies the start values, so the "off" row does not repeat
    // them here and holds when they change.
    FreshWindow plain;
    if (on) {
        QVERIFY(next.form.settings() == ended);
        QVERIFY(next.form.sheetTexts() == endedTexts);
        QCOMPARE(text(&next.form, "Label3"), u"5"_s);
    } else {
        QVERIFY(next.form.settings() == plain.form.settings());
        QVERIFY(next.form.sheetTexts() == plain.form.sheetTexts());
    }
    // The problems are never kept.
    QVERIFY(!next.form.problemSet().isGenerated());
}

void tst_SheetFileWindow::commandLineDrawsTheWindowsProblems()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    click(option(m_form.get(), u"Option1"_s, 0));
    clickRow(list(), 3);
    click(option(m_form.get(), u"Option3"_s, 1));
    click(button("Command2"));
    const QString file = save(*m_form, *m_dialogs, u"for-the-shell.nukaporu"_s);
    const QString pdf = m_dir.filePath(u"from-the-shell.pdf"_s);

    QProcess process;
    // The other process gets nothing but the file and the PDF's path, so problems equal to the
    // window's can only come from what the file holds.
    process.start(QStringLiteral(NUKAPORU_BINARY), {u"--sheet"_s, file, u"--pdf"_s, pdf});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    const PdfText page = ReadPdfText(pdf, 1);
    QCOMPARE(page.Error, QString());
    // The code is the last line of the page. takeLast below removes it, which has to happen before
    // the final comparison, as the expected lines do not include it.
    QStringList lines = page.Lines();
    // Its foot holds the code of the same settings and problems.
    const AnswerCodeReading code = ReadAnswerCode(lines.takeLast(), m_form->settings());
    QVERIFY2(code.Sheet, qPrintable(code.Message));
    QCOMPARE(code.Sheet->Settings, m_form->settings());
    ProblemSet again;
    // Draws the problems again from the code alone, so the printed foot is enough to get the same
    // sheet back. The last check then covers the printed text itself.
    QVERIFY(DrawCodedSheet(*code.Sheet, again));
    QCOMPARE(again.ProblemTexts, m_form->problemSet().ProblemTexts);
    QCOMPARE(lines,
             ExpectedSheetLines(m_form->settings(), m_form->problemSet(), m_form->sheetTexts()));
}

QTEST_MAIN(tst_SheetFileWindow)
#include "tst_sheetfilewindow.moc"
