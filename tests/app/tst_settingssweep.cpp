#include "app/sheetprinter.h"
#include "core/papertable.h"
#include "core/settingcontrols.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "support/generatortest.h"
#include "support/recordingsurface.h"
#include "support/scripteddialogs.h"

#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <array>

// Every setting at its extremes and at random, with awkward texts, on one line and in
// column form: the sheet is drawn on the recorder, on an image and into a PDF without a
// crash, a hang or a read past the set.
class tst_SettingsSweep : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sweep_data();
    void sweep();

private:
    QList<ProblemSet> m_sets;
    QTemporaryDir m_dir;
    int m_pdfs = 0;
};

namespace {
struct SweepCase
{
    WorksheetSettings settings;
    SheetTexts texts;
    int set = 0; // index into the sweep's generated sets
    bool toPdf = false;
};
} // namespace

Q_DECLARE_METATYPE(SweepCase)

namespace {
const QList<float> &fontSizes()
{
    // From below the smallest size the font dialog lists to above its largest.
    static const QList<float> sizes = [] {
        const QList<int> standard = QFontDatabase::standardSizes();
        return QList<float>{1, float(standard.first()), 20.25f, float(standard.last()), 512};
    }();
    return sizes;
}

const QStringList &fontNames()
{
    static const QStringList names{QStringLiteral("ＭＳ ゴシック"),
                                   QStringLiteral("ＭＳ 明朝"),
                                   QStringLiteral("ない書体"),
                                   QString()};
    return names;
}

const QList<SheetTexts> &awkwardTexts()
{
    static const QList<SheetTexts> texts = [] {
        SheetTexts empty;
        empty.TitleText.clear();
        empty.InstructionText.clear();
        empty.NameText.clear();
        SheetTexts longest;
        longest.TitleText = QString(10000, QChar(u'あ'));
        longest.InstructionText = QString(10000, QLatin1Char('x'));
        longest.NameText = QString(5000, QChar(u'　')) + QString(5000, QLatin1Char(' '));
        SheetTexts emoji;
        emoji.TitleText = QString::fromUtf16(
                u"けいさん \U0001F600\U0001F469\u200D\U0001F469\u200D\U0001F467");
        emoji.NameText = QString::fromUtf16(u"\U0001F34E\U0001F34A\uFE0F");
        SheetTexts rightToLeft;
        rightToLeft.TitleText
                = QString::fromUtf16(u"\u05E9\u05DC\u05D5\u05DD 12 \u0645\u0631\u062D\u0628\u0627");
        rightToLeft.InstructionText = QString::fromUtf16(u"\u202Eabc\u202C \u0661\u0662\u0663");
        return QList<SheetTexts>{SheetTexts{}, empty, longest, emoji, rightToLeft};
    }();
    return texts;
}

void setFonts(WorksheetSettings &s, const QString &name, float size)
{
    s.ProblemFontName = s.TitleFontName = s.InstructionFontName = s.NameFontName = name;
    s.ProblemFontSize = s.TitleFontSize = s.InstructionFontSize = s.NameFontSize = size;
}

void setBars(WorksheetSettings &s, bool high)
{
    for (int bar = 0; bar < int(ScrollSettings().size()); ++bar) {
        const ScrollSetting &row = ScrollSettings()[bar];
        StoreScrollSetting(s, bar, ScrollLabelText(high ? row.Maximum : row.Minimum));
    }
}

// Generated sets, each from (year, row, seed); the first has no column forms.
struct SweptSet
{
    int grade;
    int row;
    const char *name;
};
// clang-format off
const std::array<SweptSet, 5> SweptSets{{
        {1, 0, "one-line sums"},
        {2, 11, "three addends"},
        {3, 18, "three digits times one"},
        {3, 25, "long divisions"},
        {3, 30, "decimals"},
}};
// clang-format on

// The column form on with one of the column sets, chosen by n; off with the one-line set.
void setColumns(SweepCase &c, bool on, int n)
{
    c.settings.ColumnsForm = on;
    c.set = on ? 1 + n % (int(SweptSets.size()) - 1) : 0;
}

QByteArray setName(const SweepCase &c)
{
    return QByteArray(SweptSets[c.set].name) + (c.settings.ColumnsForm ? ", columns" : "");
}

// The problems the recorder saw, in order: these sets' problems all end in ＝.
QStringList recordedProblems(const RecordingSurface &surface)
{
    QStringList problems;
    for (const RecordedItem &item : surface.items()) {
        if (item.Text.endsWith(QStringLiteral("＝")))
            problems.append(item.Text);
    }
    return problems;
}
} // namespace

void tst_SettingsSweep::initTestCase()
{
    InstallFontSubstitutions();
    QVERIFY(m_dir.isValid());
    for (const SweptSet &set : SweptSets)
        m_sets.append(GenTest::runSeeded(set.grade, set.row, 99));
    QVERIFY(m_sets.first().ColumnForms[1].isEmpty());
    for (int i = 1; i < m_sets.size(); ++i)
        QVERIFY(!m_sets[i].ColumnForms[1].isEmpty());
}

void tst_SettingsSweep::sweep_data()
{
    QTest::addColumn<SweepCase>("sweepCase");

    // Every bar at its minimum or its maximum, in each answer and numbering mode, on one
    // line and in column form.
    for (bool high : {false, true}) {
        for (int answer = 0; answer < 3; ++answer) {
            for (int numbering = 0; numbering < 2; ++numbering) {
                for (bool columns : {false, true}) {
                    SweepCase c;
                    setBars(c.settings, high);
                    StoreAnswerMode(c.settings, answer);
                    StoreNumberingMode(c.settings, numbering);
                    setColumns(c, columns, 2 * answer + numbering);
                    c.toPdf = answer == 2;
                    QTest::addRow("bars %s, answers %d, numbers %d, %s",
                                  high ? "max" : "min",
                                  answer,
                                  numbering,
                                  setName(c).constData())
                            << c;
                }
            }
        }
    }
    // Every font size and name, on one line and in column form, every paper, every
    // awkward text.
    for (float size : fontSizes()) {
        for (int n = 0; n < fontNames().size(); ++n) {
            const QString &name = fontNames()[n];
            for (bool columns : {false, true}) {
                SweepCase c;
                setFonts(c.settings, name, size);
                StoreAnswerMode(c.settings, 1);
                setColumns(c, columns, n);
                c.toPdf = n == 0;
                QTest::addRow("font %s %g, %s",
                              qPrintable(name.isEmpty() ? QStringLiteral("<none>") : name),
                              double(size),
                              setName(c).constData())
                        << c;
            }
        }
    }
    for (int paper = 0; paper < int(PaperTable().size()); ++paper) {
        for (int t = 0; t < awkwardTexts().size(); ++t) {
            SweepCase c;
            StorePaper(c.settings, paper);
            StoreAnswerMode(c.settings, 1);
            c.texts = awkwardTexts()[t];
            c.toPdf = true;
            QTest::addRow("paper %d, texts %d", paper, t) << c;
        }
    }
    // A seeded sample of everything at once.
    QRandomGenerator random(20261220);
    for (int i = 0; i < 60; ++i) {
        SweepCase c;
        for (int bar = 0; bar < int(ScrollSettings().size()); ++bar) {
            const ScrollSetting &row = ScrollSettings()[bar];
            StoreScrollSetting(
                    c.settings, bar, ScrollLabelText(random.bounded(row.Minimum, row.Maximum + 1)));
        }
        StoreAnswerMode(c.settings, random.bounded(3));
        StoreNumberingMode(c.settings, random.bounded(2));
        StorePaper(c.settings, random.bounded(6));
        c.settings.ProblemFontName = fontNames()[random.bounded(fontNames().size())];
        c.settings.TitleFontName = fontNames()[random.bounded(fontNames().size())];
        c.settings.ProblemFontSize = fontSizes()[random.bounded(fontSizes().size())];
        c.settings.TitleFontSize = fontSizes()[random.bounded(fontSizes().size())];
        c.settings.AnswerColor = random.generate() & 0xFFFFFF;
        c.texts = awkwardTexts()[random.bounded(awkwardTexts().size())];
        setColumns(c, random.bounded(2) == 1, random.bounded(int(SweptSets.size())));
        c.toPdf = i % 6 == 0;
        QTest::addRow("sample %d", i) << c;
    }
}

void tst_SettingsSweep::sweep()
{
    QFETCH(SweepCase, sweepCase);
    const WorksheetSettings &s = sweepCase.settings;
    const ProblemSet &set = m_sets[sweepCase.set];

    // The recorder: every cell up to 200 shows its own entry, in order, and no more; in
    // column form a cell with a form shows no one-line text, and the forms draw lines.
    RecordingSurface recorder(float(s.PaperWidth));
    DrawSheet(recorder, 1, s, set, sweepCase.texts);
    const int cells = std::min(s.Rows * s.Columns, ProblemSet::ProblemSetSize);
    QStringList lineCells;
    bool anyForm = false;
    for (int k = 1; k <= cells; ++k) {
        if (s.ColumnsForm && !set.ColumnForms[k].isEmpty())
            anyForm = true;
        else
            lineCells.append(set.ProblemTexts[k]);
    }
    QCOMPARE(recordedProblems(recorder), lineCells);
    QCOMPARE(recorder.lines().size() >= cells, anyForm);
    for (const RecordedLine &line : recorder.lines()) {
        QVERIFY(qIsFinite(line.X1) && qIsFinite(line.Y1) && qIsFinite(line.X2)
                && qIsFinite(line.Y2));
        QVERIFY(line.PenWidth > 0);
    }
    QCOMPARE(recorder.ForeColor, 0u);
    QCOMPARE(recorder.FontName, s.ProblemFontName);

    // The preview's drawing, on an image the size of a B5 preview.
    QImage image(344, 503, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterSurface surface = PainterSurface::InMillimetres(painter);
        DrawSheet(surface, PreviewScale, s, set, sweepCase.texts);
    }

    // The printer, into a PDF file.
    if (sweepCase.toPdf) {
        SheetPrinter printer;
        const QString file = m_dir.filePath(QStringLiteral("sweep%1.pdf").arg(m_pdfs++));
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(file);
        ScriptedDialogs dialogs;
        QVERIFY(printer.printSheet(s, set, sweepCase.texts, dialogs).done());
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(QFile(file).size() > 0);
        QFile::remove(file);
    }
}

QTEST_MAIN(tst_SettingsSweep)
#include "tst_settingssweep.moc"
