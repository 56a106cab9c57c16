// The drill header and the 百ます grid as a sheet draws them: the fields beside the title
// and name line in the real fonts on every paper, a sheet without them exactly as before,
// and the grid's squares, numbers and answers.
#include "core/classset.h"
#include "core/drillheader.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetnumber.h"
#include "support/recordingsurface.h"
#include "support/textboxes.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
constexpr float Slack = 1e-3f;

WorksheetSettings onPaper(const PaperChoice &paper)
{
    WorksheetSettings s;
    s.PaperName = paper.PaperName;
    s.PaperWidth = paper.PaperWidth;
    s.PaperHeight = paper.PaperHeight;
    return s;
}

QString longestLabel()
{
    QString longest;
    for (const ProblemKind &kind : AllKinds()) {
        if (kind.Label.size() > longest.size())
            longest = kind.Label;
    }
    return longest + u"（答え）"_s;
}

// Every item of a sheet as the recording surface saw it, one a line.
QString recorded(const RecordingSurface &surface)
{
    QStringList lines;
    for (const RecordedItem &i : surface.items())
        lines << u"%1|%2|%3|%4|%5|%6"_s.arg(i.Text)
                         .arg(double(i.X), 0, 'f', 3)
                         .arg(double(i.Y), 0, 'f', 3)
                         .arg(i.FontName)
                         .arg(double(i.FontSize), 0, 'f', 3)
                         .arg(i.Color, 0, 16);
    for (const RecordedLine &l : surface.lines())
        lines << u"line|%1|%2|%3|%4|%5"_s.arg(double(l.X1), 0, 'f', 3)
                         .arg(double(l.Y1), 0, 'f', 3)
                         .arg(double(l.X2), 0, 'f', 3)
                         .arg(double(l.Y2), 0, 'f', 3)
                         .arg(double(l.PenWidth), 0, 'f', 3);
    return lines.join(u'\n');
}

// One grid as the sheet drew it: the places of its lines, each way, and its squares' side.
struct DrawnGrid
{
    QList<float> xs;
    QList<float> ys;
    float side = 0;
};

// The sheet's grids, top first: each grid's lines across start at its left edge and its lines
// down at its top edge.
QList<DrawnGrid> gridsOf(const RecordingSurface &surface)
{
    QMap<float, QList<float>> downByTop;
    QMap<float, float> bottomOf;
    QMap<float, QList<float>> acrossByLeft;
    for (const RecordedLine &l : surface.lines()) {
        if (l.X1 == l.X2) {
            const float top = std::min(l.Y1, l.Y2);
            downByTop[top] << l.X1;
            bottomOf[top] = std::max(bottomOf.value(top), std::max(l.Y1, l.Y2));
        } else if (l.Y1 == l.Y2) {
            acrossByLeft[std::min(l.X1, l.X2)] << l.Y1;
        }
    }
    QList<DrawnGrid> grids;
    for (auto it = downByTop.begin(); it != downByTop.end(); ++it) {
        DrawnGrid g;
        g.xs = it.value();
        std::sort(g.xs.begin(), g.xs.end());
        for (const float y : acrossByLeft.value(g.xs.front())) {
            if (y >= it.key() - Slack && y <= bottomOf.value(it.key()) + Slack)
                g.ys << y;
        }
        std::sort(g.ys.begin(), g.ys.end());
        g.side = g.xs.size() > 1 ? g.xs[1] - g.xs[0] : 0;
        grids << g;
    }
    return grids;
}

// The sheets the layout table below draws without any drill field.
struct PlainSheet
{
    const char *Name;
    int Grade;
    int Kind;
    QString Answers;
    bool Columns;
    int Paper;
};

const PlainSheet PlainSheets[] = {
        {"year 1 sums, B5", 1, 0, u"なし"_s, false, 0},
        {"year 2 columns with answers, A4 across", 2, 13, u"あり"_s, true, 5},
        {"year 3 division with the key, B6", 3, 20, u"下につける"_s, false, 2},
};
} // namespace

class tst_DrillSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fieldsMeetNothing_data();
    void fieldsMeetNothing();
    void withoutFieldsAsBefore_data();
    void withoutFieldsAsBefore();
    void gridSquares_data();
    void gridSquares();
    void scoreCountsPrinted();
};

void tst_DrillSheet::initTestCase()
{
    InstallFontSubstitutions();
}

void tst_DrillSheet::fieldsMeetNothing_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("grid");
    for (int p = 0; p < int(PaperTable().size()); ++p) {
        for (const bool grid : {false, true})
            QTest::addRow("%s%s", qPrintable(PaperTable()[p].PaperName), grid ? " 百ます" : "")
                    << p << grid;
    }
}

// With every field on and the longest title there is: the fields, the title, the name line
// and the instruction stay apart and between the margins, and the grid starts below them.
void tst_DrillSheet::fieldsMeetNothing()
{
    QFETCH(int, paper);
    QFETCH(bool, grid);
    WorksheetSettings s = onPaper(PaperTable()[paper]);
    QCOMPARE(StoreDrillHeaderWords(s, u"date,class,score,time"_s), QString());
    s.Grade = 2;
    s.KindIndex = 13;
    if (grid)
        s.GridSign = u"＋"_s;
    SheetTexts texts;
    texts.TitleText = longestLabel();
    EngineRandomSource source;
    ProblemSet set;
    QVERIFY(DrawSeededSet(s, 9, source, set));

    const QString fields = DrillHeaderLine(s, PrintedProblemCount(s, set));
    QRectF title, name, instruction, line;
    float below = std::numeric_limits<float>::max();
    for (const auto &[text, box] : DrawnTextBoxes(s, set, texts)) {
        if (text == texts.TitleText)
            title = box;
        else if (text == texts.NameText)
            name = box;
        else if (text == texts.InstructionText)
            instruction = box;
        else if (text == fields)
            line = box;
        else
            below = std::min(below, float(box.top()));
    }
    QVERIFY(!title.isNull() && !name.isNull() && !instruction.isNull() && !line.isNull());
    const QList<QRectF> header{title, name, line, instruction};
    for (int a = 0; a < header.size(); ++a) {
        QVERIFY2(header[a].left() >= s.LeftMargin - Slack
                         && header[a].right() <= s.PaperWidth - s.LeftMargin + Slack,
                 qPrintable(u"box %1 from %2 to %3"_s.arg(a)
                                    .arg(header[a].left())
                                    .arg(header[a].right())));
        for (int b = a + 1; b < header.size(); ++b)
            QVERIFY2(!header[a].adjusted(Slack, Slack, -Slack, -Slack).intersects(header[b]),
                     qPrintable(u"boxes %1 and %2 meet"_s.arg(a).arg(b)));
    }
    QVERIFY(below >= instruction.bottom() - Slack);
    // The fields and the instruction read as two lines: a clear quarter of a line between.
    QVERIFY2(instruction.top() - line.bottom() >= line.height() / 4 - Slack,
             qPrintable(u"%1 between the fields and the instruction"_s.arg(instruction.top()
                                                                           - line.bottom())));
}

void tst_DrillSheet::withoutFieldsAsBefore_data()
{
    QTest::addColumn<int>("row");
    for (int r = 0; r < int(std::size(PlainSheets)); ++r)
        QTest::newRow(PlainSheets[r].Name) << r;
}

// Sheets without a field, item for item where the program drew them before the drill header
// existed (the file holds those drawings). A change meant to move the plain layout writes the
// file again: NUKAPORU_PLAIN_SHEETS_OUT=file tst_drillsheet withoutFieldsAsBefore, from a
// build of that change alone.
void tst_DrillSheet::withoutFieldsAsBefore()
{
    QFETCH(int, row);
    const PlainSheet &plain = PlainSheets[row];
    WorksheetSettings s = onPaper(PaperTable()[plain.Paper]);
    s.Grade = plain.Grade;
    s.KindIndex = plain.Kind;
    s.AnswerMode = plain.Answers;
    s.ColumnsForm = plain.Columns;
    s.NumberingMode = u"あり"_s;
    EngineRandomSource source;
    ProblemSet set;
    QVERIFY(DrawSeededSet(s, 20270102, source, set));
    RecordingSurface surface(float(s.PaperWidth));
    DrawSheet(surface, 1, s, set, SheetTexts{});
    const QString drawn = recorded(surface);

    if (const QString out = qEnvironmentVariable("NUKAPORU_PLAIN_SHEETS_OUT"); !out.isEmpty()) {
        QFile written(out);
        QVERIFY(written.open(row == 0 ? QIODevice::WriteOnly : QIODevice::Append));
        written.write((row == 0 ? drawn : u"\n===\n"_s + drawn).toUtf8());
        QSKIP("written, not compared");
    }
    QFile file(QStringLiteral(PLAIN_SHEETS_FILE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList kept = QString::fromUtf8(file.readAll()).split(u"\n===\n"_s);
    QVERIFY(row < kept.size());
    QCOMPARE(drawn, kept[row].trimmed());
}

void tst_DrillSheet::gridSquares_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("fields");
    for (int p = 0; p < int(PaperTable().size()); ++p) {
        for (const GridSize &size : GridSizes()) {
            for (const GridSign &sign : GridSigns()) {
                for (const QString &answers : {u"なし"_s, u"あり"_s, u"下につける"_s}) {
                    for (const bool fields : {false, true})
                        QTest::addRow("%s %s %s %s%s",
                                      qPrintable(PaperTable()[p].PaperName),
                                      qPrintable(sign.Sign),
                                      qPrintable(size.Caption),
                                      qPrintable(answers),
                                      fields ? " 見出しの欄" : "")
                                << p << sign.Sign << size.Caption << answers << fields;
                }
            }
        }
    }
}

// Every sheet of the grid, on every paper and size, without answers, as the answer page and
// with the key under it: the squares equal, inside the margins and above the sheet number's
// line, everything above the grid clear of it, each text centred in its square and inside
// it. The pupil's grid holds the side numbers only unless it is the answer page, which fills
// every square in the answer colour; the key is a smaller copy under it, centred, with the
// same side numbers and every answer in black.
void tst_DrillSheet::gridSquares()
{
    QFETCH(int, paper);
    QFETCH(QString, sign);
    QFETCH(QString, size);
    QFETCH(QString, answers);
    QFETCH(bool, fields);
    WorksheetSettings s = onPaper(PaperTable()[paper]);
    s.GridSign = sign;
    s.GridSize = size;
    s.AnswerColor = 0x0000FF;
    if (fields)
        QCOMPARE(StoreDrillHeaderWords(s, u"date,class,score,time"_s), QString());
    s.AnswerMode = answers;
    EngineRandomSource source;
    ProblemSet set;
    QVERIFY(DrawSeededSet(s, 77, source, set));
    RecordingSurface surface(float(s.PaperWidth));
    SheetTexts texts;
    texts.TitleText = longestLabel();
    DrawSheet(surface, 1, s, set, texts);

    const bool keyed = answers == u"下につける"_s;
    const QList<DrawnGrid> grids = gridsOf(surface);
    QCOMPARE(grids.size(), keyed ? 2 : 1);
    const int down = GridDown(s);
    const int across = GridAcross(s);
    const float lowest
            = s.PaperHeight - s.TopMargin - RecordingSurface::LineHeightOf(SheetNumberFontSize);
    for (const DrawnGrid &g : grids) {
        QCOMPARE(g.xs.size(), across + 2);
        QCOMPARE(g.ys.size(), down + 2);
        for (int i = 1; i < g.xs.size(); ++i)
            QVERIFY(qAbs(g.xs[i] - g.xs[i - 1] - g.side) < Slack);
        for (int i = 1; i < g.ys.size(); ++i)
            QVERIFY(qAbs(g.ys[i] - g.ys[i - 1] - g.side) < Slack);
        QVERIFY(g.xs.front() >= s.LeftMargin - Slack);
        QVERIFY(g.xs.back() <= s.PaperWidth - s.LeftMargin + Slack);
        QVERIFY(g.ys.back() <= lowest + Slack);
        // Centred between the margins.
        QVERIFY(qAbs(g.xs.front() + g.xs.back() - s.PaperWidth) < 0.01f);
    }
    const DrawnGrid &pupil = grids.front();
    QVERIFY(pupil.side > 3);
    // As large as the page allows: one way or the other the grids fill their room.
    const bool fullWidth
            = qAbs(pupil.xs.back() - pupil.xs.front() - (s.PaperWidth - 2 * s.LeftMargin)) < 0.01;
    const bool fullHeight = grids.back().ys.back() > lowest - 0.01f;
    QVERIFY(fullWidth || fullHeight);
    if (keyed) {
        const DrawnGrid &key = grids.back();
        QVERIFY2(key.side > 0.3f * pupil.side && key.side < 0.5f * pupil.side,
                 qPrintable(u"key %1, grid %2"_s.arg(key.side).arg(pupil.side)));
        QVERIFY(key.ys.front() >= pupil.ys.back() + key.side);
    }

    // What each square holds, by the square its text is centred in; anything outside the
    // grids ends above the first.
    QList<QMap<QPair<int, int>, RecordedItem>> at(grids.size());
    for (const RecordedItem &item : surface.items()) {
        if (item.Text.trimmed().isEmpty())
            continue;
        const float width = RecordingSurface::WidthOf(item.Text, item.FontSize);
        const float height = RecordingSurface::LineHeightOf(item.FontSize);
        const float cx = item.X + width / 2;
        const float cy = item.Y + height / 2;
        const auto in = std::find_if(grids.begin(), grids.end(), [&](const DrawnGrid &g) {
            return cx > g.xs.front() && cx < g.xs.back() && cy > g.ys.front() && cy < g.ys.back();
        });
        if (in == grids.end()) {
            QVERIFY2(item.Y + height <= pupil.ys.front() + Slack, qPrintable(item.Text));
            continue;
        }
        const int c = int((cx - in->xs.front()) / in->side);
        const int r = int((cy - in->ys.front()) / in->side);
        QVERIFY2(qAbs(cx - (in->xs.front() + (c + 0.5f) * in->side)) < 0.01f,
                 qPrintable(item.Text));
        QVERIFY2(qAbs(cy - (in->ys.front() + (r + 0.5f) * in->side)) < 0.01f,
                 qPrintable(item.Text));
        QVERIFY2(width < in->side && height < in->side, qPrintable(item.Text));
        auto &squares = at[int(in - grids.begin())];
        QVERIFY2(!squares.contains({r, c}), qPrintable(item.Text));
        squares.insert({r, c}, item);
    }

    for (int g = 0; g < grids.size(); ++g) {
        const bool key = g == 1;
        const bool filled = key || answers == u"あり"_s;
        const QMap<QPair<int, int>, RecordedItem> &squares = at[g];
        QCOMPARE(squares.size(), filled ? (down + 1) * (across + 1) : down + across + 1);
        QCOMPARE(squares.value({0, 0}).Text, sign);
        for (int c = 1; c <= across; ++c)
            QCOMPARE(squares.value({0, c}).Text, at[0].value({0, c}).Text);
        for (int r = 1; r <= down; ++r) {
            QCOMPARE(squares.value({r, 0}).Text, at[0].value({r, 0}).Text);
            const int left = squares.value({r, 0}).Text.toInt();
            QCOMPARE(squares.value({r, 0}).Color, 0u);
            if (!filled)
                continue;
            for (int c = 1; c <= across; ++c) {
                const int top = squares.value({0, c}).Text.toInt();
                const int answer = sign == u"＋"_s   ? left + top
                                   : sign == u"－"_s ? left - top
                                                     : left * top;
                QCOMPARE(squares.value({r, c}).Text, QString::number(answer));
                QCOMPARE(squares.value({r, c}).Color, key ? 0u : 0x0000FFu);
            }
        }
    }
}

// The score's box on a sheet of 3 × 7 cells, on a mixed one and on a 5 × 10 grid.
void tst_DrillSheet::scoreCountsPrinted()
{
    WorksheetSettings s;
    s.HeaderScore = true;
    s.Grade = 1;
    s.KindIndex = 0;
    s.Columns = 3;
    s.Rows = 7;
    WorksheetSettings mixed = s;
    mixed.Columns = 4;
    mixed.Rows = 6;
    mixed.Mix = {{0, 14}, {2, 10}};
    WorksheetSettings grid = s;
    grid.GridSign = u"－"_s;
    grid.GridSize = u"5×10"_s;
    for (const auto &[settings, score] :
         {std::pair{s, u"　／21"_s}, std::pair{mixed, u"　／24"_s}, std::pair{grid, u"　／50"_s}}) {
        EngineRandomSource source;
        ProblemSet set;
        QVERIFY(DrawSeededSet(settings, 1, source, set));
        RecordingSurface surface(float(settings.PaperWidth));
        DrawSheet(surface, 1, settings, set, SheetTexts{});
        const auto &items = surface.items();
        QVERIFY2(std::any_of(items.begin(),
                             items.end(),
                             [&](const RecordedItem &i) { return i.Text == score; }),
                 qPrintable(score));
    }
}

QTEST_MAIN(tst_DrillSheet)
#include "tst_drillsheet.moc"
