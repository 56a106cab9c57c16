#include "sheet/columnform.h"

#include "core/kinds/literals.h"

#include <algorithm>
#include <array>

namespace {
// Fractions of a digit's width and of a line's height, so the form grows with the font.
constexpr float SignGap = 1.0f;          // a blank between the sign and the widest number
constexpr float BracketGap = 0.5f;       // either side of the bracket's upright
constexpr float BracketSweep = 0.25f;    // how far its foot bends back to the left
constexpr float RoofOverhang = 0.25f;    // past the dividend's last digit
constexpr float RemainderGap = 0.5f;     // between the roof's end and あまり
constexpr float RuleGap = 0.25f;         // between a number's line and the next, the rule halfway
constexpr float PenPerPoint = 1.0f / 16; // a 1-point rule under a 16-point font
constexpr float SquarePen = 0.5f;        // the squares' lines against the rule's
constexpr float CarrySquare = 0.5f;      // a carry's square against a digit's

// An int holds nine decimal places at most; the kinds use one.
int placesOf(const ColumnNumber &n)
{
    return std::clamp(n.Places, 0, 9);
}

int powerOfTen(int places)
{
    int p = 1;
    for (int i = 0; i < places; ++i)
        p *= 10;
    return p;
}

QString wholePart(const ColumnNumber &n)
{
    return QString::number(n.Scaled / powerOfTen(placesOf(n)));
}

QString fractionPart(const ColumnNumber &n)
{
    const int places = placesOf(n);
    if (places == 0)
        return QString();
    return QStringLiteral("%1").arg(n.Scaled % powerOfTen(places), places, 10, QLatin1Char('0'));
}

int digitCount(int value)
{
    return static_cast<int>(QString::number(value).size());
}

// The signs as the one-line problems write them, without their leading blank.
QString signText(ColumnSign sign)
{
    switch (sign) {
    case ColumnSign::Plus:
        return Lit::Plus.trimmed();
    case ColumnSign::Minus:
        return Lit::Minus.trimmed();
    case ColumnSign::Times:
        return Lit::Times.trimmed();
    case ColumnSign::Divide:
    case ColumnSign::None:
        break;
    }
    return QString();
}

void put(SheetSurface &surface, float x, float y, const QString &text)
{
    surface.CurrentX = x;
    surface.CurrentY = y;
    surface.PrintItem(text, PrintItemSeparator::SameLine);
}

bool carries(ColumnSign sign)
{
    return sign == ColumnSign::Plus || sign == ColumnSign::Times;
}
} // namespace

QString ColumnFrame::remainderWord()
{
    return QStringLiteral("あまり");
}

bool ColumnFrame::writesRemainder(const ColumnProblem &problem)
{
    return problem.Sign == ColumnSign::Divide && problem.ShowsRemainder && problem.Remainder != 0;
}

ColumnFrame::ColumnFrame(
        SheetSurface &surface, const ProblemSet &set, int cells, bool showAnswers, bool squares)
    : m_showAnswers(showAnswers)
    , m_squares(squares)
    , m_digit(surface.MeasuredWidth(QStringLiteral("0")))
    , m_line(surface.MeasuredLineHeight())
    , m_ruleGap(squares ? 0 : RuleGap)
    , m_pen(surface.FontSize * PenPerPoint)
{
    if (m_squares) {
        // A square as tall as a line and as wide, each digit in the middle of its own.
        m_inset = (m_line - m_digit) / 2;
        m_digit = m_line;
    }
    for (const ColumnSign sign : {ColumnSign::Plus, ColumnSign::Minus, ColumnSign::Times})
        m_signField = std::max(m_signField, surface.MeasuredWidth(signText(sign)));

    int remainderColumns = 0;
    const int last = std::min(cells, ProblemSet::ProblemSetSize);
    for (int k = 1; k <= last; ++k) {
        const ColumnProblem &p = set.ColumnForms[k];
        if (p.isEmpty())
            continue;
        if (p.Sign == ColumnSign::Divide) {
            m_hasDivision = true;
            m_divisorColumns = std::max(m_divisorColumns, digitCount(p.Divisor));
            m_dividendColumns
                    = std::max({m_dividendColumns, digitCount(p.Dividend), digitCount(p.Quotient)});
            if (writesRemainder(p))
                remainderColumns = std::max(remainderColumns, digitCount(p.Remainder));
            continue;
        }
        m_hasStacked = true;
        const int count = std::clamp(p.OperandCount, 0, ColumnProblem::MaxOperands);
        std::array<ColumnNumber, ColumnProblem::MaxOperands + 1> numbers{};
        std::copy_n(p.Operands.begin(), count, numbers.begin());
        numbers[count] = p.Answer;
        for (int i = 0; i <= count; ++i) {
            m_wholeColumns = std::max(m_wholeColumns, int(wholePart(numbers[i]).size()));
            m_places = std::max(m_places, placesOf(numbers[i]));
        }
        if (m_squares && carries(p.Sign))
            m_carryBand = CarrySquare;
    }
    // Hidden answers need no room for their remainder.
    if (m_showAnswers && remainderColumns > 0)
        m_remainderField = RemainderGap * m_digit + surface.MeasuredWidth(remainderWord())
                           + remainderColumns * m_digit;
}

float ColumnFrame::stackedDigitsLeft() const
{
    // On squares the sign has a square of its own.
    return m_squares ? m_digit : m_signField + SignGap * m_digit;
}

float ColumnFrame::stackedTop(const ColumnProblem &) const
{
    return m_carryBand * m_line;
}

int ColumnFrame::stackedColumns() const
{
    // On squares the point stands on a square's edge and takes no column of its own.
    return m_wholeColumns + (m_places > 0 ? (m_squares ? 0 : 1) + m_places : 0);
}

float ColumnFrame::divisionDividendLeft() const
{
    // On squares the bracket's upright is the edge between divisor and dividend.
    return (m_divisorColumns + (m_squares ? 0 : 2 * BracketGap)) * m_digit;
}

float ColumnFrame::width(const ColumnProblem &problem) const
{
    if (problem.Sign == ColumnSign::Divide)
        return divisionDividendLeft()
               + (float(m_dividendColumns) + (m_squares ? 0 : RoofOverhang)) * m_digit
               + m_remainderField;
    return stackedDigitsLeft() + float(stackedColumns()) * m_digit;
}

float ColumnFrame::height(const ColumnProblem &problem) const
{
    if (problem.Sign == ColumnSign::Divide) {
        // Quotient, dividend, then a product and a difference for every quotient digit.
        const int working = 2 * digitCount(problem.Quotient);
        return (2 + m_ruleGap + float(working)) * m_line;
    }
    const int lines = std::clamp(problem.OperandCount, 0, ColumnProblem::MaxOperands) + 1;
    return (float(lines) + m_ruleGap) * m_line + stackedTop(problem);
}

void ColumnFrame::draw(SheetSurface &surface,
                       const ColumnProblem &problem,
                       quint32 answerColor) const
{
    const float x = surface.CurrentX;
    const float y = surface.CurrentY;
    if (problem.Sign == ColumnSign::Divide)
        drawDivision(surface, problem, answerColor, x, y);
    else
        drawStacked(surface, problem, answerColor, x, y);
    surface.CurrentX = x + width(problem);
    surface.CurrentY = y;
}

void ColumnFrame::drawNumber(SheetSurface &surface,
                             const ColumnNumber &number,
                             float pointX,
                             float y) const
{
    const QString whole = wholePart(number);
    for (int i = 0; i < whole.size(); ++i)
        put(surface, pointX - float(whole.size() - i) * m_digit + m_inset, y, whole.mid(i, 1));
    const QString fraction = fractionPart(number);
    if (fraction.isEmpty())
        return;
    const QString point = QStringLiteral(".");
    const float pointColumns = m_squares ? 0 : 1;
    put(surface, m_squares ? pointX - surface.MeasuredWidth(point) / 2 : pointX, y, point);
    for (int i = 0; i < fraction.size(); ++i)
        put(surface, pointX + (pointColumns + float(i)) * m_digit + m_inset, y, fraction.mid(i, 1));
}

void ColumnFrame::drawSquares(
        SheetSurface &surface, float x, float y, int columns, int rows, float size) const
{
    const quint32 color = surface.ForeColor;
    surface.ForeColor = SquareColor;
    const float pen = m_pen * SquarePen;
    for (int r = 0; r <= rows; ++r)
        surface.DrawLine(
                x, y + float(r) * size, x + float(columns) * size, y + float(r) * size, pen);
    for (int c = 0; c <= columns; ++c)
        surface.DrawLine(x + float(c) * size, y, x + float(c) * size, y + float(rows) * size, pen);
    surface.ForeColor = color;
}

void ColumnFrame::drawStacked(SheetSurface &surface,
                              const ColumnProblem &problem,
                              quint32 answerColor,
                              float x,
                              float y) const
{
    const int count = std::clamp(problem.OperandCount, 0, ColumnProblem::MaxOperands);
    const float digitsLeft = x + stackedDigitsLeft();
    const float pointX = digitsLeft + m_wholeColumns * m_digit;
    const float top = y + stackedTop(problem);
    if (m_squares) {
        drawSquares(surface, x, top, 1 + stackedColumns(), count + 1, m_digit);
        if (carries(problem.Sign)) {
            // The carries' squares sit on the top operand's squares, one a column.
            const float size = CarrySquare * m_digit;
            for (int c = 0; c < stackedColumns(); ++c)
                drawSquares(surface,
                            digitsLeft + (float(c) + (1 - CarrySquare) / 2) * m_digit,
                            top - size,
                            1,
                            1,
                            size);
        }
    }
    for (int i = 0; i < count; ++i)
        drawNumber(surface, problem.Operands[i], pointX, top + i * m_line);

    const QString sign = signText(problem.Sign);
    const float lastLine = top + float(std::max(count - 1, 0)) * m_line;
    const float signField = m_squares ? m_digit : m_signField;
    put(surface, x + (signField - surface.MeasuredWidth(sign)) / 2, lastLine, sign);

    const float answerTop = top + (count + m_ruleGap) * m_line;
    const float ruleY = answerTop - m_ruleGap / 2 * m_line;
    surface.DrawLine(x, ruleY, x + width(problem), ruleY, m_pen);

    if (m_showAnswers) {
        surface.ForeColor = answerColor;
        drawNumber(surface, problem.Answer, pointX, answerTop);
        surface.ForeColor = 0;
    }
}

void ColumnFrame::drawDivision(SheetSurface &surface,
                               const ColumnProblem &problem,
                               quint32 answerColor,
                               float x,
                               float y) const
{
    // 厂 drawn as lines: the roof over the dividend, the upright bending back at its foot.
    // The dividend starts right after the bracket whatever its length, so the roof ends
    // with it; the remainders of the sheet share one column past the longest roof.
    const float divisorEnd = x + m_divisorColumns * m_digit;
    const float bracketX = m_squares ? divisorEnd : divisorEnd + BracketGap * m_digit;
    const float dividendLeft = x + divisionDividendLeft();
    const float dividendEnd = dividendLeft + digitCount(problem.Dividend) * m_digit;
    const float roofEnd = m_squares ? dividendEnd : dividendEnd + RoofOverhang * m_digit;
    const float dividendTop = y + (1 + m_ruleGap) * m_line;
    const float roofY = dividendTop - m_ruleGap / 2 * m_line;
    if (m_squares) {
        // Quotient, dividend and the working lines, over the divisor's and this dividend's
        // columns: the squares end where the dividend does.
        const int rows = 2 + 2 * digitCount(problem.Quotient);
        drawSquares(surface, x, y, m_divisorColumns + digitCount(problem.Dividend), rows, m_digit);
    }
    const float foot = dividendTop + m_line;
    const float knee = (roofY + foot) / 2;

    drawNumber(surface, ColumnNumber::Whole(problem.Divisor), divisorEnd, dividendTop);
    drawNumber(surface, ColumnNumber::Whole(problem.Dividend), dividendEnd, dividendTop);
    surface.DrawLine(bracketX, roofY, roofEnd, roofY, m_pen);
    surface.DrawLine(bracketX, roofY, bracketX, knee, m_pen);
    surface.DrawLine(bracketX, knee, bracketX - BracketSweep * m_digit, foot, m_pen);

    if (!m_showAnswers)
        return;
    surface.ForeColor = answerColor;
    drawNumber(surface, ColumnNumber::Whole(problem.Quotient), dividendEnd, y);
    if (writesRemainder(problem)) {
        const float fieldLeft
                = dividendLeft
                  + (float(m_dividendColumns) + (m_squares ? 0 : RoofOverhang)) * m_digit;
        put(surface, fieldLeft + RemainderGap * m_digit, y, remainderWord());
        const float wordEnd = surface.CurrentX;
        drawNumber(surface,
                   ColumnNumber::Whole(problem.Remainder),
                   wordEnd + digitCount(problem.Remainder) * m_digit,
                   y);
    }
    surface.ForeColor = 0;
}
