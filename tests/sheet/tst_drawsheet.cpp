#include "sheet/drawsheet.h"
#include "support/generatortest.h"
#include "support/recordingsurface.h"

#include <QSet>
#include <QTest>

// Layout through the recording surface, whose metrics are exact: at 16 points a half-width
// character is 2 units wide, a full-width one 4, a line 8 units high.
class tst_DrawSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs these private slots in the order declared. A slot named like a test with _data
    // added supplies that test's rows, so the two names must be changed together.
    void surfaceRules();
    void numberMark_data();
    void numberMark();
    void headerLines_data();
    void headerLines();
    void lineGap_data();
    void lineGap();
    void firstRow_data();
    void firstRow();
    void colourBeforeFirstAnswer();
    void numberingStopsAtTwenty();
    void answerKey_data();
    void answerKey();
    void fullGrid();
    void cellsPastTheSet_data();
    void cellsPastTheSet();
};

namespace {
// The expected rows in firstRow_data spell this suffix out as "/ff", so a change here has to be
// made there too.
const QString Red = QStringLiteral("ff");
constexpr quint32 RedValue = 0x0000FF;

// The range covers the twenty characters ① to ⑳. The size test comes first, so an empty text is
// never indexed, and a longer text that merely begins with a mark does not count.
bool isMark(const QString &text)
{
    return text.size() == 1 && text[0] >= QChar(0x2460) && text[0] <= QChar(0x2473);
}

// True for an empty text as well as for spaces, so line ends, gaps and the blanks that stand in
// for a hidden answer all count as blank.
bool isBlank(const QString &text)
{
    return text.trimmed().isEmpty();
}

// Two cells' worth of texts, of known widths: " 1＋ 1＝" is 16 units, " 2" 4 units, and
// "□=13" 10 units but only 4 characters.
ProblemSet smallSet()
{
    // Filling starts at 1 because entries are counted from 1, like the cells of the sheet; index 0
    // is left as it was.
    ProblemSet set;
    for (int k = 1; k <= ProblemSet::ProblemSetSize; ++k) {
        // The remainder keeps the number to one digit, so the width stays 16 units throughout:
        // entry 10 reads " 0＋ 1＝" and entry 11 repeats entry 1. Texts are therefore not unique
        // across the set.
        set.ProblemTexts[k] = QStringLiteral(" %1＋ 1＝").arg(k % 10);
        // Odd entries get the short answer and even ones the long one. With two columns both kinds
        // stand in each row, so a row shows how the two widths move what follows.
        set.AnswerTexts[k] = k % 2 ? QStringLiteral(" 2") : QStringLiteral("□=13");
    }
    return set;
}

// The recorder's lines are 8 units high at 16 points, so a grid of these tests would not
// fit a sheet of paper and would be written smaller; on a paper this large every grid
// here fits and the layout rules show as they are.
WorksheetSettings roomy(WorksheetSettings settings)
{
    settings.PaperWidth = 10000;
    settings.PaperHeight = 10000;
    return settings;
}

QList<RecordedItem> draw(const WorksheetSettings &settings,
                         const ProblemSet &set,
                         float s = 1,
                         float scaleWidth = 182,
                         const SheetTexts &texts = SheetTexts())
{
    RecordingSurface surface(scaleWidth);
    DrawSheet(surface, s, roomy(settings), set, texts);
    return surface.items();
}

// "text@x" for each item, with "/ff" added for the answer colour.
QString describe(const RecordedItem &item)
{
    // Whole-number positions print without a decimal point, so an item at x 31 gives "@31", as the
    // tables write it.
    QString d = item.Text + QLatin1Char('@') + QString::number(item.X);
    if (item.Color == RedValue)
        d += QLatin1Char('/') + Red;
    else if (item.Color != 0)
        d += QStringLiteral("/?");
    // Black adds nothing, so a text without a suffix also asserts the colour. A colour that is
    // neither black nor RedValue shows up as "/?" and makes the comparison fail.
    return d;
}

// The items of the grid: everything after the three header lines.
QList<RecordedItem> gridItems(const QList<RecordedItem> &items)
{
    // Lead-in lines come after the header and so stay in the result: with LineGap 3 the first two
    // items here are empty and the first problem is at index 2.
    return items.mid(3);
}

// Indices of the items that start a line of problems (or answers) at the margin.
QList<int> lineStarts(const QList<RecordedItem> &items, float margin)
{
    // An item counts when it sits exactly at the margin, has text and is on another line than the
    // item before it. Empty items are left out, which keeps lead-in and gap lines from passing as
    // rows. The indices refer to the list passed in, so they must not be used on the list that
    // still has the header.
    QList<int> starts;
    for (int i = 0; i < items.size(); ++i) {
        if (items[i].X == margin && !items[i].Text.isEmpty()
            && (i == 0 || items[i - 1].Y != items[i].Y))
            starts.append(i);
    }
    return starts;
}
} // namespace

void tst_DrawSheet::surfaceRules()
{
    RecordingSurface surface;
    surface.FontSize = 16;
    surface.CurrentX = 15;
    surface.CurrentY = 40;

    // A count of zero records no item at all, not an empty one. Tests that count items by position
    // depend on this.
    surface.PrintBlanks(0);
    QVERIFY(surface.items().isEmpty());
    QCOMPARE(surface.CurrentX, 15.0f);

    // One half-width and one full-width character take 2 + 4 = 6 units, so x goes from 15 to 21
    // while y stays put.
    surface.PrintItem(QStringLiteral("1＋"), PrintItemSeparator::SameLine);
    QCOMPARE(surface.CurrentX, 21.0f);
    QCOMPARE(surface.CurrentY, 40.0f);
    surface.PrintBlanks(3);
    QCOMPARE(surface.items().last().Text, QStringLiteral("   "));
    QCOMPARE(surface.CurrentX, 27.0f);

    // A new line goes back to the area's left edge, not to where the line began.
    surface.PrintItem(QStringLiteral("x"), PrintItemSeparator::NewLine);
    QCOMPARE(surface.CurrentX, 0.0f);
    QCOMPARE(surface.CurrentY, 48.0f);
    // An empty text still ends the line and moves down a full line height, from 48 to 56. This is
    // how blank lines between rows appear in the recording.
    surface.PrintItem(QString(), PrintItemSeparator::NewLine);
    QCOMPARE(surface.CurrentY, 56.0f);

    // The line height is that of the current font.
    surface.FontSize = 8;
    surface.PrintItem(QString(), PrintItemSeparator::NewLine);
    // At 8 points the line is half as high, 4 units instead of 8, so y goes from 56 to 60.
    QCOMPARE(surface.CurrentY, 60.0f);
}

void tst_DrawSheet::numberMark_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("mark");

    // The rows sit on both sides of the limits: 0 and 21 fall just outside the marked range and
    // give an empty text, while 1 and 20 are its first and last members.
    QTest::newRow("0") << 0 << QString();
    QTest::newRow("1") << 1 << QStringLiteral("①");
    QTest::newRow("10") << 10 << QStringLiteral("⑩");
    QTest::newRow("19") << 19 << QStringLiteral("⑲");
    QTest::newRow("20") << 20 << QStringLiteral("⑳");
    QTest::newRow("21") << 21 << QString();
    QTest::newRow("200") << 200 << QString();
}

void tst_DrawSheet::numberMark()
{
    QFETCH(int, cell);
    QFETCH(QString, mark);
    QCOMPARE(NumberMark(cell), mark);
}

void tst_DrawSheet::headerLines_data()
{
    QTest::addColumn<float>("s");
    QTest::addColumn<float>("scaleWidth");
    QTest::addColumn<int>("margin");      // left and top alike
    QTest::addColumn<float>("titleSize"); // the instruction font is 4 points smaller
    QTest::addColumn<QList<float>>("xs"); // title, name, instruction, first problem
    QTest::addColumn<QList<float>>("ys");
    QTest::addColumn<QList<float>>("sizes");

    // From the top margin: 15 + 0.3 × 20 = 21 for the name, + 6 = 27 for the instruction, + 0.3 ×
    // 16 + 5 = 36.8 for the first problem. Most other tests start their grid at this 36.8.
    QTest::newRow("printer, defaults")
            << 1.0f << 182.0f << 15 << 20.0f << QList<float>{15, 182 / 2.1f, 15, 15}
            << QList<float>{15, 21, 27, 36.8f} << QList<float>{20, 20, 16, 16};
    // Half scale halves the margins, the line steps and the font sizes: 36.8 becomes 18.4 and 16
    // points become 8. The name's x also halves here, but because the surface is 91 wide instead
    // of 182; the next row tells the two causes apart.
    QTest::newRow("preview, defaults")
            << 0.5f << 91.0f << 15 << 20.0f << QList<float>{7.5f, 91 / 2.1f, 7.5f, 7.5f}
            << QList<float>{7.5f, 10.5f, 13.5f, 18.4f} << QList<float>{10, 10, 8, 8};
    // The name line's x follows the surface's width, never the scale.
    QTest::newRow("preview, wide area")
            << 0.5f << 300.0f << 15 << 20.0f << QList<float>{7.5f, 300 / 2.1f, 7.5f, 7.5f}
            << QList<float>{7.5f, 10.5f, 13.5f, 18.4f} << QList<float>{10, 10, 8, 8};
    // 40 + 0.3 × 30 = 49; + 6 = 55; + 0.3 × 26 + 5 = 67.8
    QTest::newRow("printer, margins 40, title 30")
            << 1.0f << 257.0f << 40 << 30.0f << QList<float>{40, 257 / 2.1f, 40, 40}
            << QList<float>{40, 49, 55, 67.8f} << QList<float>{30, 20, 26, 16};
}

void tst_DrawSheet::headerLines()
{
    QFETCH(float, s);
    QFETCH(float, scaleWidth);
    QFETCH(int, margin);
    QFETCH(float, titleSize);
    QFETCH(QList<float>, xs);
    QFETCH(QList<float>, ys);
    QFETCH(QList<float>, sizes);

    WorksheetSettings settings;
    settings.LeftMargin = margin;
    settings.TopMargin = margin;
    settings.TitleFontSize = titleSize;
    // The instruction size has its own term in the y of the first problem, so it must differ from
    // the title size for a mix-up of the two to show.
    settings.InstructionFontSize = titleSize - 4;
    // Four different font names make a line drawn in its neighbour's font fail, even where sizes
    // agree, as the title and name lines do at 20 points.
    settings.TitleFontName = QStringLiteral("T font");
    settings.NameFontName = QStringLiteral("N font");
    settings.InstructionFontName = QStringLiteral("I font");
    settings.ProblemFontName = QStringLiteral("P font");
    const SheetTexts texts{
            QStringLiteral("たし算"), QStringLiteral("やってみよう"), QStringLiteral("名前")};

    const QList<RecordedItem> items = draw(settings, smallSet(), s, scaleWidth, texts);
    // Guards the indexing of the first four items below; a sheet that recorded too little fails
    // here instead of reading past the list.
    QVERIFY(items.size() > 4);
    // The order is that of drawing: title, name, instruction, then the first problem. The problem
    // can be the fourth item because these settings give neither lead-in lines nor number marks.
    const QStringList texts4{
            texts.TitleText, texts.NameText, texts.InstructionText, QStringLiteral(" 1＋ 1＝")};
    const QStringList fonts{QStringLiteral("T font"),
                            QStringLiteral("N font"),
                            QStringLiteral("I font"),
                            QStringLiteral("P font")};
    for (int i = 0; i < 4; ++i) {
        const RecordedItem &item = items[i];
        QCOMPARE(item.Text, texts4[i]);
        QCOMPARE(item.X, xs[i]);
        QCOMPARE(item.Y, ys[i]);
        QCOMPARE(item.FontName, fonts[i]);
        QCOMPARE(item.FontSize, sizes[i]);
    }
}

void tst_DrawSheet::lineGap_data()
{
    QTest::addColumn<int>("lineGap");
    QTest::addColumn<float>("firstRowY");
    QTest::addColumn<float>("rowPitch");
    QTest::addColumn<float>("endY");

    // Ten rows in 16 points (8 units a line); the sheet ends one blank line below.
    QTest::newRow("0: no lead-in, rows touching") << 0 << 36.8f << 8.0f << 124.8f;
    // The row pitch is (1 + LineGap) × 8. The end is the first row plus ten pitches plus one line:
    // 36.8 + 160 + 8 = 204.8 here, and 52.8 + 320 + 8 = 380.8 for LineGap 3.
    QTest::newRow("1: no lead-in, one blank line") << 1 << 36.8f << 16.0f << 204.8f;
    QTest::newRow("3: two lead-in lines, three blank") << 3 << 52.8f << 32.0f << 380.8f;
}

void tst_DrawSheet::lineGap()
{
    QFETCH(int, lineGap);
    QFETCH(float, firstRowY);
    QFETCH(float, rowPitch);
    QFETCH(float, endY);

    WorksheetSettings settings;
    settings.LineGap = lineGap;
    RecordingSurface surface;
    DrawSheet(surface, 1, roomy(settings), smallSet(), SheetTexts());
    const QList<RecordedItem> grid = gridItems(surface.items());

    // Lead-in: blank lines at the left edge before the first problem.
    const QList<int> starts = lineStarts(grid, 15);
    QCOMPARE(starts.size(), 10);
    QCOMPARE(starts.first(), qMax(lineGap - 1, 0));
    for (int i = 0; i < starts.first(); ++i)
        QCOMPARE(grid[i].Text, QString());

    for (int r = 0; r < 10; ++r) {
        QCOMPARE(grid[starts[r]].Y, firstRowY + r * rowPitch);
        // Each row ends with its new line and LineGap blank lines, all empty items.
        const int next = r + 1 < 10 ? starts[r + 1] : grid.size() - 1;
        int empty = 0;
        for (int i = starts[r]; i < next; ++i)
            empty += grid[i].Text.isEmpty();
        QCOMPARE(empty, 1 + lineGap);
    }

    // Left with the problem font, black, at the margin below the last line.
    QCOMPARE(surface.CurrentX, 15.0f);
    QCOMPARE(surface.CurrentY, endY);
    QCOMPARE(surface.FontSize, 16.0f);
    QCOMPARE(surface.FontName, settings.ProblemFontName);
    QCOMPARE(surface.ForeColor, 0u);
}

void tst_DrawSheet::firstRow_data()
{
    QTest::addColumn<QString>("answerMode");
    QTest::addColumn<QString>("numbering");
    QTest::addColumn<QStringList>("row");

    // Blanks take the answer's character count, not its width ("□=13": 4 blanks, 8 units
    // where the answer is 10); they are drawn in the answer colour like the answer.
    const QStringList hidden{QStringLiteral(" 1＋ 1＝@15"),
                             QStringLiteral("  @31/ff"),
                             QStringLiteral("   @35"),
                             QStringLiteral(" 2＋ 1＝@41"),
                             QStringLiteral("    @57/ff"),
                             QStringLiteral("   @65"),
                             QStringLiteral("@71")};
    QTest::newRow("なし") << QStringLiteral("なし") << QStringLiteral("なし") << hidden;
    QTest::newRow("下につける") << QStringLiteral("下につける") << QStringLiteral("なし") << hidden;
    // With answers shown, the second one is 10 units wide instead of 8, so what follows it moves
    // from 65 to 67. The first answer, " 2", is as wide as its two blanks, so nothing moves before
    // that.
    QTest::newRow("あり") << QStringLiteral("あり") << QStringLiteral("なし")
                          << QStringList{QStringLiteral(" 1＋ 1＝@15"),
                                         QStringLiteral(" 2@31/ff"),
                                         QStringLiteral("   @35"),
                                         QStringLiteral(" 2＋ 1＝@41"),
                                         QStringLiteral("□=13@57/ff"),
                                         QStringLiteral("   @67"),
                                         QStringLiteral("@73")};
    // A mark is full-width, 4 units, and pushes on everything after it: the first problem goes
    // from 15 to 19, the second from 41 to 49, since two marks precede it.
    QTest::newRow("なし, numbered") << QStringLiteral("なし") << QStringLiteral("あり")
                                    << QStringList{QStringLiteral("①@15"),
                                                   QStringLiteral(" 1＋ 1＝@19"),
                                                   QStringLiteral("  @35/ff"),
                                                   QStringLiteral("   @39"),
                                                   QStringLiteral("②@45"),
                                                   QStringLiteral(" 2＋ 1＝@49"),
                                                   QStringLiteral("    @65/ff"),
                                                   QStringLiteral("   @73"),
                                                   QStringLiteral("@79")};
    QTest::newRow("あり, numbered") << QStringLiteral("あり") << QStringLiteral("あり")
                                    << QStringList{QStringLiteral("①@15"),
                                                   QStringLiteral(" 1＋ 1＝@19"),
                                                   QStringLiteral(" 2@35/ff"),
                                                   QStringLiteral("   @39"),
                                                   QStringLiteral("②@45"),
                                                   QStringLiteral(" 2＋ 1＝@49"),
                                                   QStringLiteral("□=13@65/ff"),
                                                   QStringLiteral("   @75"),
                                                   QStringLiteral("@81")};
}

void tst_DrawSheet::firstRow()
{
    QFETCH(QString, answerMode);
    QFETCH(QString, numbering);
    QFETCH(QStringList, row);

    WorksheetSettings settings;
    settings.AnswerMode = answerMode;
    settings.NumberingMode = numbering;
    settings.AnswerColor = RedValue;
    // These settings give no lead-in lines, so index 0 is the first item of the first row.
    const QList<RecordedItem> grid = gridItems(draw(settings, smallSet()));

    QStringList drawn;
    // Only the first row is compared. Its expected list ends with the empty item that closes the
    // line, so an additional item before the line end is noticed as well.
    for (int i = 0; i < row.size(); ++i)
        drawn.append(describe(grid[i]));
    QCOMPARE(drawn, row);
}

void tst_DrawSheet::colourBeforeFirstAnswer()
{
    // Up to the first answer the surface keeps whatever colour it had; after it, black.
    WorksheetSettings settings;
    settings.AnswerMode = QStringLiteral("あり");
    settings.AnswerColor = RedValue;
    RecordingSurface surface;
    surface.ForeColor = 0x00FF00;
    DrawSheet(surface, 1, roomy(settings), smallSet(), SheetTexts());

    const QList<RecordedItem> &items = surface.items();
    for (int i = 0; i < 4; ++i)
        QCOMPARE(items[i].Color, 0x00FF00u);
    QCOMPARE(items[4].Text, QStringLiteral(" 2"));
    QCOMPARE(items[4].Color, RedValue);
    for (int i = 5; i < items.size(); ++i) {
        const bool answer
                = items[i].Text == QStringLiteral(" 2") || items[i].Text == QStringLiteral("□=13");
        QCOMPARE(items[i].Color, answer ? RedValue : 0u);
    }
}

void tst_DrawSheet::numberingStopsAtTwenty()
{
    WorksheetSettings settings;
    settings.Columns = 3;
    settings.Rows = 10;
    settings.NumberingMode = QStringLiteral("あり");
    ProblemSet set = smallSet();
    // One answer text for the whole set makes unmarked cells equally wide, so the x of a problem
    // depends only on how many marks stand before it in its row.
    set.AnswerTexts.fill(QStringLiteral(" 2"));
    const QList<RecordedItem> grid = gridItems(draw(settings, set));

    // Marks and their rows are gathered in step, so index n in both lists belongs to cell n + 1.
    QStringList marks;
    QList<float> markRows;
    for (const RecordedItem &item : grid) {
        if (isMark(item.Text)) {
            marks.append(item.Text);
            markRows.append(item.Y);
        }
    }
    QStringList expected;
    for (int k = 1; k <= 20; ++k)
        expected.append(QString(QChar(0x2460 + k - 1)));
    QCOMPARE(marks, expected);

    // Rows are 16 units apart from 36.8: ⑲ and ⑳ stand in row 7, the last marked row.
    QCOMPARE(markRows[17], 36.8f + 5 * 16);
    QCOMPARE(markRows[18], 36.8f + 6 * 16);
    QCOMPARE(markRows[19], 36.8f + 6 * 16);

    // Cell 21 (row 7, column 3) has no mark, so its problem starts one mark further left
    // than cell 18's above it. A marked cell is 4 + 16 + 4 + 6 units wide.
    const QList<int> starts = lineStarts(grid, 15);
    // Gives the x of the nth problem counted from the start of a row, both counted from 1. The
    // search does not stop at the row's end, so nth must not exceed the three columns; -1 means
    // not found and matches no real position.
    auto problemX = [&](int row, int nth) {
        int seen = 0;
        for (int i = starts[row - 1]; i < grid.size(); ++i) {
            if (grid[i].Text.endsWith(QStringLiteral("＝")) && ++seen == nth)
                return grid[i].X;
        }
        return -1.0f;
    };
    // Two marked cells and a mark precede cell 18: 15 + 2 × 30 + 4 = 79. Cell 21 has the same two
    // cells before it but no mark of its own: 15 + 60 = 75.
    QCOMPARE(problemX(6, 3), 79.0f);
    QCOMPARE(problemX(7, 2), 49.0f);
    QCOMPARE(problemX(7, 3), 75.0f);
    // Row 8 has no marks at all, so two cells of 26 units precede the third problem: 15 + 52 = 67.
    QCOMPARE(problemX(8, 3), 15 + 2 * (16 + 4 + 6.0f));
}

void tst_DrawSheet::answerKey_data()
{
    QTest::addColumn<int>("lineGap");
    QTest::addColumn<float>("keyY");

    // Three rows; the key's first row is LineGap + 2 lines below the last grid row.
    QTest::newRow("0") << 0 << 36.8f + 2 * 8 + 2 * 8;
    QTest::newRow("1") << 1 << 36.8f + 2 * 16 + 3 * 8;
    QTest::newRow("3") << 3 << 52.8f + 2 * 32 + 5 * 8;
}

void tst_DrawSheet::answerKey()
{
    QFETCH(int, lineGap);
    QFETCH(float, keyY);

    WorksheetSettings settings;
    settings.Columns = 2;
    settings.Rows = 3;
    settings.LineGap = lineGap;
    settings.AnswerMode = QStringLiteral("下につける");
    settings.NumberingMode = QStringLiteral("あり");
    settings.AnswerColor = RedValue;
    ProblemSet set = smallSet();
    for (int k = 1; k <= 6; ++k)
        set.AnswerTexts[k] = QStringLiteral(" %1").arg(k);
    RecordingSurface surface;
    DrawSheet(surface, 1, roomy(settings), set, SheetTexts());
    const QList<RecordedItem> items = surface.items();

    // No answer in the grid.
    int first = 0;
    while (items[first].Text != QStringLiteral(" 1"))
        ++first;
    QVERIFY(first > 3 + 6);
    for (int i = 3; i < first; ++i)
        QVERIFY2(isBlank(items[i].Text) || items[i].Text.contains(QStringLiteral("＋"))
                         || items[i].Text.size() == 1,
                 qPrintable(items[i].Text));

    // Then rows of answers, each followed by three blanks, black, no marks, no gaps.
    QStringList key;
    for (int i = first; i < items.size(); ++i) {
        QCOMPARE(items[i].Color, 0u);
        key.append(items[i].Text + QLatin1Char('@') + QString::number(items[i].X) + QLatin1Char(',')
                   + QString::number(items[i].Y - keyY));
    }
    QCOMPARE(key,
             (QStringList{QStringLiteral(" 1@15,0"),
                          QStringLiteral("   @19,0"),
                          QStringLiteral(" 2@25,0"),
                          QStringLiteral("   @29,0"),
                          QStringLiteral("@35,0"),
                          QStringLiteral(" 3@15,8"),
                          QStringLiteral("   @19,8"),
                          QStringLiteral(" 4@25,8"),
                          QStringLiteral("   @29,8"),
                          QStringLiteral("@35,8"),
                          QStringLiteral(" 5@15,16"),
                          QStringLiteral("   @19,16"),
                          QStringLiteral(" 6@25,16"),
                          QStringLiteral("   @29,16"),
                          QStringLiteral("@35,16")}));
    QCOMPARE(items[first].Y, keyY);
    QCOMPARE(surface.CurrentX, 15.0f);
    QCOMPARE(surface.CurrentY, keyY + 3 * 8);
}

void tst_DrawSheet::fullGrid()
{
    // 10 × 20 = 200 cells show every entry once, in order, the last in the bottom right.
    WorksheetSettings settings;
    settings.Columns = 10;
    settings.Rows = 20;
    settings.AnswerMode = QStringLiteral("あり");
    const ProblemSet set = GenTest::runSeeded(1, 3, 11);
    const QList<RecordedItem> grid = gridItems(draw(settings, set));

    QStringList drawn;
    // Dropping blanks removes gaps and line ends and leaves problem and answer texts alternating
    // in cell order.
    for (const RecordedItem &item : grid) {
        if (!isBlank(item.Text))
            drawn.append(item.Text);
    }
    QStringList expected;
    for (int k = 1; k <= ProblemSet::ProblemSetSize; ++k)
        expected << set.ProblemTexts[k] << set.AnswerTexts[k];
    QCOMPARE(drawn, expected);

    // The last row holds entries 191 to 200, left to right.
    const float lastRowY = 36.8f + 19 * 16;
    QStringList lastRow;
    for (const RecordedItem &item : grid) {
        if (item.Y == lastRowY && item.Text.endsWith(QStringLiteral("＝")))
            lastRow.append(item.Text);
    }
    // Entry 191 is at index 191 because counting starts at 1, so the ten texts from there to the
    // end are 191 to 200.
    QCOMPARE(lastRow, QStringList(set.ProblemTexts.begin() + 191, set.ProblemTexts.end()));
}

void tst_DrawSheet::cellsPastTheSet_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("generated");
    QTest::addColumn<int>("problemsDrawn");

    // 15 × 100 gives 1500 cells for 200 entries, so 1300 are empty and the last row is well past
    // the set. The other two rows have no entries at all.
    QTest::newRow("15 × 100, generated") << 15 << 100 << true << 200;
    QTest::newRow("2 × 10, never generated") << 2 << 10 << false << 0;
    QTest::newRow("15 × 100, never generated") << 15 << 100 << false << 0;
}

void tst_DrawSheet::cellsPastTheSet()
{
    // Cells with no entry draw nothing and take no answer blanks: only their ColumnGap.
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(bool, generated);
    QFETCH(int, problemsDrawn);

    WorksheetSettings settings;
    settings.Columns = columns;
    settings.Rows = rows;
    // Two, so that the grid's gap differs from the three blanks the key uses whatever this setting
    // is; with the same number a mix-up would go unseen.
    settings.ColumnGap = 2;
    settings.LineGap = 0;
    settings.NumberingMode = QStringLiteral("あり");
    settings.AnswerMode = QStringLiteral("下につける");
    const ProblemSet set = generated ? GenTest::runSeeded(1, 4, 5) : ProblemSet();
    const QList<RecordedItem> grid = gridItems(draw(settings, set));

    int problems = 0;
    int marks = 0;
    QSet<float> lines;
    for (const RecordedItem &item : grid) {
        problems += item.Text.endsWith(QStringLiteral("＝"))
                    || item.Text.contains(QStringLiteral("＋"));
        marks += isMark(item.Text);
        lines.insert(item.Y);
    }
    QCOMPARE(problems, problemsDrawn);
    // Marks follow the cell number, not the entry: twenty are drawn even when the set is empty.
    QCOMPARE(marks, 20);
    // The grid's rows, one blank line, the key's rows.
    QCOMPARE(lines.size(), rows + 1 + rows);

    // The last grid row and the last key row hold only the gap blanks (and marks, when the
    // grid has no more than 20 cells): two per cell in the grid, three per cell in the key.
    const float rowPitch = 8;
    const float lastGridY = 36.8f + (rows - 1) * rowPitch;
    // For 10 rows the last grid row is at 36.8 + 72 = 108.8 and the last key row 11 lines lower,
    // at 196.8.
    const float lastKeyY = lastGridY + (rows + 1) * rowPitch;
    QStringList lastGridRow;
    QStringList lastKeyRow;
    for (const RecordedItem &item : grid) {
        if (item.Y == lastGridY && !item.Text.isEmpty() && !isMark(item.Text))
            lastGridRow.append(item.Text);
        if (item.Y == lastKeyY && !item.Text.isEmpty())
            lastKeyRow.append(item.Text);
    }
    // One item of blanks for each column: an additional item for a missing problem or answer, or a
    // gap left out, would change the length of the list.
    QCOMPARE(lastGridRow, QStringList(columns, QStringLiteral("  ")));
    QCOMPARE(lastKeyRow, QStringList(columns, QStringLiteral("   ")));
}

// Supplies main() without creating an application object, which these tests do not need. The moc
// output is included below because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_APPLESS_MAIN(tst_DrawSheet)
#include "tst_drawsheet.moc"
