#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "core/readablesize.h"
#include "sheet/columnform.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetnumber.h"
#include "support/generatortest.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

// Every kind on every paper, in the printing fonts, in every grid up to 5 across and 10
// down and in the largest one, in both forms, with answers hidden, inline and below:
// every problem is whole between the margins; no problem is written smaller than the year
// reads well unless the size the teacher's note is made from says so; and a one-line grid
// that fits the page as the line printer writes it is written exactly so.
class tst_SheetFit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everySheet_data();
    void everySheet();
};

namespace {
constexpr double Dpi = 1200; // the PDF writer's
constexpr float Slack = 1e-3f;

struct Item
{
    QString text;
    float x, y, width, height;
    QString font;
    float size;
    quint32 color;
    bool operator==(const Item &) const = default;
};

// The printer's metrics without the painting, each measurement made once: the same texts
// come back thousands of times across the table.
class InkSurface : public PainterSurface
{
public:
    using PainterSurface::PainterSurface;

    QList<Item> items;
    QList<Item> lines; // a line as an item without text, its box from end to end

protected:
    float TextWidth(const QString &text) override
    {
        const Key key{FontName, FontSize, text};
        auto it = m_widths.find(key);
        if (it == m_widths.end())
            it = m_widths.emplace(key, PainterSurface::TextWidth(text)).first;
        return it->second;
    }
    float LineHeight() override
    {
        const Key key{FontName, FontSize, QString()};
        auto it = m_heights.find(key);
        if (it == m_heights.end())
            it = m_heights.emplace(key, PainterSurface::LineHeight()).first;
        return it->second;
    }
    void DrawText(float x, float y, const QString &text) override
    {
        if (!text.trimmed().isEmpty())
            items.append(
                    {text, x, y, TextWidth(text), LineHeight(), FontName, FontSize, ForeColor});
    }
    void DrawLine(float x1, float y1, float x2, float y2, float) override
    {
        lines.append({QString(),
                      std::min(x1, x2),
                      std::min(y1, y2),
                      std::abs(x2 - x1),
                      std::abs(y2 - y1),
                      QString(),
                      0,
                      ForeColor});
    }

private:
    using Key = std::tuple<QString, float, QString>;
    std::map<Key, float> m_widths;
    std::map<Key, float> m_heights;
};

struct Grid
{
    int across, down;
};

QList<Grid> grids()
{
    QList<Grid> g;
    for (int across = 1; across <= 5; ++across) {
        for (int down = 1; down <= 10; ++down)
            g.append({across, down});
    }
    g.append({15, 100}); // the largest the settings allow
    return g;
}

ProblemSet &setOf(int grade, int row)
{
    static QHash<int, ProblemSet> sets;
    const int key = grade * 100 + row;
    if (!sets.contains(key))
        sets.insert(key, GenTest::runSeeded(grade, row, 7));
    return sets[key];
}

struct Drawn
{
    QList<Item> grid; // the items after the three header lines
    QList<Item> lines;
    float points = 0; // SheetProblemPoints on the same surface
};

Drawn draw(InkSurface &surface, const WorksheetSettings &s, const ProblemSet &set)
{
    surface.items.clear();
    surface.lines.clear();
    SheetTexts texts;
    texts.TitleText = KindLabels(s.Grade).value(s.KindIndex);
    Drawn d;
    d.points = SheetProblemPoints(surface, 1, s, set, texts);
    DrawSheet(surface, 1, s, set, texts);
    // The header's three lines come first; an empty title draws nothing.
    d.grid = surface.items.mid(texts.TitleText.trimmed().isEmpty() ? 2 : 3);
    d.lines = surface.lines;
    return d;
}

// What of the grid lies outside the margins or below the sheet number's line.
QString offPage(const Drawn &d, const WorksheetSettings &s, float numberLine)
{
    const float left = float(s.LeftMargin);
    const float right = float(s.PaperWidth - s.LeftMargin);
    const float bottom = float(s.PaperHeight - s.TopMargin) - numberLine;
    for (const QList<Item> *list : {&d.grid, &d.lines}) {
        for (const Item &i : *list) {
            if (i.x < left - Slack || i.x + i.width > right + Slack
                || i.y + i.height > bottom + Slack)
                return u"「%1」 from (%2, %3) to (%4, %5) mm"_s.arg(i.text)
                        .arg(i.x)
                        .arg(i.y)
                        .arg(i.x + i.width)
                        .arg(i.y + i.height);
        }
    }
    return QString();
}

float smallestProblem(const Drawn &d, const WorksheetSettings &s)
{
    float smallest = s.ProblemFontSize;
    for (const Item &i : d.grid) {
        if (i.font == s.ProblemFontName)
            smallest = std::min(smallest, i.size);
    }
    return smallest;
}

QImage image(1, 1, QImage::Format_RGB32);
std::optional<QPainter> painter;
float numberLine = 0;
} // namespace

void tst_SheetFit::initTestCase()
{
    InstallFontSubstitutions();
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    painter.emplace(&image);
    const qreal perMm = Dpi / 25.4;
    InkSurface surface(*painter, perMm, perMm, 182.0f);
    surface.FontName = WorksheetSettings().InstructionFontName;
    surface.FontSize = SheetNumberFontSize;
    numberLine = surface.MeasuredLineHeight();
}

void tst_SheetFit::everySheet_data()
{
    QTest::addColumn<QString>("paper");
    QTest::addColumn<QString>("answers");
    for (const PaperChoice &paper : PaperTable()) {
        for (const QString &answers : {u"なし"_s, u"あり"_s, u"下につける"_s})
            QTest::newRow(qPrintable(paper.PaperName + u", 答え "_s + answers))
                    << paper.PaperName << answers;
    }
}

void tst_SheetFit::everySheet()
{
    QFETCH(QString, paper);
    QFETCH(QString, answers);
    WorksheetSettings base;
    for (const PaperChoice &p : PaperTable()) {
        if (p.PaperName == paper) {
            base.PaperName = p.PaperName;
            base.PaperWidth = p.PaperWidth;
            base.PaperHeight = p.PaperHeight;
        }
    }
    base.AnswerMode = answers;
    base.NumberingMode = u"あり"_s;
    const qreal perMm = Dpi / 25.4;
    InkSurface ink(*painter, perMm, perMm, float(base.PaperWidth));

    int sheets = 0;
    int shrunk = 0;
    int unchanged = 0;
    for (const ProblemKind &kind : AllKinds()) {
        const ProblemSet &set = setOf(kind.Grade, kind.KindIndex);
        WorksheetSettings s = base;
        s.Grade = kind.Grade;
        s.KindIndex = kind.KindIndex;
        const float floor = std::min(ReadablePoints(s.Grade), s.ProblemFontSize);
        for (const bool columns : {false, true}) {
            if (columns && !KindHasColumnForm(kind.Grade, kind.KindIndex))
                continue;
            s.ColumnsForm = columns;
            for (const Grid &g : grids()) {
                s.Columns = g.across;
                s.Rows = g.down;
                const QString where = u"year %1 row %2, %3 × %4%5: "_s.arg(kind.Grade)
                                              .arg(kind.KindIndex)
                                              .arg(g.across)
                                              .arg(g.down)
                                              .arg(columns ? u", columns"_s : QString());
                const Drawn d = draw(ink, s, set);
                ++sheets;
                const QString off = offPage(d, s, numberLine);
                QVERIFY2(off.isEmpty(), qPrintable(where + off));

                // The note is made from the size the sheet is drawn in.
                const float smallest = smallestProblem(d, s);
                QVERIFY2(qAbs(smallest - d.points) < Slack,
                         qPrintable(where + u"drawn at %1, told %2"_s.arg(smallest).arg(d.points)));
                Readability r;
                r.Points = d.points;
                r.Floor = floor;
                QCOMPARE(ReadabilityNote(r, s.Columns).isEmpty(), d.points >= floor);
                shrunk += d.points < s.ProblemFontSize;

                if (columns)
                    continue;
                // The same sheet on a paper that holds any grid: the line printer's own.
                WorksheetSettings roll = s;
                roll.PaperWidth = 10000;
                roll.PaperHeight = 10000;
                const Drawn free = draw(ink, roll, set);
                QCOMPARE(smallestProblem(free, roll), s.ProblemFontSize);
                if (offPage(free, s, numberLine).isEmpty()) {
                    QVERIFY2(d.grid == free.grid, qPrintable(where + u"changed, yet it fits"_s));
                    ++unchanged;
                }
            }
        }
    }
    QVERIFY(sheets > 68 * 51);
    qInfo("%d sheets, %d written smaller, %d one-line sheets as they always were",
          sheets,
          shrunk,
          unchanged);
    QVERIFY(unchanged > 0);
}

QTEST_MAIN(tst_SheetFit)
#include "tst_sheetfit.moc"
