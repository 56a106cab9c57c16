#pragma once

#include "core/columnproblem.h"

#include <QString>

#include <array>
#include <vector>

// The generated content of a sheet. Entries 1 to ProblemSetSize are written by each
// generation; entry 0 is never used. Entry i of both arrays belongs to one problem.
struct ProblemSet
{
    static constexpr int ProblemSetSize = 200;

    std::array<QString, ProblemSetSize + 1> ProblemTexts;
    std::array<QString, ProblemSetSize + 1> AnswerTexts;
    // The same problem as a column, for the sheet's column form; empty when it has none.
    std::array<ColumnProblem, ProblemSetSize + 1> ColumnForms;
    // A 百ます sheet's numbers along the top and down the left side, in printed order; its
    // squares are the entries, row by row. Empty for a sheet of the kinds.
    std::vector<int> GridTop;
    std::vector<int> GridLeft;

    // Nothing has been generated while entry 1 is empty.
    bool isGenerated() const { return !ProblemTexts[1].isEmpty(); }
};
