#pragma once

#include <array>
#include <initializer_list>

// A number as a column writes it. Kept as a whole count of its smallest place, so that a
// decimal never meets a binary rounding error and the sheet can line up its point.
struct ColumnNumber
{
    int Scaled = 0; // the value times 10^Places: 13 with Places 1 is 1.3, 5 is 0.5
    int Places = 0; // digits after the point; 0 for a whole number, written without one

    static ColumnNumber Whole(int value) { return {value, 0}; }
    static ColumnNumber Tenths(int tenths) { return {tenths, 1}; }

    bool operator==(const ColumnNumber &) const = default;
};

// None marks an entry that has no column form: the sheet writes it on one line.
enum class ColumnSign { None, Plus, Minus, Times, Divide };

// What the sheet needs to write one problem as a column, made by the kind's rule from the
// numbers it drew. Plus, Minus and Times stack Operands top to bottom with the sign left
// of the last one and Answer under the rule; Divide is a long division and uses the
// four division fields instead.
struct ColumnProblem
{
    static constexpr int MaxOperands = 3;

    ColumnSign Sign = ColumnSign::None;

    // ＋ － ×: two operands, or three addends.
    int OperandCount = 0;
    std::array<ColumnNumber, MaxOperands> Operands{};
    ColumnNumber Answer;

    // ÷: the divisor left of the bracket, the dividend under its roof, the quotient above.
    int Divisor = 0;
    int Dividend = 0;
    int Quotient = 0;
    int Remainder = 0;
    bool ShowsRemainder = false; // the answer carries あまり and Remainder

    bool isEmpty() const { return Sign == ColumnSign::None; }

    // Fill an empty form in place, field by field. The kinds' rules fill their attempt's
    // form this way: a whole record built aside and copied in costs a press microseconds.
    void fillStacked(ColumnSign sign, ColumnNumber top, ColumnNumber bottom, ColumnNumber answer)
    {
        Sign = sign;
        OperandCount = 2;
        Operands[0] = top;
        Operands[1] = bottom;
        Answer = answer;
    }
    void fillStacked(ColumnSign sign,
                     ColumnNumber top,
                     ColumnNumber middle,
                     ColumnNumber bottom,
                     ColumnNumber answer)
    {
        fillStacked(sign, top, middle, answer);
        OperandCount = 3;
        Operands[2] = bottom;
    }
    void
    fillLongDivision(int dividend, int divisor, int quotient, int remainder, bool showsRemainder)
    {
        Sign = ColumnSign::Divide;
        Dividend = dividend;
        Divisor = divisor;
        Quotient = quotient;
        Remainder = remainder;
        ShowsRemainder = showsRemainder;
    }

    bool operator==(const ColumnProblem &) const = default;
};

// ＋ － × of two or three numbers with their answer.
inline ColumnProblem
StackedColumn(ColumnSign sign, std::initializer_list<ColumnNumber> operands, ColumnNumber answer)
{
    ColumnProblem p;
    p.Sign = sign;
    for (const ColumnNumber &n : operands) {
        if (p.OperandCount < ColumnProblem::MaxOperands)
            p.Operands[p.OperandCount++] = n;
    }
    p.Answer = answer;
    return p;
}

// dividend ÷ divisor = quotient, with あまり remainder when showsRemainder.
inline ColumnProblem
LongDivisionColumn(int dividend, int divisor, int quotient, int remainder, bool showsRemainder)
{
    ColumnProblem p;
    p.fillLongDivision(dividend, divisor, quotient, remainder, showsRemainder);
    return p;
}
