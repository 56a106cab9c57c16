#include "app/pdfwords.h"
#include "app/sheetprinter.h"
#include "sheet/columnform.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QMap>
#include <QPageSize>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<ColumnProblem>)

// A sheet of column problems printed to a PDF file and read back with pdftotext: on paper,
// with the real fonts, the digits of one column stand at one x.
class tst_ColumnPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void stackedDigitsShareTheirX_data();
    void stackedDigitsShareTheirX();
    void divisionDigitsShareTheirX();

private:
    PdfText print(const QList<ColumnProblem> &forms);

    QTemporaryDir m_dir;
};

namespace {
constexpr qreal PointsPerMillimetre = 72 / 25.4;
constexpr qreal Tolerance = 0.1 * PointsPerMillimetre;

ColumnNumber whole(int n)
{
    return ColumnNumber::Whole(n);
}

ColumnNumber tenths(int n)
{
    return ColumnNumber::Tenths(n);
}

// A word of digits (and a point), cut into its characters: pdftotext gives boxes of words
// only, and the problem font's digits and point all have one advance.
struct NumberWord
{
    QString text;
    qreal left = 0;
    qreal top = 0;
    qreal pitch = 0;

    // Where the point stands, or would stand after the last digit.
    qreal pointX() const
    {
        const qsizetype point = text.indexOf(u'.');
        return left + pitch * qreal(point < 0 ? text.size() : point);
    }
    qreal right() const { return left + pitch * qreal(text.size()); }
};

QList<NumberWord> numberWords(const PdfText &pdf)
{
    static const QRegularExpression number(u"^[0-9.]+$"_s);
    QList<NumberWord> words;
    for (const PdfWord &w : pdf.Words) {
        if (number.match(w.Text).hasMatch())
            words.append({w.Text, w.Box.left(), w.Box.top(), w.Box.width() / qreal(w.Text.size())});
    }
    return words;
}

QString spread(const QList<qreal> &values)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return u"%1 pt apart"_s.arg(*high - *low);
}

bool within(const QList<qreal> &values, qreal tolerance)
{
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return *high - *low <= tolerance;
}
} // namespace

void tst_ColumnPdf::initTestCase()
{
    if (!HavePdfToText()) {
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL("pdftotext is missing (package poppler-utils, scripts/setup.sh --test)");
        QSKIP("pdftotext is not installed (package poppler-utils); nothing to read PDFs back with");
    }
    QVERIFY(m_dir.isValid());
    InstallFontSubstitutions();
}

PdfText tst_ColumnPdf::print(const QList<ColumnProblem> &forms)
{
    // One problem a row with its answer, so every number of the sheet is in one column.
    WorksheetSettings settings;
    settings.ColumnsForm = true;
    settings.Columns = 1;
    settings.Rows = int(forms.size());
    settings.AnswerMode = u"あり"_s;
    ProblemSet set;
    for (int k = 1; k <= forms.size(); ++k) {
        set.ProblemTexts[k] = u" 1 ＋ 2 ＝"_s;
        set.AnswerTexts[k] = u" 3"_s;
        set.ColumnForms[k] = forms[k - 1];
    }

    static int count = 0;
    const QString path = m_dir.filePath(u"columns%1.pdf"_s.arg(++count));
    SheetPrinter printer;
    printer.printer().setOutputFileName(path);
    printer.printer().setPageSize(QPageSize(QPageSize::JisB5));
    printer.printer().setPageOrientation(QPageLayout::Portrait);
    ScriptedDialogs dialogs;
    if (!printer.printSheet(settings, set, SheetTexts(), dialogs).done() || !dialogs.messages.isEmpty()) {
        PdfText failed;
        failed.Error = u"not printed: "_s + dialogs.messages.join(u' ');
        return failed;
    }
    return ReadPdfText(path);
}

void tst_ColumnPdf::stackedDigitsShareTheirX_data()
{
    QTest::addColumn<QList<ColumnProblem>>("forms");
    QTest::addColumn<int>("numbers"); // number words the sheet writes

    // clang-format off
    QTest::newRow("two and three digits") << QList<ColumnProblem>{StackedColumn(ColumnSign::Plus, {whole(63), whole(63)}, whole(126)), StackedColumn(ColumnSign::Minus, {whole(403), whole(329)}, whole(74)), StackedColumn(ColumnSign::Plus, {whole(478), whole(365)}, whole(843))} << 9;
    QTest::newRow("three addends and products") << QList<ColumnProblem>{StackedColumn(ColumnSign::Plus, {whole(23), whole(45), whole(67)}, whole(135)), StackedColumn(ColumnSign::Times, {whole(287), whole(7)}, whole(2009)), StackedColumn(ColumnSign::Times, {whole(43), whole(6)}, whole(258))} << 10;
    QTest::newRow("decimals") << QList<ColumnProblem>{StackedColumn(ColumnSign::Plus, {tenths(5), tenths(1)}, tenths(6)), StackedColumn(ColumnSign::Minus, {tenths(34), whole(2)}, tenths(14)), StackedColumn(ColumnSign::Minus, {tenths(13), tenths(5)}, tenths(8))} << 9;
    // clang-format on
}

void tst_ColumnPdf::stackedDigitsShareTheirX()
{
    QFETCH(QList<ColumnProblem>, forms);
    QFETCH(int, numbers);

    const PdfText pdf = print(forms);
    QCOMPARE(pdf.Error, QString());
    QCOMPARE(pdf.Pages, 1);
    const QList<NumberWord> words = numberWords(pdf);
    QCOMPARE(words.size(), numbers);

    // One pitch for every character, and every number's point at one x: so each place
    // (ones, tens, tenths) is one column down the sheet.
    QList<qreal> pitches;
    QList<qreal> points;
    for (const NumberWord &w : words) {
        pitches.append(w.pitch);
        points.append(w.pointX());
    }
    QVERIFY2(within(pitches, Tolerance / 4), qPrintable(spread(pitches)));
    QVERIFY2(within(points, Tolerance), qPrintable(spread(points)));
}

void tst_ColumnPdf::divisionDigitsShareTheirX()
{
    // clang-format off
    const QList<ColumnProblem> forms{
            LongDivisionColumn(84, 4, 21, 0, false),
            LongDivisionColumn(156, 4, 39, 0, false),
            LongDivisionColumn(1564, 4, 391, 0, false),
            LongDivisionColumn(73, 6, 12, 1, true),
    };
    // clang-format on
    const PdfText pdf = print(forms);
    QCOMPARE(pdf.Error, QString());
    QCOMPARE(pdf.Pages, 1);

    // Line by line: a divisor and its dividend on one line, the quotient alone above.
    QMap<int, QList<NumberWord>> lines;
    for (const NumberWord &w : numberWords(pdf))
        lines[qRound(w.top)].append(w);
    QList<qreal> divisorEnds;
    QList<qreal> dividendStarts;
    QList<qreal> dividendEnds;
    qreal quotientEnd = -1; // of the line above, or -1
    int quotients = 0;
    for (QList<NumberWord> &line : lines) {
        std::sort(line.begin(), line.end(), [](const NumberWord &a, const NumberWord &b) {
            return a.left < b.left;
        });
        QVERIFY(line.size() <= 2);
        if (line.size() == 1) {
            ++quotients;
            quotientEnd = line.first().right();
            continue;
        }
        divisorEnds.append(line.first().right());
        dividendStarts.append(line.last().left);
        dividendEnds.append(line.last().right());
        // The quotient above ends over the dividend's last digit.
        QVERIFY(quotientEnd >= 0);
        QVERIFY2(qAbs(quotientEnd - line.last().right()) <= Tolerance,
                 qPrintable(u"quotient ends %1 pt from its dividend"_s.arg(quotientEnd
                                                                           - line.last().right())));
        quotientEnd = -1;
    }
    QCOMPARE(divisorEnds.size(), forms.size());
    QCOMPARE(quotients, forms.size());
    // Divisors right-aligned left of the brackets; every dividend starts at one column
    // right after its bracket, however many digits it has.
    QVERIFY2(within(divisorEnds, Tolerance), qPrintable(spread(divisorEnds)));
    QVERIFY2(within(dividendStarts, Tolerance), qPrintable(spread(dividendStarts)));
    QVERIFY(dividendStarts.first() > divisorEnds.first());
    // The remainder follows its word, past the dividends.
    const PdfWord *remainder = pdf.First(ColumnFrame::remainderWord() + u"1"_s, 0);
    QVERIFY(remainder);
    QVERIFY(remainder->Box.left() > *std::max_element(dividendEnds.begin(), dividendEnds.end()));
}

QTEST_MAIN(tst_ColumnPdf)
#include "tst_columnpdf.moc"
