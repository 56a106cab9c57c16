// 設定 → 答えのページのアドレス: the school's web address set in the window puts on every
// sheet the window makes a QR code that opens that sheet's answer page; a refused address
// leaves the one before, an emptied one prints none, and it is kept for the next run.
#include "app/formprobe.h"
#include "app/keptsettings.h"
#include "app/mainwindowfixture.h"
#include "app/pdftools.h"
#include "app/pdfwords.h"
#include "app/previewpdf.h"
#include "core/answeraddress.h"
#include "core/answercode.h"
#include "sheet/fonttable.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Probe;
using namespace Qt::Literals::StringLiterals;

namespace {
const QString School = u"https://school.example/nukaporu/"_s;
const QString SchoolPage = u"https://school.example/nukaporu/answers?code="_s;

// Types the address into the menu entry's box, as the user does, and presses OK.
void typeAddress(MainWindow &form, ScriptedDialogs &dialogs, const QString &typed)
{
    dialogs.addressAnswers.append(typed);
    child<QAction>(&form, u"actionAnswerAddress"_s)->trigger();
}
} // namespace

class tst_AnswerAddressWindow : public QObject, private MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void everySheetOpensItsAnswers_data();
    void everySheetOpensItsAnswers();
    void classSetPagesOpenTheirOwn_data();
    void classSetPagesOpenTheirOwn();
    void emptiedPrintsNone();
    void refusedKeepsTheOldOne_data();
    void refusedKeepsTheOldOne();
    void keptForTheNextRun();

private:
    void setAddress(const QString &typed) { typeAddress(*m_form, *m_dialogs, typed); }
    // Year 3's eighth kind, pressed: a sheet whose seed draws it again, so it has a code.
    void pressSheet();

    QTemporaryDir m_dir;
};

void tst_AnswerAddressWindow::initTestCase()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

void tst_AnswerAddressWindow::init()
{
    QVERIFY(openForm());
}

void tst_AnswerAddressWindow::cleanup()
{
    closeForm();
}

void tst_AnswerAddressWindow::pressSheet()
{
    click(option(m_form.get(), u"Option1"_s, 2));
    clickRow(list(), 7);
    m_form->generate();
    QVERIFY(!m_form->sheetCode().isEmpty());
}

void tst_AnswerAddressWindow::everySheetOpensItsAnswers_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("base"); // what the QR code opens, before the code
    QTest::addColumn<int>("dpi");      // enough for a phone's worth of detail
    // clang-format off
    QTest::newRow("PDFに保存") << u"pdf"_s << School << SchoolPage << 300;
    QTest::newRow("印刷, no final slash, blanks around") << u"print"_s << u"  http://192.0.2.7:8470\n"_s << u"http://192.0.2.7:8470/answers?code="_s << 300;
    // Drawn at half size: read at twice the detail.
    QTest::newRow("印刷イメージ") << u"preview"_s << School << SchoolPage << 1200;
    QTest::newRow("答えを出す") << u"answers"_s << School << SchoolPage << 300;
    // clang-format on
}

void tst_AnswerAddressWindow::everySheetOpensItsAnswers()
{
    // The address set through the menu, then the sheet saved, printed, previewed, or its
    // answer page made from its code: the QR code opens the answer page of the code printed
    // beside it.
    QFETCH(QString, way);
    QFETCH(QString, typed);
    QFETCH(QString, base);
    QFETCH(int, dpi);
    setAddress(typed);
    QCOMPARE(m_dialogs->addressTyped, QStringList{QString()});
    QCOMPARE(m_dialogs->messages, QStringList());
    pressSheet();
    const QString made = m_dir.filePath(way + u".pdf"_s);
    if (way == u"pdf"_s) {
        m_dialogs->pdfPaths = {made};
        m_form->savePdf();
    } else if (way == u"print"_s) {
        m_printer->printer().setOutputFileName(made);
        m_form->print();
    } else if (way == u"preview"_s) {
        m_form->showPreview();
        QVERIFY(WritePreviewPdf(made));
    } else {
        m_dialogs->codeAnswers = {m_form->sheetCode()};
        m_dialogs->pdfPaths = {made};
        child<QAction>(m_form.get(), u"actionAnswersFromCode"_s)->trigger();
    }
    QCOMPARE(m_dialogs->messages, QStringList());
    const QString code = FootCode(ReadPdfText(made, 1).Lines());
    QCOMPARE(code, m_form->sheetCode());
    QCOMPARE(ReadQrCodes(made, 1, dpi), QStringList{base + code});
}

void tst_AnswerAddressWindow::classSetPagesOpenTheirOwn_data()
{
    QTest::addColumn<int>("output");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("gridSign"); // a row of 百ます計算's menu, -1 for the kind
    // clang-format off
    QTest::newRow("PDF, answer page after each") << int(ClassSetOutput::PdfFile) << int(AnswerPages::Each) << -1;
    QTest::newRow("printer, answer pages at the end") << int(ClassSetOutput::Printer) << int(AnswerPages::End) << -1;
    QTest::newRow("百ます計算, PDF, answer page after each") << int(ClassSetOutput::PdfFile) << int(AnswerPages::Each) << 2;
    // clang-format on
}

void tst_AnswerAddressWindow::classSetPagesOpenTheirOwn()
{
    // まとめて作る: every pupil's sheet and every answer page opens the answer page of the
    // code printed on it; each pupil's code is its own.
    QFETCH(int, output);
    QFETCH(int, answers);
    QFETCH(int, gridSign);
    setAddress(School);
    pressSheet();
    if (gridSign >= 0)
        m_form->findChildren<QAction *>(u"actionGridSign"_s).value(gridSign)->trigger();
    QCOMPARE(m_form->settings().GridSign.isEmpty(), gridSign < 0);
    constexpr int Sheets = 3;
    const QString set = m_dir.filePath(u"set-%1-%2.pdf"_s.arg(output).arg(gridSign));
    m_dialogs->classSetAnswers
            = {ClassSetChoice{Sheets, AnswerPages(answers), ClassSetOutput(output)}};
    if (ClassSetOutput(output) == ClassSetOutput::PdfFile)
        m_dialogs->pdfPaths = {set};
    else
        m_printer->printer().setOutputFileName(set);
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(ReadPdfInfo(set).Fields.value(u"Pages"_s).toInt(), 2 * Sheets);
    QSet<QString> codes;
    for (int page = 1; page <= 2 * Sheets; ++page) {
        const QString code = FootCode(ReadPdfText(set, page).Lines());
        QVERIFY2(ReadAnswerCode(code, m_form->settings()).Sheet, qPrintable(code));
        QCOMPARE(ReadQrCodes(set, page), QStringList{SchoolPage + code});
        codes.insert(code);
    }
    // Each answer page carries its sheet's code: as many codes as pupils.
    QCOMPARE(codes.size(), Sheets);
}

void tst_AnswerAddressWindow::emptiedPrintsNone()
{
    // An address set, then the box emptied: the sheets carry their code and no QR code.
    setAddress(School);
    setAddress(QString(u""_s));
    QCOMPARE(m_dialogs->addressTyped, (QStringList{QString(), School}));
    QCOMPARE(m_form->answerAddress(), QString());
    QCOMPARE(m_dialogs->messages, QStringList());
    pressSheet();
    const QString saved = m_dir.filePath(u"emptied.pdf"_s);
    m_dialogs->pdfPaths = {saved};
    m_form->savePdf();
    QCOMPARE(FootCode(ReadPdfText(saved, 1).Lines()), m_form->sheetCode());
    QCOMPARE(ReadQrCodes(saved, 1), QStringList());
}

void tst_AnswerAddressWindow::refusedKeepsTheOldOne_data()
{
    QTest::addColumn<QString>("typed");
    const QString school = u"https://school.example/"_s;
    // clang-format off
    QTest::newRow("ftp") << u"ftp://school.example/nukaporu/"_s;
    QTest::newRow("javascript") << u"javascript:alert(1)"_s;
    QTest::newRow("no scheme") << u"school.example/nukaporu/"_s;
    QTest::newRow("a query") << u"https://school.example/?a=1"_s;
    QTest::newRow("a user") << u"https://teacher@school.example/"_s;
    QTest::newRow("a blank inside") << u"https://school.example/nuka poru/"_s;
    QTest::newRow("full-width") << u"https://school.example/ぬかぽる/"_s;
    QTest::newRow("too long") << school + QString(MaximumAnswerAddressLength, u'a');
    // clang-format on
}

void tst_AnswerAddressWindow::refusedKeepsTheOldOne()
{
    // Refused: the check's message, the box again on what was typed, and once given up the
    // address set before still prints, and is what the file keeps.
    QFETCH(QString, typed);
    KeptSettings kept(m_dir.filePath(u"refused.ini"_s));
    kept.setAnswerAddress(QString());
    FreshWindow run(&kept);
    typeAddress(run.form, run.dialogs, School);
    typeAddress(run.form, run.dialogs, typed); // then cancelled: no answer left
    QCOMPARE(run.dialogs.messages, QStringList{AnswerAddressProblem(typed.trimmed())});
    QVERIFY(!run.dialogs.messages.first().isEmpty());
    QCOMPARE(run.dialogs.addressTyped, (QStringList{QString(), School, typed}));
    QCOMPARE(run.form.answerAddress(), School);
    QCOMPARE(kept.answerAddress(), School);

    // Cancelled straight away, it changes nothing either.
    child<QAction>(&run.form, u"actionAnswerAddress"_s)->trigger();
    QCOMPARE(run.form.answerAddress(), School);
    QCOMPARE(run.dialogs.messages.size(), 1);
}

void tst_AnswerAddressWindow::keptForTheNextRun()
{
    // The school's address stays with the program, not with a sheet: the next run prints it,
    // a sheet file saved meanwhile does not hold it, and an address edited into the file by
    // hand that the check refuses prints nothing.
    const QString ini = m_dir.filePath(u"kept.ini"_s);
    KeptSettings kept(ini);
    const QString sheet = m_dir.filePath(u"kept.nukaporu"_s);
    {
        FreshWindow run(&kept);
        QCOMPARE(run.form.answerAddress(), QString());
        typeAddress(run.form, run.dialogs, School);
        run.dialogs.sheetSavePaths = {sheet};
        run.form.saveSheet();
        run.form.close();
    }
    QFile saved(sheet);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(!saved.readAll().contains("school.example"));

    FreshWindow next(&kept);
    QCOMPARE(next.form.answerAddress(), School);
    QCOMPARE(next.dialogs.addressTyped, QStringList());
    // The box opens on it, to change it.
    typeAddress(next.form, next.dialogs, u"https://other.example/"_s);
    QCOMPARE(next.dialogs.addressTyped, QStringList{School});
    QCOMPARE(FreshWindow(&kept).form.answerAddress(), u"https://other.example/"_s);

    QSettings(ini, QSettings::IniFormat)
            .setValue(u"school/answerAddress"_s, u"javascript:alert(1)"_s);
    QCOMPARE(FreshWindow(&kept).form.answerAddress(), QString());
}

QTEST_MAIN(tst_AnswerAddressWindow)
#include "tst_answeraddresswindow.moc"
