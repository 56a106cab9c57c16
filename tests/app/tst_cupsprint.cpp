#include "app/ciqueue.h"
#include "app/formprobe.h"
#include "app/mainwindow.h"
#include "app/pdfpage.h"
#include "app/pdftools.h"
#include "app/sheetprinter.h"
#include "core/papertable.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPageSize>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <pwd.h>
#include <unistd.h>

// The real print path: printSheet on the system's default printer, a cups-pdf queue, and
// the finished PDF that cups-pdf writes. CI sets such a queue up (scripts/ci-printer.sh);
// elsewhere the test runs only where one is the default.
class tst_CupsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printsOneJobOfOnePage();
    void pageFollowsPaper_data();
    void pageFollowsPaper();
    void stoppedSetSendsNothing();
    void windowPrintCarriesQrCode();

private:
    QString m_queue;
};

namespace {
bool inCi()
{
    return qEnvironmentVariable("CI") == QStringLiteral("true");
}

QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    const bool finished = process.waitForFinished(15000);
    if (ok)
        *ok = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool isCupsPdfQueue(const QString &queue)
{
    bool ok = false;
    const QString device = run(QStringLiteral("lpstat"), {QStringLiteral("-v"), queue}, &ok);
    return ok && device.contains(QStringLiteral("cups-pdf:/"));
}

// Where cups-pdf puts this user's jobs: its "Out" setting, ${HOME} and ${USER} filled in.
QString cupsPdfOutputDir()
{
    const passwd *user = getpwuid(geteuid());
    const QString home = user ? QString::fromLocal8Bit(user->pw_dir) : QDir::homePath();
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString();
    QString out = QStringLiteral("/var/spool/cups-pdf/${USER}");
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        static const QRegularExpression outLine(QStringLiteral("^\\s*Out\\s+(\\S+)\\s*$"));
        for (const QString &line :
             QString::fromLocal8Bit(conf.readAll()).split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch m = outLine.match(line);
            if (m.hasMatch())
                out = m.captured(1);
        }
    }
    out.replace(QStringLiteral("${HOME}"), home);
    out.replace(QStringLiteral("${USER}"), name);
    return out;
}

QString findOutput(const QString &dir, const QString &docName)
{
    const QStringList found
            = QDir(dir).entryList({QStringLiteral("*%1*.pdf").arg(docName)}, QDir::Files);
    return found.isEmpty() ? QString() : QDir(dir).filePath(found.first());
}

// The page count pdfinfo reads, or -1 while the file is not a whole PDF yet.
int pageCount(const QString &pdf)
{
    bool ok = false;
    const QString info = run(QStringLiteral("pdfinfo"), {pdf}, &ok);
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)\\s*$"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = pages.match(info);
    return ok && m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The jobs of the queue not completed yet, by id; those of other programs stay in it when
// their filter fails, so a test waits for its own jobs only.
QStringList pendingJobs(const QString &queue, bool *ok = nullptr)
{
    const QString jobs = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, ok);
    QStringList ids;
    for (const QString &line : jobs.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        ids.append(line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty));
    return ids;
}

// The size of the ink on the first page, rendered at a low resolution.
QSize inkSize(const QString &pdf)
{
    QTemporaryDir dir;
    bool ok = false;
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"),
         QStringLiteral("30"),
         QStringLiteral("-gray"),
         QStringLiteral("-png"),
         QStringLiteral("-singlefile"),
         pdf,
         dir.filePath(QStringLiteral("page"))},
        &ok);
    const QImage image(dir.filePath(QStringLiteral("page.png")));
    QRect box;
    for (int y = 0; ok && y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box.size();
}

// cups-pdf names its file after the job; letters and digits survive its clean-up.
QString newDocName()
{
    static int count = 0;
    return QStringLiteral("nukaporutest%1t%2n%3")
            .arg(QCoreApplication::applicationPid())
            .arg(QDateTime::currentMSecsSinceEpoch())
            .arg(++count);
}

// cups-pdf works on its own time: waits, with a bound, for the jobs that were not in the
// queue before (`before`) to leave it and the PDF to be whole (QTRY_* would wait three times
// as long before failing). Returns the PDF, or nothing when it did not come within 90 s.
QString waitForOutput(const QString &queue,
                      const QStringList &before,
                      const QString &outDir,
                      const QString &docName)
{
    const auto ownJobsDone = [&] {
        bool ok = false;
        const QStringList pending = pendingJobs(queue, &ok);
        return ok && std::all_of(pending.begin(), pending.end(), [&](const QString &id) {
                   return before.contains(id);
               });
    };
    for (QDeadlineTimer deadline(90000); !deadline.hasExpired();) {
        const QString pdf = findOutput(outDir, docName);
        if (!pdf.isEmpty() && ownJobsDone() && pageCount(pdf) > 0)
            return pdf;
        QTest::qWait(200);
    }
    return QString();
}
} // namespace

void tst_CupsPrint::initTestCase()
{
    CiQueue::takeTurn();
    InstallFontSubstitutions();
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    QString missing;
    if (printerInfo.isNull())
        missing = QStringLiteral("there is no default printer");
    else if (!isCupsPdfQueue(printerInfo.printerName()))
        missing = QStringLiteral("the default printer %1 is not a cups-pdf queue")
                          .arg(printerInfo.printerName());
    if (!missing.isEmpty()) {
        if (inCi())
            QFAIL(qPrintable(
                    missing
                    + QStringLiteral(
                            "; with CI=true, scripts/ci-printer.sh should have added one")));
        QSKIP(qPrintable(
                missing
                + QStringLiteral(": the real print path is checked where a cups-pdf queue is "
                                 "the default printer (CI sets one up)")));
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QFAIL("pdfinfo is missing (package poppler-utils)");

    m_queue = printerInfo.printerName();
}

void tst_CupsPrint::printsOneJobOfOnePage()
{
    const QString &queue = m_queue;
    const QString outDir = cupsPdfOutputDir();
    const QString docName = newDocName();

    SheetPrinter printer;
    QCOMPARE(printer.printer().printerName(), queue);
    QCOMPARE(printer.printer().outputFormat(), QPrinter::NativeFormat);
    printer.printer().setDocName(docName);

    WorksheetSettings settings;
    settings.NumberingMode = QStringLiteral("あり");
    settings.AnswerMode = QStringLiteral("下につける");
    ScriptedDialogs dialogs;
    const QStringList before = pendingJobs(queue);
    QVERIFY(printer.printSheet(settings, GenTest::runSeeded(1, 0, 9), SheetTexts(), dialogs)
                    .done());
    QCOMPARE(dialogs.messages, QStringList());

    const QString pdf = waitForOutput(queue, before, outDir, docName);
    QVERIFY2(!pdf.isEmpty(),
             qPrintable(QStringLiteral("no finished PDF for %1 in %2 within 90 s")
                                .arg(docName, outDir)));
    QCOMPARE(pageCount(pdf), 1);
    QFile::remove(pdf);
}

void tst_CupsPrint::pageFollowsPaper_data()
{
    QTest::addColumn<int>("paper");

    // B6 is a size a cups-pdf queue does not offer: the queue's own size then stays.
    for (int paper = 0; paper < int(PaperTable().size()); ++paper)
        QTest::addRow("%s", qPrintable(PaperTable()[paper].PaperName)) << paper;
}

void tst_CupsPrint::pageFollowsPaper()
{
    QFETCH(int, paper);
    const PaperChoice &choice = PaperTable()[paper];
    const bool landscape = choice.PaperWidth > choice.PaperHeight;
    const QSizeF upright = landscape ? QSizeF(choice.PaperHeight, choice.PaperWidth)
                                     : QSizeF(choice.PaperWidth, choice.PaperHeight);
    const QPageSize wanted(upright, QPageSize::Millimeter);
    const QPrinterInfo queue = QPrinterInfo::printerInfo(m_queue);
    bool offered = false;
    for (const QPageSize &size : queue.supportedPageSizes())
        offered = offered || size.id() == wanted.id();
    const QSizeF expected = offered ? MillimetresInPoints(upright)
                                    : queue.defaultPageSize().size(QPageSize::Point);

    const QString docName = newDocName();
    SheetPrinter printer;
    printer.setPaper(choice.PaperWidth, choice.PaperHeight);
    printer.printer().setDocName(docName);
    WorksheetSettings settings;
    settings.PaperName = choice.PaperName;
    settings.PaperWidth = choice.PaperWidth;
    settings.PaperHeight = choice.PaperHeight;
    ScriptedDialogs dialogs;
    const QStringList before = pendingJobs(m_queue);
    // Only the three header lines: a band of ink across the top of the sheet.
    QVERIFY(printer.printSheet(settings, ProblemSet(), SheetTexts(), dialogs).done());
    QCOMPARE(dialogs.messages, QStringList());

    const QString pdf = waitForOutput(m_queue, before, cupsPdfOutputDir(), docName);
    QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no finished PDF for %1").arg(docName)));
    const QSizeF page = PdfPageSize(pdf);
    const QSize ink = inkSize(pdf);
    QFile::remove(pdf);

    // The paper as it comes out, either way up. The queue's own sizes differ from Qt's by a
    // point or two (JIS B5 is 518 x 727 there).
    const QSizeF sheet = page.width() > page.height() ? page.transposed() : page;
    QVERIFY2(qAbs(sheet.width() - expected.width()) < 4
                     && qAbs(sheet.height() - expected.height()) < 4,
             qPrintable(QStringLiteral("%1 x %2 pt, expected %3 x %4 pt")
                                .arg(page.width())
                                .arg(page.height())
                                .arg(expected.width())
                                .arg(expected.height())));
    // A 横 sheet is printed turned: its lines run along the paper's long side.
    QVERIFY(!ink.isEmpty());
    const bool alongLongSide = (ink.width() > ink.height()) == (page.width() > page.height());
    QCOMPARE(alongLongSide, landscape);
}

void tst_CupsPrint::stoppedSetSendsNothing()
{
    // 中止 while a class set is drawn for the printer: nothing goes to the print system,
    // and the message says so. The queue prints its jobs in turn, so once a later job's PDF
    // is there, a page of the stopped one would have come out before it.
    const QString outDir = cupsPdfOutputDir();
    const QString stoppedName = newDocName();
    SheetPrinter printer;
    printer.printer().setDocName(stoppedName);
    const WorksheetSettings settings;
    const std::vector<ProblemSet> sets{
            GenTest::runSeeded(1, 0, 1), GenTest::runSeeded(2, 0, 1), GenTest::runSeeded(3, 0, 1)};
    std::vector<SheetPage> pages;
    for (int i = 0; i < int(sets.size()); ++i)
        pages.push_back({settings, SheetTexts(), &sets[i], i + 1, QString(), QString()});
    ScriptedDialogs dialogs;
    const QStringList before = pendingJobs(m_queue);
    const Outcome stopped = printer.printPages(
            pages, [](int done) { return done < 2; }, SheetPrinter::Sides::AsChosen, dialogs);
    QCOMPARE(stopped.result, Outcome::Cancelled);
    QCOMPARE(dialogs.messages,
             QStringList{QStringLiteral("印刷を中止しました。プリンターには何も送っていません。")});
    QCOMPARE(printer.lastJob(), 0);

    const QString laterName = newDocName();
    printer.printer().setDocName(laterName);
    QVERIFY(printer.printPages(pages, {}, SheetPrinter::Sides::AsChosen, dialogs).done());
    QVERIFY(printer.lastJob() > 0);
    const QString later = waitForOutput(m_queue, before, outDir, laterName);
    QVERIFY2(!later.isEmpty(), qPrintable(QStringLiteral("no finished PDF for %1").arg(laterName)));
    QCOMPARE(pageCount(later), 3);
    QFile::remove(later);
    QCOMPARE(findOutput(outDir, stoppedName), QString());
}

void tst_CupsPrint::windowPrintCarriesQrCode()
{
    // 印刷 in the window with the school's web address set: the page that comes out of the
    // queue carries the QR code of the sheet's answer page.
    const QString docName = newDocName();
    ScriptedDialogs dialogs;
    SheetPrinter printer;
    printer.printer().setDocName(docName);
    MainWindow form(dialogs, printer);
    form.setProgramEnd([] {});
    form.load();
    dialogs.addressAnswers = {QStringLiteral("https://school.example/nukaporu/")};
    Probe::child<QAction>(&form, QStringLiteral("actionAnswerAddress"))->trigger();
    Probe::clickRow(Probe::child<QListWidget>(&form, QStringLiteral("List1")), 7);
    form.generate();
    const QString code = form.sheetCode();
    QVERIFY(!code.isEmpty());
    const QStringList before = pendingJobs(m_queue);
    form.print();
    QCOMPARE(dialogs.messages, QStringList());
    QVERIFY(printer.lastJob() > 0);

    const QString pdf = waitForOutput(m_queue, before, cupsPdfOutputDir(), docName);
    QVERIFY2(!pdf.isEmpty(), qPrintable(QStringLiteral("no finished PDF for %1").arg(docName)));
    const QStringList read = ReadQrCodes(pdf, 1);
    QFile::remove(pdf);
    QCOMPARE(read,
             QStringList{QStringLiteral("https://school.example/nukaporu/answers?code=") + code});
}

QTEST_MAIN(tst_CupsPrint)
#include "tst_cupsprint.moc"
