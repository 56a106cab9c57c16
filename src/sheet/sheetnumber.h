#pragma once

#include <QString>

// The mark of sheet n of a class set, "No. n", in its bottom right corner. The grid leaves
// its line free, and the pages draw it there.
inline QString SheetNumberText(int number)
{
    return QStringLiteral("No. %1").arg(number);
}

// The mark is drawn in the instruction font's face at this size, small enough to stay out
// of the pupils' way.
inline constexpr float SheetNumberFontSize = 10;

// Between the mark and the answer code beside it.
inline const QString FootGap = QStringLiteral("　");
