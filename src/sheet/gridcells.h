#pragma once

#include "core/problemset.h"
#include "core/sheetwords.h"
#include "core/worksheetsettings.h"

// What one cell of the grid holds, for the drawing and the fitting alike. A cell past the
// set's 200 entries reads as an entry never generated: empty texts and no column form.
namespace GridCells {
inline constexpr int LastMarkedCell = 20;
inline constexpr int KeyGap = 3; // blanks after each answer of the key

inline const QString &problem(const ProblemSet &set, int k)
{
    static const QString none;
    return k >= 1 && k <= ProblemSet::ProblemSetSize ? set.ProblemTexts[k] : none;
}

inline const QString &answer(const ProblemSet &set, int k)
{
    static const QString none;
    return k >= 1 && k <= ProblemSet::ProblemSetSize ? set.AnswerTexts[k] : none;
}

inline const ColumnProblem &form(const ProblemSet &set, int k)
{
    static const ColumnProblem noForm;
    return k >= 1 && k <= ProblemSet::ProblemSetSize ? set.ColumnForms[k] : noForm;
}

inline bool numbered(const WorksheetSettings &settings, int k)
{
    return settings.NumberingMode == Mode::On && k >= 1 && k <= LastMarkedCell;
}

inline bool inlineAnswers(const WorksheetSettings &settings)
{
    return settings.AnswerMode == Mode::On;
}

// Lines the key takes under the grid: one blank, then a row of answers per grid row.
inline int keyLines(const WorksheetSettings &settings)
{
    return settings.AnswerMode == Mode::Below ? 1 + settings.Rows : 0;
}
} // namespace GridCells
