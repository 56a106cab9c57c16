// Load on the window round trips and the print failure paths: hundreds of previews and help
// windows, then failed prints, and the main window is exactly as it was.
#include "app/formprobe.h"
#include "app/helpwindow.h"
#include "app/mainwindow.h"
#include "app/mainwindowfixture.h"
#include "app/previewwindow.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

class tst_RoundTrips : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void manyRoundTrips();
    void printFailures_data();
    void printFailures();

private:
    void prepareSheet();
    bool printTo(const QString &file);

    QTemporaryDir m_dir;
};

void tst_RoundTrips::initTestCase()
{
    InstallFontSubstitutions();
    QVERIFY(m_dir.isValid());
}

void tst_RoundTrips::init()
{
    QVERIFY(openForm());
}

void tst_RoundTrips::cleanup()
{
    closeForm();
}

// Year 2 row 7, three across, answers inline, a title of our own, and a generated set.
void tst_RoundTrips::prepareSheet()
{
    click(option(m_form.get(), u"Option1"_s, 1));
    clickRow(child<QListWidget>(m_form.get(), u"List1"_s), 7);
    child<QScrollBar>(m_form.get(), u"HScroll1"_s)->setValue(3);
    click(option(m_form.get(), u"Option3"_s, 1));
    child<QLineEdit>(m_form.get(), u"Text1"_s)->setText(u"たしざん　その１"_s);
    click(button("Command2"));
}

bool tst_RoundTrips::printTo(const QString &file)
{
    m_printer->printer().setOutputFormat(QPrinter::PdfFormat);
    m_printer->printer().setOutputFileName(file);
    click(button("Command3"));
    return QFile::exists(file) && QFile(file).size() > 0;
}

void tst_RoundTrips::manyRoundTrips()
{
    prepareSheet();
    QVERIFY(m_form->problemSet().isGenerated());
    const FormState before = state(*m_form);
    const qsizetype windowsBefore = QApplication::topLevelWidgets().size();

    for (int i = 0; i < 500; ++i) {
        click(button("Command7"));
        QPointer<PreviewWindow> preview = topLevel<PreviewWindow>();
        QVERIFY2(preview, qPrintable(QStringLiteral("preview %1 did not open").arg(i)));
        QVERIFY(!m_form->isVisible());
        QTest::mouseClick(preview, Qt::LeftButton, {}, QPoint(20, 30));
        deliverDeferredDeletes();
        QVERIFY(!preview);
        QVERIFY(m_form->isVisible());
    }
    for (int i = 0; i < 500; ++i) {
        click(button("Command10"));
        QPointer<HelpWindow> help = topLevel<HelpWindow>();
        QVERIFY2(help, qPrintable(QStringLiteral("help %1 did not open").arg(i)));
        QVERIFY(!m_form->isVisible());
        click(child<QPushButton>(help, u"Command1"_s));
        deliverDeferredDeletes();
        QVERIFY(!help);
        QVERIFY(m_form->isVisible());
    }

    // Nothing left behind, nothing changed.
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QCOMPARE(state(*m_form), before);
    QVERIFY(m_dialogs->messages.isEmpty());

    // And the program still works: a new set, then a print of it.
    const QString firstProblem = m_form->problemSet().ProblemTexts[1];
    click(button("Command2"));
    QVERIFY(m_form->problemSet().isGenerated());
    QVERIFY(printTo(m_dir.filePath(u"after-round-trips.pdf"_s)));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void tst_RoundTrips::printFailures_data()
{
    QTest::addColumn<QString>("outputFile");
    QTest::addColumn<QString>("reason");

    // The test runs without CUPS: PDF output without a file is then all Qt has.
    QTest::newRow("no printer") << QString() << u"プリンターが見つかりません"_s;
    QTest::newRow("unwritable file")
            << u"/nonexistent-folder/sheet.pdf"_s << u"に保存できませんでした。"_s;
}

void tst_RoundTrips::printFailures()
{
    QFETCH(QString, outputFile);
    QFETCH(QString, reason);

    prepareSheet();
    const FormState before = state(*m_form);

    m_printer->printer().setOutputFormat(QPrinter::PdfFormat);
    m_printer->printer().setOutputFileName(outputFile);
    click(button("Command3"));

    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY(m_dialogs->messages.first().startsWith(u"印刷できませんでした。"_s));
    QVERIFY2(m_dialogs->messages.first().contains(reason), qPrintable(m_dialogs->messages.first()));
    QVERIFY(m_form->isVisible());
    QCOMPARE(state(*m_form), before);

    // The next print, to a good file, goes through.
    m_dialogs->messages.clear();
    QVERIFY(printTo(m_dir.filePath(u"after-failure.pdf"_s)));
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(state(*m_form), before);
}

QTEST_MAIN(tst_RoundTrips)
#include "tst_roundtrips.moc"
