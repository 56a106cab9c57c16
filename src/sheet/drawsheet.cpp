#include "sheet/drawsheet.h"

#include "core/sheetwords.h"
#include "sheet/columnform.h"
#include "sheet/sheetheader.h"

#include "sheet/sheetnumber.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {
constexpr int FirstMark = 0x2460; // ①
constexpr int LastMarkedCell = 20;
constexpr int KeyGap = 3; // blanks after each answer of the key
constexpr int MaxFitSteps = 24;
constexpr float FitStep = 0.995f;     // at least this much smaller each step
constexpr float MinProblemPoints = 1; // a floor for margins that leave no room at all

// A cell past the set reads as an entry never generated: an empty text.
const QString &entry(const std::array<QString, ProblemSet::ProblemSetSize + 1> &texts, int k)
{
    static const QString none;
    return k >= 1 && k <= ProblemSet::ProblemSetSize ? texts[k] : none;
}

void blankLines(SheetSurface &surface, int n)
{
    for (int i = 0; i < n; ++i)
        surface.PrintItem(QString(), PrintItemSeparator::NewLine);
}

bool numbered(const WorksheetSettings &settings)
{
    return settings.NumberingMode == Mode::On;
}

bool inlineAnswers(const WorksheetSettings &settings)
{
    return settings.AnswerMode == Mode::On;
}

void numberMark(SheetSurface &surface, const WorksheetSettings &settings, int k)
{
    if (numbered(settings) && k <= LastMarkedCell)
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
    surface.PrintItem(entry(set.ProblemTexts, k), PrintItemSeparator::SameLine);
    const QString &answer = entry(set.AnswerTexts, k);
    surface.ForeColor = settings.AnswerColor;
    if (inlineAnswers(settings))
        surface.PrintItem(answer, PrintItemSeparator::SameLine);
    else
        surface.PrintBlanks(static_cast<int>(answer.size()));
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

// The part of the page the column grid may fill, in surface units.
struct GridArea
{
    float left = 0;
    float top = 0;
    float width = 0;
    float height = 0;
};

// How big the sheet's cells are in the current font: the widest and the tallest.
struct CellNeed
{
    float width = 0;
    float height = 0;
};

const ColumnProblem &formOf(const ProblemSet &set, int k)
{
    static const ColumnProblem noForm;
    return k >= 1 && k <= ProblemSet::ProblemSetSize ? set.ColumnForms[k] : noForm;
}

CellNeed measureCells(SheetSurface &surface,
                      const WorksheetSettings &settings,
                      const ProblemSet &set,
                      const ColumnFrame &frame)
{
    CellNeed need{0, surface.MeasuredLineHeight()};
    for (int k = 1; k <= settings.Rows * settings.Columns; ++k) {
        float width = numbered(settings) && k <= LastMarkedCell
                              ? surface.MeasuredWidth(NumberMark(k))
                              : 0;
        const ColumnProblem &form = formOf(set, k);
        if (form.isEmpty()) {
            const QString &answer = entry(set.AnswerTexts, k);
            width += surface.MeasuredWidth(entry(set.ProblemTexts, k))
                     + (inlineAnswers(settings)
                                ? surface.MeasuredWidth(answer)
                                : surface.MeasuredWidth(QString(answer.size(), QLatin1Char(' '))));
        } else {
            width += frame.Width(form);
            need.height = std::max(need.height, frame.Height(form));
        }
        need.width = std::max(need.width, width);
    }
    return need;
}

// The room the grid asks for in the current font, as a fraction of the room there is: at
// most 1 when every cell, the gaps between them and the key fit.
float fillOf(SheetSurface &surface,
             const WorksheetSettings &settings,
             const GridArea &area,
             const CellNeed &need)
{
    const float line = surface.MeasuredLineHeight();
    const float gap = surface.MeasuredWidth(QString(settings.ColumnGap, QLatin1Char(' ')));
    const int keyLines = settings.AnswerMode == Mode::Below ? 1 + settings.Rows : 0;
    const float width = float(settings.Columns) * need.width + float(settings.Columns - 1) * gap;
    const float height = float(settings.Rows) * (need.height + float(settings.LineGap) * line)
                         + float(keyLines) * line;
    if (area.width <= 0 || area.height <= 0)
        return std::numeric_limits<float>::infinity();
    return std::max(width / area.width, height / area.height);
}

// Cells spread evenly over the area, row by row, each at the top-left of its place; an
// entry without a column form stays on its cell's first line as the one-line sheet writes
// it. The font shrinks, and only as far as it must, when the problem font would not fit.
// Returns false, drawing nothing, when no cell of the grid has a column form.
bool drawColumnGrid(SheetSurface &surface,
                    const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const GridArea &area,
                    float chosenSize,
                    float smallestSize)
{
    const int cells = settings.Rows * settings.Columns;
    const bool shown = inlineAnswers(settings);
    float size = chosenSize;
    surface.FontSize = size;
    std::optional<ColumnFrame> frame(std::in_place, surface, set, cells, shown, settings.Squares);
    if (!frame->HasForms())
        return false;
    for (int step = 0; step < MaxFitSteps; ++step) {
        const float fill
                = fillOf(surface, settings, area, measureCells(surface, settings, set, *frame));
        if (fill <= 1 || size <= smallestSize)
            break;
        // Metrics grow almost in proportion to the size; the margin covers the rest.
        size = std::max(size * std::min(1 / fill, FitStep), smallestSize);
        surface.FontSize = size;
        frame.emplace(surface, set, cells, shown, settings.Squares);
    }

    const float line = surface.MeasuredLineHeight();
    const float gap = surface.MeasuredWidth(QString(settings.ColumnGap, QLatin1Char(' ')));
    const int keyLines = settings.AnswerMode == Mode::Below ? 1 + settings.Rows : 0;
    const float columnPitch = (area.width + gap) / float(settings.Columns);
    const float rowPitch
            = std::max((area.height - float(keyLines) * line) / float(settings.Rows), line);
    for (int r = 1; r <= settings.Rows; ++r) {
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            surface.CurrentX = area.left + float(c - 1) * columnPitch;
            surface.CurrentY = area.top + float(r - 1) * rowPitch;
            const ColumnProblem &form = formOf(set, k);
            if (form.isEmpty()) {
                drawLineCell(surface, settings, set, k);
                continue;
            }
            numberMark(surface, settings, k);
            frame->Draw(surface, form, settings.AnswerColor);
            surface.ForeColor = 0;
        }
    }
    surface.CurrentX = area.left;
    surface.CurrentY = area.top + float(settings.Rows) * rowPitch;
    return true;
}
} // namespace

QString NumberMark(int cell)
{
    if (cell < 1 || cell > LastMarkedCell)
        return QString();
    return QString(QChar(FirstMark + cell - 1));
}

void DrawSheet(SheetSurface &surface,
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
    const auto leftMargin = static_cast<float>(left * s);

    // 1. Title line, and 2. the name line, in the right half whatever the scale unless
    // the title reaches it.
    const HeaderPlaces header = PlaceHeader(surface, s, settings, texts);
    surface.CurrentX = header.TitleX;
    surface.CurrentY = header.TitleY;
    surface.FontSize = header.TitleFontSize;
    surface.FontName = settings.TitleFontName;
    surface.PrintItem(texts.TitleText, PrintItemSeparator::NewLine);

    surface.CurrentX = header.NameX;
    surface.CurrentY = header.NameY;
    surface.FontSize = header.NameFontSize;
    surface.FontName = settings.NameFontName;
    surface.PrintItem(texts.NameText, PrintItemSeparator::NewLine);

    // 3. Instruction line.
    surface.CurrentX = leftMargin;
    surface.CurrentY = header.InstructionY;
    surface.FontSize = settings.InstructionFontSize * s;
    surface.FontName = settings.InstructionFontName;
    surface.PrintItem(texts.InstructionText, PrintItemSeparator::NewLine);

    // 4. Grid start; the problem font stays for the rest of the sheet.
    surface.CurrentX = leftMargin;
    surface.CurrentY
            = static_cast<float>((top + titleDrop + 6 + instructionDrop + 5) * s) + header.Drop;
    surface.FontSize = settings.ProblemFontSize * s;
    surface.FontName = settings.ProblemFontName;

    // 5. and 6. Lead-in.
    blankLines(surface, settings.LineGap - 1);
    surface.CurrentX = leftMargin;

    // 7. Grid, written in columns when the choice is on and some of its problems have a
    // column form: then over the page down to the bottom margin, above the sheet number's
    // line, and across to the right margin.
    bool inColumns = false;
    if (settings.ColumnsForm) {
        const float gridTop = surface.CurrentY;
        surface.FontName = settings.InstructionFontName;
        surface.FontSize = SheetNumberFontSize * s;
        const float numberLine = surface.MeasuredLineHeight();
        surface.FontName = settings.ProblemFontName;
        surface.FontSize = settings.ProblemFontSize * s;
        const GridArea area{
                leftMargin,
                gridTop,
                static_cast<float>((settings.PaperWidth - 2.0 * left) * s),
                static_cast<float>((settings.PaperHeight - top) * s) - numberLine - gridTop,
        };
        inColumns = drawColumnGrid(
                surface, settings, set, area, settings.ProblemFontSize * s, MinProblemPoints * s);
    }
    if (!inColumns)
        drawLineGrid(surface, leftMargin, settings, set);

    // 8. One blank line after the grid.
    blankLines(surface, 1);
    surface.CurrentX = leftMargin;

    // 9. Answer key.
    if (settings.AnswerMode != Mode::Below)
        return;
    for (int r = 1; r <= settings.Rows; ++r) {
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            surface.PrintItem(entry(set.AnswerTexts, k), PrintItemSeparator::SameLine);
            surface.PrintBlanks(KeyGap);
        }
        surface.PrintItem(QString(), PrintItemSeparator::NewLine);
        surface.CurrentX = leftMargin;
    }
}
