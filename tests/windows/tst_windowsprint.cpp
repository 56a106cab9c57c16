#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Printing through Windows' own print support: Qt's Windows print engine and the spooler,
// on the default printer with the print dialog's "print to file" (the spooler's output,
// not a PDF). Run under wine, whose spooler lists the host's CUPS queues.
class tst_WindowsPrint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printToFile_data();
    void printToFile();

private:
    WorksheetSettings m_settings;
    ProblemSet m_set = GenTest::runSeeded(1, 1, 2);
    SheetTexts m_texts;
};

void tst_WindowsPrint::initTestCase()
{
    InstallFontSubstitutions();
    if (QPrinterInfo::defaultPrinterName().isEmpty())
        QSKIP("the spooler lists no printer here (under wine: no CUPS queue on the host)");
}

void tst_WindowsPrint::printToFile_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("folderExists");
    QTest::addColumn<QString>("message"); // %1 the printer; empty when it printed

    QTest::newRow("folder of Japanese name with a space") << u"ヌカポル 印刷"_s << true << QString();
    // The spooler cannot write the file: the user is told the printer could not print.
    QTest::newRow("folder that is gone")
            << u"なくなったフォルダー"_s << false
            << u"印刷できませんでした。\nプリンター「%1」で印刷を始められません。"_s;
}

void tst_WindowsPrint::printToFile()
{
    QFETCH(QString, folder);
    QFETCH(bool, folderExists);
    QFETCH(QString, message);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (folderExists)
        QVERIFY(QDir(dir.path()).mkdir(folder));
    const QString path = QDir(dir.path()).filePath(folder + u"/シート 1.prn"_s);

    SheetPrinter printer;
    ScriptedDialogs dialogs;
    const QString name = QPrinterInfo::defaultPrinterName();
    printer.printer().setPrinterName(name);
    printer.printer().setOutputFileName(path);
    QCOMPARE(printer.printer().outputFormat(), QPrinter::NativeFormat);

    const bool printed = printer.printSheet(m_settings, m_set, m_texts, dialogs).done();
    QCOMPARE(printed, message.isEmpty());
    QCOMPARE(dialogs.messages, message.isEmpty() ? QStringList() : QStringList{message.arg(name)});
    QCOMPARE(QFileInfo(path).size() > 0, printed);
}

QTEST_MAIN(tst_WindowsPrint)
#include "tst_windowsprint.moc"
