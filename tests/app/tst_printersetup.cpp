/*
 * Drives the printer set-up with scripted answers instead of a user and compares the printer's
 * state, put into words, before and after. start() places a printer on the queue or on a file, a
 * function from changes() alters one setting inside the answer, and the answer's result accepts or
 * cancels the dialog. Further tests put Qt's own dialog through the same set-up or open it
 * directly, then print to see where the sheet goes. One temporary folder serves all tests, so each
 * kind of output has its own file name there.
 */
#include "app/ciqueue.h"
#include "app/pdfwords.h"
#include "app/printerchoice.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/generatortest.h"
#include "support/scripteddialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <map>

using namespace Qt::StringLiterals;

// プリンターの設定: what the dialog changes stays when it is accepted and is put back when
// it is cancelled; a print to a file is offered again when the dialog is reopened. The
// rows that start on a printer need the CI queue and skip without it.
class tst_PrinterSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cancelRestores_data();
    void cancelRestores();
    void acceptKeeps_data();
    void acceptKeeps();
    void reopensOnFile();
    void qtDialogShowsFile();
    void qtDialogCancelled_data();
    void qtDialogCancelled();

private:
    // Puts the printer where the row starts: on the queue, or printing to a file.
    bool start(SheetPrinter &printer, const QString &from);

    QTemporaryDir m_dir;
    WorksheetSettings m_settings;
    // Built once with the test object and shared: the tests print it but do not assign to it.
    ProblemSet m_set = GenTest::runSeeded(2, 3, 5);
    SheetTexts m_texts;
};

namespace {
// The printer fields a row changes, as the user would in the dialog.
const std::map<QString, std::function<void(QPrinter &, const QString &folder)>> &changes()
{
    // Keyed by the text in the "field" column. The rows look it up with at(), which throws on a
    // key that is not here, so a new row needs its entry in this table.
    static const std::map<QString, std::function<void(QPrinter &, const QString &)>> table{
            {u"file name"_s,
             [](QPrinter &p, const QString &folder) {
                 // The .pdf ending also switches QPrinter to PDF output, so from the queue this
                 // row changes the format along with the name.
                 p.setOutputFileName(folder + u"/other.pdf"_s);
             }},
            // The file entry without a file name yet: PDF output and no printer.
            {u"file entry"_s,
             [](QPrinter &p, const QString &) {
                 p.setOutputFormat(QPrinter::PdfFormat);
             }},
            {u"printer"_s,
             [](QPrinter &p, const QString &) {
                 p.setPrinterName(CiQueue::name());
             }},
            {u"page layout"_s,
             [](QPrinter &p, const QString &) {
                 // Size, orientation and margins travel as one layout, and described() prints them
                 // separately, so a mismatch shows which part was lost.
                 p.setPageLayout(QPageLayout(QPageSize(QPageSize::A5),
                                             QPageLayout::Landscape,
                                             QMarginsF(20, 20, 20, 20),
                                             QPageLayout::Millimeter));
             }},
            {u"copies"_s,
             [](QPrinter &p, const QString &) {
                 p.setCopyCount(3);
             }},
            {u"colour"_s,
             [](QPrinter &p, const QString &) {
                 p.setColorMode(QPrinter::GrayScale);
             }},
            {u"collate"_s,
             [](QPrinter &p, const QString &) {
                 // Qt collates by default, so false is the value that makes a difference.
                 p.setCollateCopies(false);
             }},
            {u"page order"_s,
             [](QPrinter &p, const QString &) {
                 p.setPageOrder(QPrinter::LastPageFirst);
             }},
    };
    return table;
}

// The choice in words, so that a failed comparison shows which field differs.
QString described(const PrinterChoice &c)
{
    // Each arg() fills the lowest-numbered marker still left, so the calls must keep the order of
    // the text. An A5 landscape layout with 20 mm margins reads "layout=A5 1 20 20".
    return u"printer=%1 format=%2 file=%3 layout=%4 %5 %6 %7 copies=%8 collate=%9 duplex=%10 "
           "colour=%11 order=%12"_s.arg(c.printerName)
                   .arg(int(c.outputFormat))
                   .arg(c.outputFileName)
                   .arg(c.pageLayout.pageSize().key())
                   .arg(int(c.pageLayout.orientation()))
                   .arg(c.pageLayout.margins(QPageLayout::Millimeter).left())
                   .arg(c.pageLayout.margins(QPageLayout::Millimeter).top())
                   .arg(c.copyCount)
                   .arg(c.collateCopies)
                   .arg(int(c.duplex))
                   .arg(int(c.colorMode))
                   .arg(int(c.pageOrder));
}

QString described(const QPrinter &printer)
{
    // The result is plain text, so a state taken earlier stays as it was while the printer goes on
    // changing.
    return described(KeepPrinterChoice(printer));
}

// Shared by the cancel and accept tests, so that each change is tried both ways.
void addRows()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("field");

    // clang-format off
    QTest::newRow("file: file name") << u"file"_s << u"file name"_s;
    QTest::newRow("file: printer") << u"file"_s << u"printer"_s;
    QTest::newRow("file: page layout") << u"file"_s << u"page layout"_s;
    QTest::newRow("file: copies") << u"file"_s << u"copies"_s;
    QTest::newRow("file: colour") << u"file"_s << u"colour"_s;
    QTest::newRow("file: collate") << u"file"_s << u"collate"_s;
    QTest::newRow("file: page order") << u"file"_s << u"page order"_s;
    // Offered from the queue only: a printer started on a .pdf file already has PDF output, and
    // the row would change nothing.
    QTest::newRow("queue: file entry") << u"queue"_s << u"file entry"_s;
    QTest::newRow("queue: file name") << u"queue"_s << u"file name"_s;
    QTest::newRow("queue: page layout") << u"queue"_s << u"page layout"_s;
    QTest::newRow("queue: copies") << u"queue"_s << u"copies"_s;
    // clang-format on
}

// An empty result means that the row can run.
QString skipReason(const QString &from, const QString &field)
{
    // Picking the queue as the new printer needs it just as much as starting there.
    if (from == u"queue"_s || field == u"printer"_s)
        return CiQueue::missing();
    return {};
}

QComboBox *printerList(QPrintDialog &dialog)
{
    // This is the object name inside Qt's own dialog; findChild() returns null if there is no such
    // list.
    return dialog.findChild<QComboBox *>(u"printers"_s);
}
} // namespace

void tst_PrinterSetup::initTestCase()
{
    CiQueue::takeTurn();
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

// Returns whether the printer really ended up there, since the QPrinter setters report no failure
// themselves.
bool tst_PrinterSetup::start(SheetPrinter &printer, const QString &from)
{
    QPrinter &p = printer.printer();
    if (from == u"queue"_s) {
        // An empty file name takes QPrinter back from file output to the native format; the queue
        // is selected after that.
        p.setOutputFileName(QString());
        p.setPrinterName(CiQueue::name());
        return p.outputFormat() == QPrinter::NativeFormat && p.printerName() == CiQueue::name();
    }
    p.setOutputFileName(m_dir.filePath(u"start.pdf"_s));
    return PrintsToFile(p);
}

void tst_PrinterSetup::cancelRestores_data()
{
    addRows();
}

void tst_PrinterSetup::cancelRestores()
{
    QFETCH(QString, from);
    QFETCH(QString, field);
    if (const QString reason = skipReason(from, field); !reason.isEmpty()) {
        // In CI the queue is expected, so its absence fails the row there; elsewhere the row is
        // only skipped.
        if (CiQueue::inCi())
            QFAIL(qPrintable(reason));
        QSKIP(qPrintable(reason));
    }

    SheetPrinter printer;
    QVERIFY(start(printer, from));
    const QString before = described(printer.printer());
    QString changed;
    ScriptedDialogs dialogs;
    // Stands in for the user: it gets the printer, may change it, and returns false for cancel or
    // true for accept. It writes to local variables by reference, which is fine as it runs within
    // showPrinterSetup() below.
    dialogs.printerAnswers = {[&](QPrinter &p) {
        changes().at(field)(p, m_dir.path());
        changed = described(p);
        return false;
    }};
    printer.showPrinterSetup(dialogs);

    QCOMPARE(dialogs.printerDialogs, 1);
    // Without this, a change that had no effect would let the comparison after it pass and prove
    // nothing.
    QVERIFY2(changed != before, qPrintable(u"the row changes nothing: "_s + changed));
    QCOMPARE(described(printer.printer()), before);
    QCOMPARE(dialogs.messages, QStringList());
}

void tst_PrinterSetup::acceptKeeps_data()
{
    addRows();
}

void tst_PrinterSetup::acceptKeeps()
{
    QFETCH(QString, from);
    QFETCH(QString, field);
    if (const QString reason = skipReason(from, field); !reason.isEmpty()) {
        if (CiQueue::inCi())
            QFAIL(qPrintable(reason));
        QSKIP(qPrintable(reason));
    }

    SheetPrinter printer;
    QVERIFY(start(printer, from));
    const QString before = described(printer.printer());
    QString changed;
    ScriptedDialogs dialogs;
    dialogs.printerAnswers = {[&](QPrinter &p) {
        changes().at(field)(p, m_dir.path());
        // Taken inside the answer, so the last check compares what the user left in the dialog
        // with what the printer holds afterwards.
        changed = described(p);
        return true;
    }};
    printer.showPrinterSetup(dialogs);

    // A row without effect could not tell keeping from restoring.
    QVERIFY(changed != before);
    QCOMPARE(described(printer.printer()), changed);
}

void tst_PrinterSetup::reopensOnFile()
{
    // The first set-up chooses a file; the second is shown that choice and accepted as
    // it is; 印刷 then writes that file.
    SheetPrinter printer;
    const QString path = m_dir.filePath(u"chosen.pdf"_s);
    QString shown;
    ScriptedDialogs dialogs;
    // One answer for each set-up, in the order of the two calls below.
    dialogs.printerAnswers = {[&](QPrinter &p) {
                                  p.setOutputFileName(path);
                                  return true;
                              },
                              [&](QPrinter &p) {
                                  // If the printer is not on a file, these words make the
                                  // comparison with the path fail readably.
                                  shown = PrintsToFile(p) ? p.outputFileName() : u"a printer"_s;
                                  return true;
                              }};
    printer.showPrinterSetup(dialogs);
    printer.showPrinterSetup(dialogs);
    QCOMPARE(shown, path);
    QVERIFY(printer.printSheet(m_settings, m_set, m_texts, dialogs).done());
    QCOMPARE(dialogs.messages, QStringList());
    // Reads the file back from disk, so the sheet must really have gone to the chosen path.
    QCOMPARE(ReadPdfText(path).Pages, 1);
}

void tst_PrinterSetup::qtDialogShowsFile()
{
    // Qt's own dialog, shown without waiting on it: it opens on the file entry with the
    // file name, and accepting it as it is keeps the file.
    SheetPrinter printer;
    const QString path = m_dir.filePath(u"again.pdf"_s);
    printer.printer().setOutputFileName(path);

    std::unique_ptr<QPrintDialog> dialog = PrinterSetupDialog(printer.printer(), nullptr);
    // show() returns at once, where exec() would wait for a user.
    dialog->show();
    QComboBox *printers = printerList(*dialog);
    auto *file = dialog->findChild<QLineEdit *>(u"filename"_s);
    // Both are found by Qt's internal object names, so check them before use.
    QVERIFY(printers && file);
    // The file entry is the last one in the list.
    QCOMPARE(printers->currentIndex(), printers->count() - 1);
    QCOMPARE(file->text(), path);
    dialog->accept();
    // The dialog works on this printer, so it is destroyed before the printer is examined and
    // used.
    dialog.reset();

    QVERIFY(PrintsToFile(printer.printer()));
    QCOMPARE(printer.printer().outputFileName(), path);
    ScriptedDialogs dialogs;
    QVERIFY(printer.printSheet(m_settings, m_set, m_texts, dialogs).done());
    QCOMPARE(ReadPdfText(path).Pages, 1);
}

void tst_PrinterSetup::qtDialogCancelled_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("pickFileEntry");

    // clang-format off
    QTest::newRow("file, untouched") << u"file"_s << false;
    QTest::newRow("queue, untouched") << u"queue"_s << false;
    // There is no such row for a file start, where the dialog already opens on the file entry.
    QTest::newRow("queue, file entry picked") << u"queue"_s << true;
    // clang-format on
}

void tst_PrinterSetup::qtDialogCancelled()
{
    // Qt's dialog writes into the printer as it is built and as the list entry changes;
    // cancelling it must leave 印刷 printing where it did.
    QFETCH(QString, from);
    QFETCH(bool, pickFileEntry);
    // No field is passed, so only the starting place decides whether the queue is needed.
    if (const QString reason = skipReason(from, {}); !reason.isEmpty()) {
        if (CiQueue::inCi())
            QFAIL(qPrintable(reason));
        QSKIP(qPrintable(reason));
    }

    SheetPrinter printer;
    QVERIFY(start(printer, from));
    const QString before = described(printer.printer());
    bool touched = false;
    ScriptedDialogs dialogs;
    dialogs.printerAnswers = {[&](QPrinter &p) {
        // Built inside the answer, so that Qt's dialog works on the very printer whose state the
        // set-up has to put back.
        std::unique_ptr<QPrintDialog> dialog = PrinterSetupDialog(p, nullptr);
        dialog->show();
        if (pickFileEntry) {
            QComboBox *printers = printerList(*dialog);
            printers->setCurrentIndex(printers->count() - 1);
        }
        // Read before reject(), while the dialog's own changes are still in the printer.
        touched = described(p) != before;
        dialog->reject();
        return false;
    }};
    printer.showPrinterSetup(dialogs);
    QCOMPARE(described(printer.printer()), before);
    // Required only where the entry was changed; in the untouched rows the dialog may or may not
    // alter the printer.
    if (pickFileEntry)
        QVERIFY(touched);

    // And 印刷 goes where it went before.
    QVERIFY(printer.printSheet(m_settings, m_set, m_texts, dialogs).done());
    QCOMPARE(dialogs.messages, QStringList());
    if (from == u"file"_s)
        QCOMPARE(ReadPdfText(m_dir.filePath(u"start.pdf"_s)).Pages, 1);
}

QTEST_MAIN(tst_PrinterSetup)
#include "tst_printersetup.moc"
