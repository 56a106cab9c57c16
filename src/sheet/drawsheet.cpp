#include "sheet/drawsheet.h"

#include "core/sheetwords.h"
#include "sheet/columnform.h"

#include <algorithm>
#include <optional>

namespace {
constexpr int FirstMark = 0x2460; // ①
constexpr int LastMarkedCell = 20;
constexpr int KeyGap = 3; // blanks after each answer of the key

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

// Each row as tall as its tallest cell; an entry without a column form stays on the row's
// first line as the one-line sheet writes it.
void drawColumnGrid(SheetSurface &surface,
                    float leftMargin,
                    const WorksheetSettings &settings,
                    const ProblemSet &set,
                    const ColumnFrame &frame)
{
    static const ColumnProblem noForm;
    const float line = surface.MeasuredLineHeight();
    for (int r = 1; r <= settings.Rows; ++r) {
        const float rowTop = surface.CurrentY;
        float rowHeight = line;
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            const ColumnProblem &form
                    = k <= ProblemSet::ProblemSetSize ? set.ColumnForms[k] : noForm;
            surface.CurrentY = rowTop;
            if (form.isEmpty()) {
                drawLineCell(surface, settings, set, k);
                continue;
            }
            numberMark(surface, settings, k);
            frame.Draw(surface, form, inlineAnswers(settings), settings.AnswerColor);
            surface.ForeColor = 0;
            surface.PrintBlanks(settings.ColumnGap);
            rowHeight = std::max(rowHeight, frame.Height(form));
        }
        surface.CurrentX = 0;
        surface.CurrentY = rowTop + rowHeight;
        blankLines(surface, settings.LineGap);
        surface.CurrentX = leftMargin;
    }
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

    // 1. Title line.
    surface.CurrentX = leftMargin;
    surface.CurrentY = static_cast<float>(top * s);
    surface.FontSize = settings.TitleFontSize * s;
    surface.FontName = settings.TitleFontName;
    surface.PrintItem(texts.TitleText, PrintItemSeparator::NewLine);

    // 2. Name line, in the right half whatever the scale.
    surface.CurrentX = static_cast<float>(surface.ScaleWidth() / 2.1);
    surface.CurrentY = static_cast<float>((top + titleDrop) * s);
    surface.FontSize = settings.NameFontSize * s;
    surface.FontName = settings.NameFontName;
    surface.PrintItem(texts.NameText, PrintItemSeparator::NewLine);

    // 3. Instruction line.
    surface.CurrentX = leftMargin;
    surface.CurrentY = static_cast<float>((top + titleDrop + 6) * s);
    surface.FontSize = settings.InstructionFontSize * s;
    surface.FontName = settings.InstructionFontName;
    surface.PrintItem(texts.InstructionText, PrintItemSeparator::NewLine);

    // 4. Grid start; the problem font stays for the rest of the sheet.
    surface.CurrentX = leftMargin;
    surface.CurrentY = static_cast<float>((top + titleDrop + 6 + instructionDrop + 5) * s);
    surface.FontSize = settings.ProblemFontSize * s;
    surface.FontName = settings.ProblemFontName;

    // 5. and 6. Lead-in.
    blankLines(surface, settings.LineGap - 1);
    surface.CurrentX = leftMargin;

    // 7. Grid, written in columns when the choice is on and some of its problems have a
    // column form.
    std::optional<ColumnFrame> frame;
    if (settings.ColumnsForm)
        frame.emplace(surface, set, settings.Rows * settings.Columns);
    if (frame && frame->HasForms())
        drawColumnGrid(surface, leftMargin, settings, set, *frame);
    else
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
