#pragma once

// Column addition and subtraction done by hand, to check the carry and borrow patterns
// the kinds promise independently of how the generators draw their digits.
namespace ColumnArithmetic {

enum Column { Units = 1, Tens = 2, Hundreds = 4 };

// The columns that carry when a and b are added by hand.
inline int carries(int a, int b)
{
    int mask = 0;
    int carry = 0;
    for (int column = 1; a > 0 || b > 0; column <<= 1, a /= 10, b /= 10) {
        carry = a % 10 + b % 10 + carry >= 10 ? 1 : 0;
        mask |= carry ? column : 0;
    }
    return mask;
}

// The columns that borrow when b is taken from a by hand.
inline int borrows(int a, int b)
{
    int mask = 0;
    int borrow = 0;
    for (int column = 1; a > 0 || b > 0; column <<= 1, a /= 10, b /= 10) {
        borrow = a % 10 - b % 10 - borrow < 0 ? 1 : 0;
        mask |= borrow ? column : 0;
    }
    return mask;
}

} // namespace ColumnArithmetic
