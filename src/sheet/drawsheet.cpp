#include "sheet/drawsheet.h"

#include "core/drillheader.h"
#include "core/griddrill.h"
#include "sheet/columnform.h"
#include "sheet/drillheaderplace.h"
#include "sheet/gridcells.h"
#include "sheet/griddrilldrawing.h"
#include "sheet/gridfit.h"
#include "sheet/sheetheader.h"
#include "sheet/sheetnumber.h"

#include <optional>
#include <utility>
#include <vector>

using namespace GridCells;

namespace {
constexpr int FirstMark = 0x2460; // ①
// A last floor for grids the page cannot hold in any readable size (15 × 100 on B6): still
// every problem on the page, and the teacher told.
constexpr float MinProblemPoints = 0.1f;

void blankLines(SheetSurface &surface, int n)
{
    for (int i = 0; i < n; ++i)
        surface.PrintItem(QString(), PrintItemSeparator::NewLine);
}

void numberMark(SheetSurface &surface, const WorksheetSettings &settings, int k)
{
    if (numbered(settings, k))
        surface.PrintItem(NumberMark(k), PrintItemSeparator::SameLine);
}

// A cell on one line: its number, its problem, then its answer or as many blanks as the
// answer has characters (in the answer colour either way), then the gap.
void drawLineCell(SheetSurface &surface,
                  const WorksheetSettings &settings,
                  const ProblemSet &set,
                  int k)
{
    numberMark(surface, settings, k);
    surface.PrintItem(problem(set, k), PrintItemSeparator::SameLine);
    const QString &a = answer(set, k);
    surface.ForeColor = settings.AnswerColor;
    if (inlineAnswers(settings))
        surface.PrintItem(a, PrintItemSeparator::SameLine);
    else
        surface.PrintBlanks(static_cast<int>(a.size()));
    surface.ForeColor = 0;
    surface.PrintBlanks(settings.ColumnGap);
}

void drawLineGrid(SheetSurface &surface,
                  float leftMargin,
                  const WorksheetSettings &settings,
                  const ProblemSet &set)
{
    for (int r = 1; r <= settings.Rows; ++r) {
        for (int c = 1; c <= settings.Columns; ++c)
            drawLineCell(surface, settings, set, settings.Columns * (r - 1) + c);
        surface.PrintItem(QString(), PrintItemSeparator::NewLine);
        blankLines(surface, settings.LineGap);
        surface.CurrentX = leftMargin;
    }
}

// Cells spread evenly over the area, row by row, each at the top-left of its place and in
// its row's size; an entry without a column form stays on its cell's first line as the
// one-line sheet writes it. The rows of one size share a frame, so their columns line up.
void drawColumnGrid(SheetSurface &surface,
                    const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const GridArea &area,
                    const GridFit &fit)
{
    const int cells = settings.Rows * settings.Columns;
    surface.FontSize = fit.Points;
    const float columnPitch = GridColumnPitch(surface, settings, area);
    const float rowPitch = GridRowPitch(surface, settings, area);
    std::vector<std::pair<float, ColumnFrame>> frames;
    const auto frameFor = [&](float size) -> const ColumnFrame & {
        for (const auto &[points, frame] : frames) {
            if (points == size)
                return frame;
        }
        surface.FontSize = size;
        frames.emplace_back(
                size, ColumnFrame(surface, set, cells, inlineAnswers(settings), settings.Squares));
        return frames.back().second;
    };
    for (int r = 1; r <= settings.Rows; ++r) {
        const float size = fit.RowPoints[std::size_t(r - 1)];
        const ColumnFrame &frame = frameFor(size);
        surface.FontSize = size;
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            surface.CurrentX = area.left + float(c - 1) * columnPitch;
            surface.CurrentY = area.top + float(r - 1) * rowPitch;
            const ColumnProblem &f = form(set, k);
            if (f.isEmpty()) {
                drawLineCell(surface, settings, set, k);
                continue;
            }
            numberMark(surface, settings, k);
            frame.draw(surface, f, settings.AnswerColor);
            surface.ForeColor = 0;
        }
    }
    surface.FontSize = fit.Points;
    surface.CurrentX = area.left;
    surface.CurrentY = area.top + float(settings.Rows) * rowPitch;
}

// Where everything goes and in which sizes, worked out before anything is drawn.
struct SheetLayout
{
    HeaderPlaces Header;
    DrillHeaderPlace Fields; // under the title and name line; everything below moves down
    float LeftMargin = 0;
    float GridStart = 0; // the grid's first line, before any lead-in
    GridArea Area;       // from the first row: after the lead-in in columns
    GridFit Fit;
};

SheetLayout layOut(SheetSurface &surface,
                   float s,
                   const WorksheetSettings &settings,
                   const ProblemSet &set,
                   const SheetTexts &texts)
{
    // Lengths are worked out in double and stored as float, the surface's own precision.
    const double left = settings.LeftMargin;
    const double top = settings.TopMargin;
    const double titleDrop = 0.3 * settings.TitleFontSize;
    const double instructionDrop = 0.3 * settings.InstructionFontSize;

    SheetLayout l;
    l.Header = PlaceHeader(surface, s, settings, texts);
    l.Fields = PlaceDrillHeader(
            surface, s, settings, l.Header, texts, PrintedProblemCount(settings, set));
    l.LeftMargin = static_cast<float>(left * s);
    l.GridStart = static_cast<float>((top + titleDrop + 6 + instructionDrop + 5) * s)
                  + l.Header.Drop + l.Fields.Drop;

    // The grid stays above the sheet number's line, whether the sheet has a number or not.
    surface.FontName = settings.InstructionFontName;
    surface.FontSize = SheetNumberFontSize * s;
    const float numberLine = surface.MeasuredLineHeight();
    const float chosen = settings.ProblemFontSize * s;
    surface.FontName = settings.ProblemFontName;
    surface.FontSize = chosen;
    const float bottom = static_cast<float>((settings.PaperHeight - top) * s) - numberLine;
    const auto width = static_cast<float>((settings.PaperWidth - 2.0 * left) * s);

    if (settings.ColumnsForm) {
        // The column grid starts after the lead-in in the problem font, as it always has.
        const float firstRow
                = l.GridStart
                  + float(std::max(settings.LineGap - 1, 0)) * surface.MeasuredLineHeight();
        l.Area = {l.LeftMargin, firstRow, width, bottom - firstRow};
        l.Fit = FitColumnGrid(surface, settings, set, l.Area, chosen, MinProblemPoints * s);
    }
    if (!l.Fit.InColumns) {
        l.Area = {l.LeftMargin, l.GridStart, width, bottom - l.GridStart};
        l.Fit = FitLineGrid(surface, settings, set, l.Area, chosen, MinProblemPoints * s);
    }
    return l;
}
// A 百ます sheet's grid and key, over the grid's whole area from its first line.
GridDrillPlaces
placeGridDrill(SheetSurface &surface, const WorksheetSettings &settings, const SheetLayout &l)
{
    const float height = l.Area.top + l.Area.height - l.GridStart;
    return PlaceGridDrill(surface, settings, l.LeftMargin, l.GridStart, l.Area.width, height);
}
} // namespace

QString NumberMark(int cell)
{
    if (cell < 1 || cell > LastMarkedCell)
        return QString();
    return QString(QChar(FirstMark + cell - 1));
}

float SheetProblemPoints(SheetSurface &surface,
                         float s,
                         const WorksheetSettings &settings,
                         const ProblemSet &set,
                         const SheetTexts &texts)
{
    const QString fontName = surface.FontName;
    const float fontSize = surface.FontSize;
    const SheetLayout l = layOut(surface, s, settings, set, texts);
    // A 百ます sheet's numbers are sized to its squares, the pupil's grid's.
    const float points = (IsGridDrill(settings) ? placeGridDrill(surface, settings, l).Grid.FontSize
                                                : l.Fit.Smallest())
                         / s;
    surface.FontName = fontName;
    surface.FontSize = fontSize;
    return points;
}

void DrawSheet(SheetSurface &surface,
               float s,
               const WorksheetSettings &settings,
               const ProblemSet &set,
               const SheetTexts &texts)
{
    const SheetLayout l = layOut(surface, s, settings, set, texts);

    // 1. Title line, and 2. the name line, in the right half whatever the scale unless
    // the title reaches it.
    surface.CurrentX = l.Header.TitleX;
    surface.CurrentY = l.Header.TitleY;
    surface.FontSize = l.Header.TitleFontSize;
    surface.FontName = settings.TitleFontName;
    surface.PrintItem(texts.TitleText, PrintItemSeparator::NewLine);

    surface.CurrentX = l.Header.NameX;
    surface.CurrentY = l.Header.NameY;
    surface.FontSize = l.Header.NameFontSize;
    surface.FontName = settings.NameFontName;
    surface.PrintItem(texts.NameText, PrintItemSeparator::NewLine);

    // The drill header's fields, when any is on.
    if (!l.Fields.Line.isEmpty()) {
        surface.CurrentX = l.Fields.X;
        surface.CurrentY = l.Fields.Y;
        surface.FontSize = l.Fields.FontSize;
        surface.PrintItem(l.Fields.Line, PrintItemSeparator::NewLine);
    }

    // 3. Instruction line.
    surface.CurrentX = l.LeftMargin;
    surface.CurrentY = l.Header.InstructionY + l.Fields.Drop;
    surface.FontSize = settings.InstructionFontSize * s;
    surface.FontName = settings.InstructionFontName;
    surface.PrintItem(texts.InstructionText, PrintItemSeparator::NewLine);

    // 4. Grid start; the problem font stays for the rest of the sheet. In columns the
    // lead-in is in the problem font and the rows start under it; on lines the whole grid
    // is in the fit's size.
    surface.CurrentX = l.LeftMargin;
    surface.CurrentY = l.GridStart;
    surface.FontName = settings.ProblemFontName;
    surface.FontSize = l.Fit.InColumns ? settings.ProblemFontSize * s : l.Fit.Points;

    // A 百ます sheet: its grid (and key) over the grid's area, and nothing more.
    if (IsGridDrill(settings)) {
        DrawGridDrill(surface, settings, set, placeGridDrill(surface, settings, l));
        return;
    }

    // 5. and 6. Lead-in.
    blankLines(surface, settings.LineGap - 1);
    surface.CurrentX = l.LeftMargin;

    // 7. Grid.
    if (l.Fit.InColumns)
        drawColumnGrid(surface, settings, set, l.Area, l.Fit);
    else
        drawLineGrid(surface, l.LeftMargin, settings, set);

    // 8. One blank line after the grid.
    blankLines(surface, 1);
    surface.CurrentX = l.LeftMargin;

    // 9. Answer key, in the grid's size.
    if (settings.AnswerMode != Mode::Below)
        return;
    for (int r = 1; r <= settings.Rows; ++r) {
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            surface.PrintItem(answer(set, k), PrintItemSeparator::SameLine);
            surface.PrintBlanks(KeyGap);
        }
        surface.PrintItem(QString(), PrintItemSeparator::NewLine);
        surface.CurrentX = l.LeftMargin;
    }
}
