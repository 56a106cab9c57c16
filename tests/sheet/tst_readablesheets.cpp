#include "core/papertable.h"
#include "sheet/columnform.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/sheetreadability.h"
#include "support/generatortest.h"
#include "support/recordingsurface.h"

#include <QGuiApplication>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

// What a teacher is told about a sheet too small to read, and the sizes a mixed column
// sheet gives each of its kinds.
class tst_ReadableSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void note_data();
    void note();
    void readableGrid_data();
    void readableGrid();
    void mixedKindsKeepTheirSize();
    void divisionSquaresEndWithTheDividend();
};

namespace {
WorksheetSettings sheetOn(const QString &paper, int grade, int across, int down, bool columns)
{
    WorksheetSettings s;
    for (const PaperChoice &p : PaperTable()) {
        if (p.PaperName == paper) {
            s.PaperName = p.PaperName;
            s.PaperWidth = p.PaperWidth;
            s.PaperHeight = p.PaperHeight;
        }
    }
    s.Grade = grade;
    s.Columns = across;
    s.Rows = down;
    s.ColumnsForm = columns;
    return s;
}
} // namespace

void tst_ReadableSheets::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_ReadableSheets::note_data()
{
    QTest::addColumn<float>("points");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<float>("gridPoints");
    QTest::addColumn<QString>("note");

    // clang-format off
    QTest::newRow("readable") << 12.0f << 2 << 10 << 12.0f << QString();
    QTest::newRow("fewer down") << 5.64f << 2 << 4 << 12.7f
        << u"この並べ方では問題の文字が 5.6 ポイントになります。縦に 4 問にすると 12.7 ポイントで入ります。"_s;
    QTest::newRow("fewer across too") << 1.99f << 1 << 3 << 12.0f
        << u"この並べ方では問題の文字が 1.9 ポイントになります。横に 1 問、縦に 3 問にすると 12 ポイントで入ります。"_s;
    QTest::newRow("no grid") << 3.0f << 0 << 0 << 0.0f
        << u"この並べ方では問題の文字が 3 ポイントになります。1 問だけでも 12 ポイントには届きません。余白を小さくするか、大きな用紙にしてください。"_s;
    // clang-format on
}

void tst_ReadableSheets::note()
{
    QFETCH(float, points);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(float, gridPoints);
    QFETCH(QString, note);
    Readability r;
    r.Points = points;
    r.Floor = 12;
    r.Columns = across;
    r.Rows = down;
    r.GridPoints = gridPoints;
    QCOMPARE(ReadabilityNote(r, 2), note);
}

void tst_ReadableSheets::readableGrid_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<int>("grade");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("across");
    QTest::addColumn<int>("down");
    QTest::addColumn<bool>("columns");
    QTest::addColumn<bool>("tooSmall");

    // clang-format off
    QTest::newRow("default sheet") << u"B5縦"_s << 1 << 0 << 2 << 10 << false << false;
    QTest::newRow("long division, default grid") << u"B5縦"_s << 3 << 24 << 2 << 10 << true << true;
    QTest::newRow("long division, A4 across") << u"A4横"_s << 3 << 26 << 5 << 10 << true << true;
    QTest::newRow("long division, B6 across") << u"B6横"_s << 3 << 26 << 2 << 10 << true << true;
    QTest::newRow("three addends, default grid") << u"B5縦"_s << 2 << 11 << 2 << 10 << true << true;
    QTest::newRow("one line on B6 across") << u"B6横"_s << 1 << 0 << 2 << 10 << false << true;
    QTest::newRow("one line, 5 across on B5") << u"B5縦"_s << 2 << 11 << 5 << 10 << false << true;
    QTest::newRow("margins leave no room") << u"B6横"_s << 3 << 26 << 5 << 10 << true << true;
    // clang-format on
}

// The sheet's size as drawn, the note when it is too small, and a grid the note offers
// that does print at the floor when drawn.
void tst_ReadableSheets::readableGrid()
{
    QFETCH(QString, paper);
    QFETCH(int, grade);
    QFETCH(int, row);
    QFETCH(int, across);
    QFETCH(int, down);
    QFETCH(bool, columns);
    QFETCH(bool, tooSmall);

    WorksheetSettings s = sheetOn(paper, grade, across, down, columns);
    s.KindIndex = row;
    const bool noRoom = QByteArray(QTest::currentDataTag()) == "margins leave no room";
    if (noRoom) {
        s.LeftMargin = 60;
        s.TopMargin = 50;
    }
    const ProblemSet set = GenTest::runSeeded(grade, row, 3);
    const Readability r = MeasureReadability(s, set, SheetTexts());
    QCOMPARE(r.TooSmall(), tooSmall);
    QCOMPARE(r.Floor, grade == 3 ? 10.5f : 12.0f);
    QCOMPARE(ReadabilityNote(r, across).isEmpty(), !tooSmall);
    QCOMPARE(r.HasGrid(), !noRoom);
    if (noRoom)
        return;
    if (!tooSmall) {
        QCOMPARE(r.Points, s.ProblemFontSize);
        return;
    }
    QVERIFY(r.Points < r.Floor);
    QVERIFY(r.Columns * r.Rows < across * down);
    QVERIFY(r.Columns <= across);
    const Readability offered = MeasureReadability(WithReadableGrid(s, r), set, SheetTexts());
    QVERIFY(!offered.TooSmall());
    QCOMPARE(offered.Points, r.GridPoints);
    // And the largest such grid of the sheet's across: one more row down would not do.
    WorksheetSettings more = WithReadableGrid(s, r);
    ++more.Rows;
    if (more.Columns == across)
        QVERIFY(MeasureReadability(more, set, SheetTexts()).TooSmall());
}

// --kind 5,13,22 in columns: the mental sums on one line, the products and the long
// divisions each as large as their own cells allow, not all as small as the divisions.
void tst_ReadableSheets::mixedKindsKeepTheirSize()
{
    const ProblemSet mental = GenTest::runSeeded(3, 5, 1);
    const ProblemSet products = GenTest::runSeeded(3, 13, 1);
    const ProblemSet divisions = GenTest::runSeeded(3, 22, 1);
    ProblemSet mixed;
    for (int k = 1; k <= ProblemSet::ProblemSetSize; ++k) {
        const ProblemSet &from = k <= 6 ? mental : k <= 14 ? products : divisions;
        mixed.ProblemTexts[k] = from.ProblemTexts[k];
        mixed.AnswerTexts[k] = from.AnswerTexts[k];
        mixed.ColumnForms[k] = from.ColumnForms[k];
    }
    const WorksheetSettings s = sheetOn(u"B5縦"_s, 3, 2, 10, true);
    const auto sizesOf = [&](const ProblemSet &set) {
        RecordingSurface surface(float(s.PaperWidth));
        DrawSheet(surface, 1, s, set, SheetTexts());
        std::map<float, float> rowSizes; // a row's top, its smallest problem text
        for (const RecordedItem &item : surface.items().mid(3)) {
            if (item.Text.trimmed().isEmpty() || item.FontName != s.ProblemFontName)
                continue;
            // Mental sums are one item a cell; the column forms are digit by digit.
            const float key = std::floor(item.Y / 10);
            auto [it, added] = rowSizes.emplace(key, item.FontSize);
            if (!added)
                it->second = std::min(it->second, item.FontSize);
        }
        QSet<float> sizes;
        for (const auto &[row, size] : rowSizes)
            sizes.insert(size);
        return sizes;
    };
    const QSet<float> alone = sizesOf(divisions);
    QCOMPARE(alone.size(), 1); // a sheet of one kind is in one size
    const float divisionPoints = *alone.begin();
    QVERIFY(divisionPoints < s.ProblemFontSize);

    RecordingSurface surface(float(s.PaperWidth));
    DrawSheet(surface, 1, s, mixed, SheetTexts());
    float mentalPoints = 0;
    float productPoints = 0;
    float smallest = s.ProblemFontSize;
    for (const RecordedItem &item : surface.items().mid(3)) {
        if (item.Text.trimmed().isEmpty() || item.FontName != s.ProblemFontName)
            continue;
        smallest = std::min(smallest, item.FontSize);
        if (item.Text == mental.ProblemTexts[1])
            mentalPoints = item.FontSize;
        if (item.Text == u"×"_s)
            productPoints = item.FontSize;
    }
    QCOMPARE(mentalPoints, s.ProblemFontSize);
    // The divisions as small as a sheet of them alone, or a little larger with fewer of
    // them; the products between the two.
    QVERIFY(smallest >= divisionPoints);
    QVERIFY(smallest < divisionPoints * 1.1f);
    QVERIFY(productPoints > smallest);
    QVERIFY(productPoints <= s.ProblemFontSize);
}

// On squares a long division's squares end with its own dividend, however long the
// sheet's longest one is.
void tst_ReadableSheets::divisionSquaresEndWithTheDividend()
{
    ProblemSet set;
    set.ColumnForms[1] = LongDivisionColumn(156, 4, 39, 0, false);
    set.ColumnForms[2] = LongDivisionColumn(1254, 3, 418, 0, false);
    RecordingSurface surface;
    surface.FontSize = 16;
    const ColumnFrame frame(surface, set, 2, true, true);
    const float square = RecordingSurface::LineHeightOf(16);
    for (const auto &[k, columns] : {std::pair{1, 1 + 3}, std::pair{2, 1 + 4}}) {
        RecordingSurface drawn;
        drawn.FontSize = 16;
        frame.draw(drawn, set.ColumnForms[k], 0);
        float squaresEnd = 0;
        float digitsEnd = 0;
        for (const RecordedLine &line : drawn.lines()) {
            if (line.Color == ColumnFrame::SquareColor)
                squaresEnd = std::max({squaresEnd, line.X1, line.X2});
        }
        for (const RecordedItem &item : drawn.items())
            digitsEnd = std::max(digitsEnd, item.X + RecordingSurface::WidthOf(item.Text, 16));
        QCOMPARE(squaresEnd, float(columns) * square);
        QVERIFY(digitsEnd <= squaresEnd);
        QVERIFY(digitsEnd > squaresEnd - square); // the last square holds a digit
    }
}

QTEST_MAIN(tst_ReadableSheets)
#include "tst_readablesheets.moc"
