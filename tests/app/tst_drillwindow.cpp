// 百ます計算 and the drill header in the window: the entries of their menus, what they change,
// the entries a grid has no use for greyed, the kind list as the way back, and a class set
// of dated, scored grids written to a PDF.
#include "app/mainwindowfixture.h"
#include "app/pdftools.h"
#include "core/drillheader.h"
#include "core/griddrill.h"
#include "sheet/fonttable.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QString pdfText(const QString &pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {pdf, u"-"_s});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}
} // namespace

class tst_DrillWindow : public QObject, MainWindowFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { InstallFontSubstitutions(); }
    void init() { QVERIFY(openForm()); }
    void cleanup() { closeForm(); }
    void menusReadByKeyboard();
    void chooseEverySign_data();
    void chooseEverySign();
    void kindListLeadsBack();
    void headerFieldsToggle();
    void classOfThirty();
    void keyBelowTheGrid();

private:
    QAction *action(const QString &name) const { return Probe::child<QAction>(m_form.get(), name); }
    QList<QAction *> actions(const QString &name) const
    {
        return m_form->findChildren<QAction *>(name);
    }
    QLineEdit *title() const { return Probe::child<QLineEdit>(m_form.get(), u"Text1"_s); }
};

// Both menus are where the teacher looks, each entry with a mnemonic of its own.
void tst_DrillWindow::menusReadByKeyboard()
{
    const auto grid = m_form->findChild<QMenu *>(u"menuGridDrill"_s);
    const auto header = m_form->findChild<QMenu *>(u"menuDrillHeader"_s);
    QVERIFY(grid && header);
    QCOMPARE(grid->title(), u"百ます計算(&H)"_s);
    QCOMPARE(header->title(), u"見出しの欄(&D)"_s);
    for (QMenu *menu : {grid, header}) {
        QStringList keys;
        for (QAction *a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const qsizetype at = a->text().indexOf(u"(&"_s);
            QVERIFY2(at > 0, qPrintable(a->text()));
            keys.append(a->text().mid(at + 2, 1));
        }
        QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
    }
    QCOMPARE(header->actions().size(), int(DrillHeaderFields().size()));
}

void tst_DrillWindow::chooseEverySign_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(GridSigns().size()); ++i)
        QTest::newRow(qPrintable(GridSigns()[i].Word)) << i;
}

// A sign makes the sheet a grid with its title; the column form and 同じ問題を出さない are
// greyed, the size and (for × only) 1〜9 offered; 問題作成 needs no kind and draws the grid.
void tst_DrillWindow::chooseEverySign()
{
    QFETCH(int, row);
    const GridSign &sign = GridSigns()[row];
    const QList<QAction *> signs = actions(u"actionGridSign"_s);
    QCOMPARE(signs.size(), int(GridSigns().size()));
    QVERIFY(!action(u"actionGridSize"_s)->isEnabled());
    signs[row]->trigger();
    QCOMPARE(m_form->settings().GridSign, sign.Sign);
    QCOMPARE(title()->text(), sign.Title);
    QVERIFY(signs[row]->isChecked());
    QVERIFY(!action(u"actionGridNone"_s)->isChecked());
    QVERIFY(!action(u"actionNoRepeats"_s)->isEnabled());
    QVERIFY(!action(u"actionColumnsForm"_s)->isEnabled());
    QVERIFY(action(u"actionGridSize"_s)->isEnabled());
    QCOMPARE(action(u"actionGridFromOne"_s)->isEnabled(), sign.Sign == u"×"_s);

    actions(u"actionGridSize"_s)[2]->trigger();
    QCOMPARE(m_form->settings().GridSize, GridSizes()[2].Caption);
    m_form->generate();
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(int(m_form->problemSet().GridTop.size()), 10);
    QCOMPARE(int(m_form->problemSet().GridLeft.size()), 5);

    // なし brings the kinds' sheet back; the title stays as the teacher left it.
    action(u"actionGridNone"_s)->trigger();
    QVERIFY(!IsGridDrill(m_form->settings()));
    QVERIFY(action(u"actionNoRepeats"_s)->isEnabled());
    QCOMPARE(title()->text(), sign.Title);
}

void tst_DrillWindow::kindListLeadsBack()
{
    actions(u"actionGridSign"_s)[0]->trigger();
    QVERIFY(IsGridDrill(m_form->settings()));
    QCOMPARE(list()->selectedItems().size(), 0);
    list()->setCurrentRow(3);
    QVERIFY(!IsGridDrill(m_form->settings()));
    QCOMPARE(m_form->settings().KindIndex, 3);
    QVERIFY(action(u"actionGridNone"_s)->isChecked());
    QCOMPARE(title()->text(), list()->item(3)->text());
}

void tst_DrillWindow::headerFieldsToggle()
{
    const auto &fields = DrillHeaderFields();
    const auto header = m_form->findChild<QMenu *>(u"menuDrillHeader"_s);
    for (size_t i = 0; i < fields.size(); ++i) {
        QAction *entry = header->actions()[int(i)];
        QVERIFY(!entry->isChecked());
        entry->trigger();
        QVERIFY(m_form->settings().*fields[i].Flag);
        QVERIFY(entry->isChecked());
    }
    header->actions()[1]->trigger();
    QCOMPARE(DrillHeaderWords(m_form->settings()), u"date,score,time"_s);
}

// The teacher's class: 30 dated, scored grids of ×, each followed by its answer page, every
// pupil's order another.
void tst_DrillWindow::classOfThirty()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    actions(u"actionGridSign"_s)[2]->trigger();
    const auto header = m_form->findChild<QMenu *>(u"menuDrillHeader"_s);
    header->actions()[0]->trigger(); // 日付
    header->actions()[2]->trigger(); // 点数
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"class.pdf"_s);
    m_dialogs->classSetAnswers = {ClassSetChoice{30, AnswerPages::Each, ClassSetOutput::PdfFile}};
    m_dialogs->pdfPaths = {path};
    m_form->makeClassSet();
    QCOMPARE(m_dialogs->messages, QStringList());
    QCOMPARE(ReadPdfInfo(path).Fields.value(u"Pages"_s).toInt(), 60);
    const QString text = pdfText(path);
    QCOMPARE(text.count(u"／100"_s), 60);
    QCOMPARE(text.count(u"百ます計算（かけ算）（答え）"_s), 30);
    // The top rows of the pupils' sheets: 30 different orders.
    QStringList pages = text.split(u'\f');
    QSet<QString> orders;
    for (int p = 0; p < 60; p += 2) {
        const QString page = pages.value(p);
        const qsizetype at = page.indexOf(u"×"_s);
        QVERIFY(at >= 0);
        orders.insert(page.mid(at, 60).simplified());
    }
    QCOMPARE(int(orders.size()), 30);
}

// 答え 下につける on a grid, saved as a PDF: the pupil's grid with the side numbers only, and
// the key under it with every answer (its 100 answers and its own side numbers).
void tst_DrillWindow::keyBelowTheGrid()
{
    NUKAPORU_REQUIRE_POPPLER_TOOLS();
    actions(u"actionGridSign"_s)[0]->trigger();
    Probe::click(Probe::option(m_form.get(), u"Option3"_s, 2)); // 下につける
    QCOMPARE(m_form->settings().AnswerMode, u"下につける"_s);
    m_form->generate();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"key.pdf"_s);
    m_dialogs->pdfPaths = {path};
    m_form->savePdf();
    QCOMPARE(m_dialogs->messages, QStringList());
    const QString text = pdfText(path);
    QCOMPARE(text.count(u"＋"_s), 2);
    int numbers = 0;
    for (const QString &word : text.split(QRegularExpression(u"\\s+"_s), Qt::SkipEmptyParts)) {
        bool isNumber = false;
        word.toInt(&isNumber);
        numbers += isNumber ? 1 : 0;
    }
    QCOMPARE(numbers, 2 * 20 + 100);
}

QTEST_MAIN(tst_DrillWindow)
#include "tst_drillwindow.moc"
