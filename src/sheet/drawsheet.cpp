#include "sheet/drawsheet.h"

#include "core/sheetwords.h"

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

    const bool numbered = settings.NumberingMode == Mode::On;
    const bool inlineAnswers = settings.AnswerMode == Mode::On;

    // 7. Grid.
    for (int r = 1; r <= settings.Rows; ++r) {
        for (int c = 1; c <= settings.Columns; ++c) {
            const int k = settings.Columns * (r - 1) + c;
            if (numbered && k <= LastMarkedCell)
                surface.PrintItem(NumberMark(k), PrintItemSeparator::SameLine);
            surface.PrintItem(entry(set.ProblemTexts, k), PrintItemSeparator::SameLine);
            const QString &answer = entry(set.AnswerTexts, k);
            surface.ForeColor = settings.AnswerColor;
            if (inlineAnswers)
                surface.PrintItem(answer, PrintItemSeparator::SameLine);
            else
                surface.PrintBlanks(static_cast<int>(answer.size()));
            surface.ForeColor = 0;
            surface.PrintBlanks(settings.ColumnGap);
        }
        surface.PrintItem(QString(), PrintItemSeparator::NewLine);
        blankLines(surface, settings.LineGap);
        surface.CurrentX = leftMargin;
    }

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
