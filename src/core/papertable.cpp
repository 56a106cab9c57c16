/*
 * Builds the fixed list of papers once, on the first call, and hands out a reference to it;
 * StorePaper takes a button's index as the position here, so the order matters.
 */
#include "core/papertable.h"

const std::array<PaperChoice, 6> &PaperTable()
{
    // Full-width letter, U+3000, ASCII digit, two U+3000, 縦 or 横.
    static const std::array<PaperChoice, 6> table{{
            {QStringLiteral("Ｂ　5　　縦"), QStringLiteral("B5縦"), 257, 182},
            {QStringLiteral("Ｂ　5　　横"), QStringLiteral("B5横"), 182, 257},
            {QStringLiteral("Ｂ　6　　縦"), QStringLiteral("B6縦"), 182, 128},
            {QStringLiteral("Ｂ　6　　横"), QStringLiteral("B6横"), 128, 182},
            {QStringLiteral("Ａ　4　　縦"), QStringLiteral("A4縦"), 297, 210},
            {QStringLiteral("Ａ　4　　横"), QStringLiteral("A4横"), 210, 297},
    }};
    return table;
}
