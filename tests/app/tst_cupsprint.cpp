#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// The real print path: PrintSheet on the system's default printer, a cups-pdf queue, and
// the finished PDF that cups-pdf writes. CI sets such a queue up (scripts/ci-printer.sh);
// elsewhere the test runs only where one is the default.
class tst_CupsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printsOneJobOfOnePage();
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

bool queueEmpty(const QString &queue)
{
    bool ok = false;
    const QString jobs = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue}, &ok);
    return ok && jobs.trimmed().isEmpty();
}
} // namespace

void tst_CupsPrint::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_CupsPrint::printsOneJobOfOnePage()
{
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

    const QString queue = printerInfo.printerName();
    const QString outDir = cupsPdfOutputDir();
    // cups-pdf names its file after the job; letters and digits survive its clean-up.
    const QString docName = QStringLiteral("nukaporutest%1t%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(QDateTime::currentMSecsSinceEpoch());

    SheetPrinter printer;
    QCOMPARE(printer.printer().printerName(), queue);
    QCOMPARE(printer.printer().outputFormat(), QPrinter::NativeFormat);
    printer.printer().setDocName(docName);

    WorksheetSettings settings;
    settings.NumberingMode = QStringLiteral("あり");
    settings.AnswerMode = QStringLiteral("下につける");
    ScriptedDialogs dialogs;
    QVERIFY(printer.PrintSheet(settings, GenTest::runSeeded(1, 0, 9), SheetTexts(), dialogs));
    QCOMPARE(dialogs.messages, QStringList());

    // cups-pdf works on its own time: wait, with a bound, for the job to leave the queue and
    // its PDF to be whole. (QTRY_* would wait three times as long before failing.)
    QString pdf;
    bool finished = false;
    for (QDeadlineTimer deadline(90000); !finished && !deadline.hasExpired();) {
        pdf = findOutput(outDir, docName);
        finished = !pdf.isEmpty() && queueEmpty(queue) && pageCount(pdf) > 0;
        if (!finished)
            QTest::qWait(200);
    }
    QVERIFY2(finished,
             qPrintable(QStringLiteral("no finished PDF for %1 in %2 within 90 s")
                                .arg(docName, outDir)));
    QCOMPARE(pageCount(pdf), 1);
    QFile::remove(pdf);
}

QTEST_MAIN(tst_CupsPrint)
#include "tst_cupsprint.moc"
