/*
 * Draws whole worksheets onto a RecordingSurface and measures what was recorded, to see whether a
 * column grid fits its paper and how far its font had to shrink. A test builds settings with
 * onPaper, takes problems from filledWith or RunKind, and passes both to drawn, which runs
 * DrawSheet. extentOf then reduces the recorded items and lines to one Extent, and onPage compares
 * that with the limits from pageOf. No state passes between tests. Sizes come from the recording
 * surface's own metrics, so installed fonts play no part.
 */
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "sheet/columnform.h"
#include "sheet/drawsheet.h"
#include "sheet/sheetnumber.h"
#include "support/recordingsurface.h"

#include <QTest>

// Lets addColumn and QFETCH carry a ColumnProblem through the test table.
Q_DECLARE_METATYPE(ColumnProblem)

#include <algorithm>

using namespace Qt::StringLiterals;

// The column grid on the page: every problem of the grid whole between the margins, above
// the sheet number's line, in the problem font or as little smaller as it takes.
class tst_ColumnFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void widestForms_data();
    void widestForms();
    void justSmallEnough_data();
    void justSmallEnough();
    void everyColumnKind();
};

namespace {
// Must equal the default ProblemFontSize: onPaper leaves that setting alone, and the tests tell a
// shrunken grid by comparing its font with this number.
constexpr float Points = 16;
// Absorbs float rounding where positions are sums of many widths. It applies to positions only,
// not to font sizes.
constexpr float Slack = 1e-3f;

// The header's three items, then the grid.
constexpr int HeaderItems = 3;

struct Extent
{
    // The bounds start inside out, so the first item measured replaces them. An extent of nothing
    // would therefore pass onPage, which is why the tests compare the rule count before they look
    // at the edges.
    float left = 1e9f;
    float right = -1e9f;
    float top = 1e9f;
    float bottom = -1e9f;
    int rules = 0;        // black horizontal lines: one a column problem
    // Stays 0 until an item that is a single digit is seen.
    float gridPoints = 0; // the font the grid's digits are written in
};

// One character exactly, because the grid writes its numbers digit by digit. An answer text such
// as " 2" has two characters and a circled problem number is not a decimal digit, so neither can
// pass for the grid's font.
bool isDigit(const QString &text)
{
    return text.size() == 1 && text[0].isDigit();
}

Extent extentOf(const RecordingSurface &surface)
{
    Extent e;
    const QList<RecordedItem> &items = surface.items();
    // Skips by position in the recording, so HeaderItems has to change if the header writes more
    // or fewer items.
    for (int i = HeaderItems; i < items.size(); ++i) {
        const RecordedItem &item = items[i];
        // A blank leaves no ink, so it may hang over a margin without counting as off the page.
        if (item.Text.trimmed().isEmpty())
            continue;
        e.left = std::min(e.left, item.X);
        e.right = std::max(e.right, item.X + RecordingSurface::WidthOf(item.Text, item.FontSize));
        e.top = std::min(e.top, item.Y);
        e.bottom = std::max(e.bottom, item.Y + RecordingSurface::LineHeightOf(item.FontSize));
        // The last digit wins, which is enough as long as one font size serves the whole grid.
        if (isDigit(item.Text))
            e.gridPoints = item.FontSize;
    }
    for (const RecordedLine &line : surface.lines()) {
        e.left = std::min({e.left, line.X1, line.X2});
        e.right = std::max({e.right, line.X1, line.X2});
        e.bottom = std::max({e.bottom, line.Y1, line.Y2});
        // Long divisions also draw an upright, and squares add horizontals of their own. Leaving
        // out both gives one line a problem: the rule of a stacked sum or the roof of a division.
        if (line.Y1 == line.Y2 && line.Color != ColumnFrame::SquareColor)
            ++e.rules;
    }
    return e;
}

// Where the grid may go: the margins all round (the right one as wide as the left, the
// bottom one as tall as the top) and clear of the sheet number's line.
struct Page
{
    float left, right, bottom;
};

// The paper's height loses the top margin a second time, for the foot, and then one line in the
// sheet number's font size.
Page pageOf(const WorksheetSettings &s)
{
    return {float(s.LeftMargin),
            float(s.PaperWidth - s.LeftMargin),
            float(s.PaperHeight - s.TopMargin)
                    - RecordingSurface::LineHeightOf(SheetNumberFontSize)};
}

// Empty when the grid fits, otherwise the first edge that fails, with the distance. A grid
// starting at 9.5 with the margin at 10 gives "starts 0.5 left of the margin".
QString onPage(const Extent &e, const Page &page)
{
    if (e.left < page.left - Slack)
        return u"starts %1 left of the margin"_s.arg(page.left - e.left);
    if (e.right > page.right + Slack)
        return u"runs %1 past the right margin"_s.arg(e.right - page.right);
    if (e.bottom > page.bottom + Slack)
        return u"runs %1 past the foot"_s.arg(e.bottom - page.bottom);
    return QString();
}

WorksheetSettings onPaper(const PaperChoice &paper, int across, int down, const QString &answers)
{
    WorksheetSettings s;
    s.ColumnsForm = true;
    s.PaperName = paper.PaperName;
    s.PaperWidth = paper.PaperWidth;
    s.PaperHeight = paper.PaperHeight;
    s.Columns = across;
    s.Rows = down;
    s.AnswerMode = answers;
    s.NumberingMode = u"あり"_s;
    return s;
}

RecordingSurface drawn(const WorksheetSettings &s, const ProblemSet &set)
{
    RecordingSurface surface(float(s.PaperWidth));
    DrawSheet(surface, 1, s, set, SheetTexts());
    return surface;
}

ProblemSet filledWith(const ColumnProblem &form)
{
    ProblemSet set;
    // Entries count from 1. The whole set is filled because the largest grid here, 10 x 20, takes
    // 200 of them, and an entry without a form would leave its rule out of the count.
    for (int k = 1; k <= ProblemSet::ProblemSetSize; ++k) {
        set.ProblemTexts[k] = u" 1 ＋ 1 ＝"_s;
        set.AnswerTexts[k] = u" 2"_s;
        set.ColumnForms[k] = form;
    }
    return set;
}

// An unknown name gives the table's first paper. The result refers into the table and is not a
// copy.
const PaperChoice &paperNamed(const QString &name)
{
    for (const PaperChoice &paper : PaperTable()) {
        if (paper.PaperName == name)
            return paper;
    }
    return PaperTable().front();
}
} // namespace

void tst_ColumnFit::widestForms_data()
{
    QTest::addColumn<ColumnProblem>("form");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("smaller"); // whether the problem font has to give way

    // The numbers are true sums, so the answers have realistic widths: 987654 + 12345 = 999999
    // fills six digits in the first addend and the answer. The division below is 7 x 1428 + 3 =
    // 9999, with a four-digit quotient and a remainder to make room for.
    const ColumnProblem six
            = StackedColumn(ColumnSign::Plus,
                            {ColumnNumber::Whole(987654), ColumnNumber::Whole(12345)},
                            ColumnNumber::Whole(999999));
    const ColumnProblem three = StackedColumn(
            ColumnSign::Plus,
            {ColumnNumber::Whole(98), ColumnNumber::Whole(76), ColumnNumber::Whole(54)},
            ColumnNumber::Whole(228));
    const ColumnProblem division = LongDivisionColumn(9999, 7, 1428, 3, true);
    const ColumnProblem two = StackedColumn(ColumnSign::Plus,
                                            {ColumnNumber::Whole(38), ColumnNumber::Whole(45)},
                                            ColumnNumber::Whole(83));
    // clang-format off
    QTest::newRow("default grid, two digits") << two << u"B5縦"_s << 2 << 10 << u"あり"_s << true;
    QTest::newRow("default grid, key below") << two << u"B5縦"_s << 2 << 10 << u"下につける"_s << true;
    // The same sum on the same paper as the first row, with 4 rows in place of 10. Only the height
    // for each problem differs, so here the full font has to survive.
    QTest::newRow("four rows, roomy") << two << u"B5縦"_s << 2 << 4 << u"あり"_s << false;
    QTest::newRow("A4 across, 5 x 10 sums") << two << u"A4横"_s << 5 << 10 << u"あり"_s << true;
    QTest::newRow("A4 across, 5 x 10 three addends") << three << u"A4横"_s << 5 << 10 << u"あり"_s << true;
    QTest::newRow("B6 down, 5 across six digits") << six << u"B6縦"_s << 5 << 2 << u"あり"_s << true;
    QTest::newRow("B5 down, 5 across divisions") << division << u"B5縦"_s << 5 << 3 << u"あり"_s << true;
    QTest::newRow("B6 down, 5 across divisions hidden") << division << u"B6縦"_s << 5 << 4 << u"なし"_s << true;
    QTest::newRow("B6 across, 4 x 25 divisions") << division << u"B6横"_s << 4 << 25 << u"あり"_s << true;
    QTest::newRow("A4 down, one problem") << six << u"A4縦"_s << 1 << 1 << u"あり"_s << false;
    QTest::newRow("B5 across, 10 x 20") << three << u"B5横"_s << 10 << 20 << u"下につける"_s << true;
    // clang-format on
}

void tst_ColumnFit::widestForms()
{
    QFETCH(ColumnProblem, form);
    QFETCH(QString, paper);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QString, answers);
    QFETCH(bool, smaller);

    const WorksheetSettings s = onPaper(paperNamed(paper), across, down, answers);
    const Extent e = extentOf(drawn(s, filledWith(form)));
    // Comes first: a problem left out would make the grid smaller and the edge checks easier to
    // pass.
    QCOMPARE(e.rules, across * down);
    const QString off = onPage(e, pageOf(s));
    QVERIFY2(off.isEmpty(), qPrintable(off));
    // Checked both ways, so a font that shrinks without need fails as surely as one that should
    // shrink and does not.
    QCOMPARE(e.gridPoints < Points, smaller);
    if (!smaller)
        QCOMPARE(e.gridPoints, Points);
}

void tst_ColumnFit::justSmallEnough_data()
{
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<QString>("answers");

    // clang-format off
    QTest::newRow("two-digit sums, default grid") << 2 << 10 << u"B5縦"_s << 2 << 10 << u"なし"_s;
    QTest::newRow("three addends, A4 across") << 2 << 11 << u"A4横"_s << 5 << 10 << u"あり"_s;
    QTest::newRow("six digits, 5 across") << 3 << 4 << u"B6縦"_s << 5 << 2 << u"あり"_s;
    QTest::newRow("divisions, key below") << 3 << 26 << u"B6縦"_s << 3 << 3 << u"下につける"_s;
    // clang-format on
}

// A grid drawn smaller than its problem font is drawn at the largest size that fits: asked
// for that size it stays there, asked for a little more it gives it up again.
void tst_ColumnFit::justSmallEnough()
{
    QFETCH(int, grade);
    QFETCH(int, row);
    QFETCH(QString, paper);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(QString, answers);

    // A fixed number, and one set for all three drawings, so that only the font size asked for
    // differs between them.
    EngineRandomSource source(7);
    ProblemSet set;
    QVERIFY(RunKind(grade, row, source, set));
    WorksheetSettings s = onPaper(paperNamed(paper), across, down, answers);
    const float fitted = extentOf(drawn(s, set)).gridPoints;
    QVERIFY2(fitted < Points, qPrintable(u"%1 points"_s.arg(fitted)));

    s.ProblemFontSize = fitted;
    QCOMPARE(extentOf(drawn(s, set)).gridPoints, fitted);
    // Two percent more, so a fitted size of 12 asks for 12.24 and must come out below that. A fit
    // that stopped short of the largest size would accept the request and fail here.
    s.ProblemFontSize = fitted * 1.02f;
    QVERIFY(extentOf(drawn(s, set)).gridPoints < s.ProblemFontSize);
}

// Every kind with a column form, on every paper, one to five across: all problems drawn,
// none off the page.
void tst_ColumnFit::everyColumnKind()
{
    int kinds = 0;
    for (const ProblemKind &kind : AllKinds()) {
        if (!KindHasColumnForm(kind.Grade, kind.KindIndex))
            continue;
        ++kinds;
        // Each kind has its own fixed number: grade 3, kind 26 gives 326.
        EngineRandomSource source(kind.Grade * 100 + kind.KindIndex);
        ProblemSet set;
        QVERIFY(RunKind(kind.Grade, kind.KindIndex, source, set));
        for (const PaperChoice &paper : PaperTable()) {
            for (int across = 1; across <= 5; ++across) {
                for (const QString &answers : {u"なし"_s, u"あり"_s, u"下につける"_s}) {
                    WorksheetSettings s = onPaper(paper, across, 10, answers);
                    // On squares for half of the sheets.
                    s.Squares = (across + int(answers.size())) % 2 == 0;
                    const Extent e = extentOf(drawn(s, set));
                    const QString where = u"%1 on %2, %3 across, 答え %4%5: "_s.arg(
                            kind.Label,
                            paper.PaperName,
                            QString::number(across),
                            answers,
                            s.Squares ? u", squares"_s : QString());
                    QVERIFY2(e.rules == across * 10,
                             qPrintable(where + u"%1 problems"_s.arg(e.rules)));
                    const QString off = onPage(e, pageOf(s));
                    QVERIFY2(off.isEmpty(), qPrintable(where + off));
                }
            }
        }
    }
    // Guards against a loop that skips everything and still passes. A kind that gains or loses its
    // column form changes this number, and the sheet count in tst_columnfonts.cpp with it.
    QCOMPARE(kinds, 40);
}

// No application object is needed, since text is measured by the recording surface and not by real
// fonts.
QTEST_APPLESS_MAIN(tst_ColumnFit)
#include "tst_columnfit.moc"
