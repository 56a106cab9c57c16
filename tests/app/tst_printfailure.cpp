#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QFileInfo>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>

// Printing where it cannot work. CTest runs this with CUPS_SERVER pointing at a socket
// that does not exist, so there is no printer at all, as on a machine without CUPS.
class tst_PrintFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void noPrinter();
    void unwritableFile();

private:
    WorksheetSettings m_settings;
    ProblemSet m_set = GenTest::runSeeded(1, 1, 2);
    SheetTexts m_texts;
};

void tst_PrintFailure::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_PrintFailure::noPrinter()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QFAIL("printers are visible although CUPS_SERVER points nowhere; run through CTest");

    SheetPrinter printer;
    ScriptedDialogs dialogs;
    const QString expected = QStringLiteral("印刷できませんでした。\nプリンターが見つかりません。"
                                            "「プリンターの設定」でプリンターを確かめてください。");
    QVERIFY(!printer.PrintSheet(m_settings, m_set, m_texts, dialogs));
    QCOMPARE(dialogs.messages, QStringList{expected});

    // Nothing changed: no file was chosen behind the user's back, and the next press
    // fails the same way.
    QCOMPARE(printer.printer().outputFileName(), QString());
    QVERIFY(!printer.PrintSheet(m_settings, m_set, m_texts, dialogs));
    QCOMPARE(dialogs.messages, (QStringList{expected, expected}));
}

void tst_PrintFailure::unwritableFile()
{
    // Printing to a PDF file (chosen in the set-up dialog) in a folder that is not there.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("missing/sheet.pdf"));
    SheetPrinter printer;
    printer.printer().setOutputFileName(path);
    ScriptedDialogs dialogs;

    QVERIFY(!printer.PrintSheet(m_settings, m_set, m_texts, dialogs));
    QCOMPARE(dialogs.messages,
             QStringList{QStringLiteral("印刷できませんでした。\nファイル「%1」に書き込めません。")
                                 .arg(path)});
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(printer.printer().outputFileName(), path);
}

QTEST_MAIN(tst_PrintFailure)
#include "tst_printfailure.moc"
