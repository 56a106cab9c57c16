#include "sheet/gridfit.h"

#include "sheet/columnform.h"
#include "sheet/drawsheet.h"
#include "sheet/gridcells.h"

#include <algorithm>
#include <array>
#include <limits>

using namespace GridCells;

namespace {
constexpr int MaxFitSteps = 24;
constexpr float FitStep = 0.995f; // at least this much smaller each step

// How much room something takes in the current font.
struct Extent
{
    float width = 0;
    float height = 0;
};

QString blanks(qsizetype n)
{
    return QString(n, QLatin1Char(' '));
}

// The fraction of the area the extent asks for: at most 1 when it fits.
float fillOf(const Extent &need, const GridArea &area)
{
    if (area.width <= 0 || area.height <= 0)
        return std::numeric_limits<float>::infinity();
    return std::max(need.width / area.width, need.height / area.height);
}

// The widest row of the key, up to its last answer: rows of answers with 3 blanks between.
float keyWidth(SheetSurface &surface, const WorksheetSettings &settings, const ProblemSet &set)
{
    if (settings.AnswerMode != Mode::Below)
        return 0;
    const float gap = surface.MeasuredWidth(blanks(KeyGap));
    float widest = 0;
    for (int r = 1; r <= settings.Rows; ++r) {
        float x = 0;
        for (int c = 1; c <= settings.Columns; ++c) {
            const QString &a = answer(set, settings.Columns * (r - 1) + c);
            x += surface.MeasuredWidth(a);
            if (!a.trimmed().isEmpty())
                widest = std::max(widest, x);
            x += gap;
        }
    }
    return widest;
}

// The one-line grid and its key from the grid's start, as the line printer writes them:
// across to the end of the last text of the widest row, down to the foot of the last line
// that holds a text. Blanks print nothing: those kept for hidden answers may run into the
// margin, as they always have.
Extent lineExtent(SheetSurface &surface, const WorksheetSettings &settings, const ProblemSet &set)
{
    const float line = surface.MeasuredLineHeight();
    const float gap = surface.MeasuredWidth(blanks(settings.ColumnGap));
    const int leadIn = std::max(settings.LineGap - 1, 0);
    Extent e;
    int lastRow = 0;
    for (int r = 1; r <= settings.Rows; ++r) {
        float x = 0;
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            const QString &p = problem(set, k);
            const QString &a = answer(set, k);
            const bool mark = numbered(settings, k);
            const bool shown = inlineAnswers(settings) && !a.trimmed().isEmpty();
            if (mark)
                x += surface.MeasuredWidth(NumberMark(k));
            x += surface.MeasuredWidth(p);
            const float problemEnd = x;
            x += shown ? surface.MeasuredWidth(a) : surface.MeasuredWidth(blanks(a.size()));
            if (shown)
                e.width = std::max(e.width, x);
            else if (mark || !p.trimmed().isEmpty())
                e.width = std::max(e.width, problemEnd);
            if (mark || !p.trimmed().isEmpty() || shown)
                lastRow = r;
            x += gap;
        }
    }
    const float rowPitch = float(1 + settings.LineGap) * line;
    if (lastRow > 0)
        e.height = float(leadIn) * line + float(lastRow - 1) * rowPitch + line;
    if (settings.AnswerMode == Mode::Below) {
        int lastKeyRow = 0;
        for (int r = 1; r <= settings.Rows; ++r) {
            for (int c = 1; c <= settings.Columns; ++c) {
                if (!answer(set, settings.Columns * (r - 1) + c).trimmed().isEmpty())
                    lastKeyRow = r;
            }
        }
        // The grid's rows with their blank lines, the blank line after them, the key.
        const float keyTop = float(leadIn) * line + float(settings.Rows) * rowPitch + line;
        if (lastKeyRow > 0)
            e.height = std::max(e.height, keyTop + float(lastKeyRow) * line);
        e.width = std::max(e.width, keyWidth(surface, settings, set));
    }
    return e;
}

// Shrinks the font from `size` until need(size) fits, or down to `smallest`; metrics grow
// almost in proportion to the size, and each step takes at least FitStep off.
template<typename Need>
float shrinkToFit(SheetSurface &surface, float size, float smallest, Need need)
{
    surface.FontSize = size;
    for (int step = 0; step < MaxFitSteps; ++step) {
        const float fill = need();
        if (fill <= 1 || size <= smallest)
            break;
        size = std::max(size * std::min(1 / fill, FitStep), smallest);
        surface.FontSize = size;
    }
    return size;
}

// Which cells can share a size: written on one line, stacked, or as long divisions.
enum class Family { Line, Stacked, Division };
constexpr int Families = 3;

// Whether the cell has a problem: cells past the set hold nothing and take no size.
bool holds(const ProblemSet &set, int k)
{
    return !problem(set, k).isEmpty() || !form(set, k).isEmpty();
}

Family familyOf(const ColumnProblem &form)
{
    if (form.isEmpty())
        return Family::Line;
    return form.Sign == ColumnSign::Divide ? Family::Division : Family::Stacked;
}

// The widest and tallest of the cells the filter takes, in the current font.
template<typename Take>
Extent cellsNeed(SheetSurface &surface,
                 const WorksheetSettings &settings,
                 const ProblemSet &set,
                 const ColumnFrame &frame,
                 Take take)
{
    Extent need{0, surface.MeasuredLineHeight()};
    for (int k = 1; k <= settings.Rows * settings.Columns; ++k) {
        const ColumnProblem &f = form(set, k);
        if (!take(k, f))
            continue;
        float width = numbered(settings, k) ? surface.MeasuredWidth(NumberMark(k)) : 0;
        if (f.isEmpty()) {
            const QString &a = answer(set, k);
            width += surface.MeasuredWidth(problem(set, k))
                     + (inlineAnswers(settings) ? surface.MeasuredWidth(a)
                                                : surface.MeasuredWidth(blanks(a.size())));
        } else {
            width += frame.width(f);
            need.height = std::max(need.height, frame.height(f));
        }
        need.width = std::max(need.width, width);
    }
    return need;
}
} // namespace

float GridColumnPitch(SheetSurface &surface,
                      const WorksheetSettings &settings,
                      const GridArea &area)
{
    const float gap = surface.MeasuredWidth(blanks(settings.ColumnGap));
    return (area.width + gap) / float(settings.Columns);
}

float GridRowPitch(SheetSurface &surface, const WorksheetSettings &settings, const GridArea &area)
{
    const float line = surface.MeasuredLineHeight();
    return std::max((area.height - float(keyLines(settings)) * line) / float(settings.Rows), line);
}

float GridFit::Smallest() const
{
    if (RowPoints.empty())
        return Points;
    return *std::min_element(RowPoints.begin(), RowPoints.end());
}

GridFit FitLineGrid(SheetSurface &surface,
                    const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const GridArea &area,
                    float chosenSize,
                    float smallestSize)
{
    GridFit fit;
    fit.Points = shrinkToFit(surface, chosenSize, smallestSize, [&] {
        return fillOf(lineExtent(surface, settings, set), area);
    });
    return fit;
}

GridFit FitColumnGrid(SheetSurface &surface,
                      const WorksheetSettings &settings,
                      const ProblemSet &set,
                      const GridArea &area,
                      float chosenSize,
                      float smallestSize)
{
    const int cells = settings.Rows * settings.Columns;
    const bool shown = inlineAnswers(settings);
    const auto frameAt = [&](float size) {
        surface.FontSize = size;
        return ColumnFrame(surface, set, cells, shown, settings.Squares);
    };
    GridFit fit;
    if (!frameAt(chosenSize).hasForms())
        return fit;
    fit.InColumns = true;

    // Every cell, the gaps between them and the key in one size: the pitches' size.
    const auto all = [](int, const ColumnProblem &) {
        return true;
    };
    fit.Points = shrinkToFit(surface, chosenSize, smallestSize, [&] {
        const ColumnFrame frame(surface, set, cells, shown, settings.Squares);
        const Extent cellNeed = cellsNeed(surface, settings, set, frame, all);
        const float line = surface.MeasuredLineHeight();
        const float gap = surface.MeasuredWidth(blanks(settings.ColumnGap));
        const Extent need{std::max(float(settings.Columns) * cellNeed.width
                                           + float(settings.Columns - 1) * gap,
                                   keyWidth(surface, settings, set)),
                          float(settings.Rows) * (cellNeed.height + float(settings.LineGap) * line)
                                  + float(keyLines(settings)) * line};
        return fillOf(need, area);
    });

    // Then each family of cells as large as its own cells allow in those pitches, so that
    // on a mixed sheet the sums are not written as small as the long divisions. A row takes
    // the smallest size of the families in it; a sheet of one family stays in one size.
    surface.FontSize = fit.Points;
    const float gap = surface.MeasuredWidth(blanks(settings.ColumnGap));
    const float columnRoom = GridColumnPitch(surface, settings, area) - gap;
    const float rowPitch = GridRowPitch(surface, settings, area);
    std::array<bool, Families> present{};
    for (int k = 1; k <= cells; ++k) {
        if (holds(set, k))
            present[int(familyOf(form(set, k)))] = true;
    }
    std::array<float, Families> familyPoints;
    familyPoints.fill(fit.Points);
    if (std::count(present.begin(), present.end(), true) > 1) {
        for (int f = 0; f < Families; ++f) {
            if (!present[f])
                continue;
            const auto ofFamily = [f](int, const ColumnProblem &p) {
                return int(familyOf(p)) == f;
            };
            familyPoints[f] = shrinkToFit(surface, chosenSize, fit.Points, [&] {
                const ColumnFrame frame(surface, set, cells, shown, settings.Squares);
                const Extent need = cellsNeed(surface, settings, set, frame, ofFamily);
                const float line = surface.MeasuredLineHeight();
                return std::max(need.width / columnRoom,
                                (need.height + float(settings.LineGap) * line) / rowPitch);
            });
        }
    }
    for (int r = 1; r <= settings.Rows; ++r) {
        float size = chosenSize;
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            if (holds(set, k))
                size = std::min(size, familyPoints[int(familyOf(form(set, k)))]);
        }
        fit.RowPoints.push_back(std::min(size, chosenSize));
    }
    surface.FontSize = fit.Points;
    return fit;
}
