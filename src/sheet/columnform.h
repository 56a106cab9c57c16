#pragma once

#include "core/columnproblem.h"
#include "core/problemset.h"
#include "sheet/sheetsurface.h"

#include <QString>

// The column form of a sheet's problems, in the surface's current font: every digit in a
// column one digit wide, whatever the font's own advances. One frame serves all the cells
// of a sheet, so that their columns and edges line up across the grid's rows.
class ColumnFrame
{
public:
    // Measures the forms of entries 1 to cells (or up to the set's end). showAnswers says
    // whether the answers will be written, so that a remainder gets room only then. With
    // squares, every digit stands in a light square of a notebook, one line of the font on
    // each side, and sums and products get a small square above each column for the
    // carried digit.
    ColumnFrame(SheetSurface &surface,
                const ProblemSet &set,
                int cells,
                bool showAnswers,
                bool squares = false);

    // Whether any of the measured entries has a column form.
    bool hasForms() const { return m_hasStacked || m_hasDivision; }

    // The block's size; a long division's includes the room under the dividend where the
    // pupil works the subtraction steps, two lines for every digit of the quotient.
    float width(const ColumnProblem &problem) const;
    float height(const ColumnProblem &problem) const;

    // Draws the problem with its top-left corner at the current position, the answer in
    // answerColor (black after it) when the frame was made to show answers. Leaves the
    // current position at the block's top-right corner.
    void draw(SheetSurface &surface, const ColumnProblem &problem, quint32 answerColor) const;

    // The text written before the remainder of a long division.
    static QString remainderWord();

    // The colour of the squares: a light grey, red in the low byte.
    static constexpr quint32 SquareColor = 0xC8C8C8;

    // Whether the column form writes the division's remainder: never a remainder of 0.
    static bool writesRemainder(const ColumnProblem &problem);

private:
    void drawStacked(SheetSurface &surface,
                     const ColumnProblem &problem,
                     quint32 answerColor,
                     float x,
                     float y) const;
    void drawDivision(SheetSurface &surface,
                      const ColumnProblem &problem,
                      quint32 answerColor,
                      float x,
                      float y) const;
    // Writes the number with the point (or its end, for a whole number) at pointX.
    void drawNumber(SheetSurface &surface, const ColumnNumber &number, float pointX, float y) const;
    // A grid of columns × rows squares from (x, y), in the squares' colour.
    void
    drawSquares(SheetSurface &surface, float x, float y, int columns, int rows, float size) const;
    float stackedDigitsLeft() const;
    float stackedTop(const ColumnProblem &problem) const;
    float divisionDividendLeft() const;
    int stackedColumns() const;

    bool m_showAnswers = false;
    bool m_squares = false;
    float m_digit = 0;     // one column
    float m_inset = 0;     // from a column's left edge to its digit's
    float m_line = 0;      // one line of the font
    float m_ruleGap = 0;   // lines between the last number above the rule and the answer
    float m_carryBand = 0; // lines above the operands for the carried digits' squares
    float m_signField = 0; // the widest of the signs
    float m_pen = 0;       // points

    bool m_hasStacked = false;
    int m_wholeColumns = 1; // digits before the point
    int m_places = 0;       // digits after it

    bool m_hasDivision = false;
    int m_divisorColumns = 1;
    int m_dividendColumns = 1;
    float m_remainderField = 0; // 0 when no division of the sheet writes a remainder
};
