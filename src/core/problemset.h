#pragma once

#include "core/columnproblem.h"

#include <QString>

#include <array>

// The generated content of a sheet. Entries 1 to ProblemSetSize are written by each
// generation; entry 0 is never used. Entry i of both arrays belongs to one problem.
struct ProblemSet
{
    static constexpr int ProblemSetSize = 200;

    std::array<QString, ProblemSetSize + 1> ProblemTexts;
    std::array<QString, ProblemSetSize + 1> AnswerTexts;
    // The same problem as a column, for the sheet's column form; empty when it has none.
    std::array<ColumnProblem, ProblemSetSize + 1> ColumnForms;

    // Nothing has been generated while entry 1 is empty.
    bool isGenerated() const { return !ProblemTexts[1].isEmpty(); }
};
