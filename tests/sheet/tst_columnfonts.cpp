/*
 * Lays out column sheets through a real QPainter and checks the space they take with real font
 * metrics. ExtentRecorder sits between DrawSheet and PainterSurface: it adds each text box and
 * line to one rectangle, then passes the call on. The test makes a new painter and recorder for
 * each sheet, measures the sheet number's line first, draws, and then compares the rectangle with
 * the margins. The pixels are never looked at.
 */
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"
#include "core/papertable.h"
#include "sheet/columnform.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "sheet/sheetnumber.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QTest>

using namespace Qt::StringLiterals;

// The column grid in the fonts the sheets are printed in: every kind with a column form, on
// every paper, five across, has all its problems between the margins and above the sheet
// number's line.
class tst_ColumnFonts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyKindOnEveryPaper_data();
    void everyKindOnEveryPaper();
};

namespace {
constexpr float Slack = 1e-3f;

// A painter surface that notes the box of every text and the ends of every line.
class ExtentRecorder : public PainterSurface
{
public:
    using PainterSurface::PainterSurface;
    QRectF grid; // of everything after the header's three lines
    int items = 0;
    int rules = 0;
    float numberLine = 0;

    // Leaves the surface set to this font and size, so it belongs before DrawSheet and not in the
    // middle of a drawing.
    float lineOf(const QString &font, float size)
    {
        FontName = font;
        FontSize = size;
        return LineHeight();
    }

    void DrawLine(float x1, float y1, float x2, float y2, float penWidth) override
    {
        // Ends may come in either order, so the corners are sorted to keep width and height from
        // going negative.
        add(QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)),
                   QPointF(std::max(x1, x2), std::max(y1, y2))));
        if (y1 == y2 && ForeColor != ColumnFrame::SquareColor)
            ++rules;
        PainterSurface::DrawLine(x1, y1, x2, y2, penWidth);
    }

protected:
    void DrawText(float x, float y, const QString &text) override
    {
        // The count goes up before anything else is tested, so blank texts count too and the
        // fourth text is the first that can enter the grid.
        if (++items > 3 && !text.trimmed().isEmpty())
            add(QRectF(x, y, TextWidth(text), LineHeight()));
        PainterSurface::DrawText(x, y, text);
    }

private:
    // isNull and not isEmpty: a horizontal line has no height, so isEmpty would hold for it and
    // the next box would replace it instead of joining it.
    void add(const QRectF &box) { grid = grid.isNull() ? box : grid.united(box); }
};
} // namespace

void tst_ColumnFonts::initTestCase()
{
    // Runs once before the test rows, so all measuring happens with the substitutions in place.
    InstallFontSubstitutions();
}

void tst_ColumnFonts::everyKindOnEveryPaper_data()
{
    QTest::addColumn<QString>("answers");
    QTest::addColumn<bool>("squares");

    // clang-format off
    QTest::newRow("answers shown") << u"あり"_s << false;
    QTest::newRow("key below") << u"下につける"_s << false;
    QTest::newRow("answers shown, squares") << u"あり"_s << true;
    // clang-format on
}

void tst_ColumnFonts::everyKindOnEveryPaper()
{
    QFETCH(QString, answers);
    QFETCH(bool, squares);

    constexpr double Dpi = 100;
    // The scale and the image's resolution must describe the same 100 dots an inch: about 3.94
    // pixels a millimetre here and 3937 dots a metre below. Otherwise fonts sized in points would
    // not match positions in millimetres.
    const qreal perMm = Dpi / 25.4;
    // Tiny on purpose of cost: drawing outside it is clipped, while the metrics depend on its
    // resolution and not its size.
    QImage image(8, 8, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(Dpi / 0.0254));
    image.setDotsPerMeterY(qRound(Dpi / 0.0254));
    int sheets = 0;
    for (const ProblemKind &kind : AllKinds()) {
        if (!KindHasColumnForm(kind.Grade, kind.KindIndex))
            continue;
        EngineRandomSource source(kind.Grade * 100 + kind.KindIndex);
        ProblemSet set;
        QVERIFY(RunKind(kind.Grade, kind.KindIndex, source, set));
        for (const PaperChoice &paper : PaperTable()) {
            WorksheetSettings s;
            s.ColumnsForm = true;
            s.Squares = squares;
            s.Columns = 5;
            s.AnswerMode = answers;
            s.NumberingMode = u"あり"_s;
            s.PaperWidth = paper.PaperWidth;
            s.PaperHeight = paper.PaperHeight;
            // Ends with each pass of the loop, which frees the image for the next painter.
            QPainter painter(&image);
            ExtentRecorder surface(painter, perMm, perMm, float(s.PaperWidth));
            const float numberLine = surface.lineOf(s.InstructionFontName, SheetNumberFontSize);
            DrawSheet(surface, 1, s, set, SheetTexts());
            const QString where = u"%1 on %2: "_s.arg(kind.Label, paper.PaperName);
            // Rows keeps its default, so the expected count is read from the settings.
            QVERIFY2(surface.rules == s.Columns * s.Rows,
                     qPrintable(where + u"%1 problems"_s.arg(surface.rules)));
            const QRectF &g = surface.grid;
            QVERIFY2(g.left() >= s.LeftMargin - Slack
                             && g.right() <= s.PaperWidth - s.LeftMargin + Slack,
                     qPrintable(where + u"across %1 to %2 mm"_s.arg(g.left()).arg(g.right())));
            QVERIFY2(g.bottom() <= s.PaperHeight - s.TopMargin - numberLine + Slack,
                     qPrintable(where + u"down to %1 mm"_s.arg(g.bottom())));
            ++sheets;
        }
    }
    // Forty kinds on six papers, 240 sheets for each data row.
    QCOMPARE(sheets, 40 * 6);
}

// Font metrics need a running GUI application, which this main creates.
QTEST_MAIN(tst_ColumnFonts)
#include "tst_columnfonts.moc"
