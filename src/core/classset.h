#pragma once

#include "core/problemset.h"
#include "core/randomsource.h"
#include "core/sheetpage.h"

#include <QStringList>

#include <vector>

// まとめて作る: a different sheet of one kind for every pupil, with answer pages if wanted.

enum class AnswerPages {
    None, // なし
    Each, // 1枚ずつ答えのページをつける: each sheet followed by its answer page
    End   // 答えのページを最後にまとめる: every sheet, then every answer page
};

enum class ClassSetOutput { PdfFile, Printer };

struct ClassSetChoice
{
    static constexpr int MinimumSheets = 1;
    static constexpr int MaximumSheets = 100;

    int Sheets = 30;
    AnswerPages Answers = AnswerPages::Each;
    ClassSetOutput Output = ClassSetOutput::PdfFile;
};

// The dialog's captions for the answer choices, in AnswerPages order.
const QStringList &AnswerPagesCaptions();

// The command line's words for them, in the same order: none, each, end.
const QStringList &AnswerPagesWords();

// Draws the problem sets of a class: `sheets` sets of the kind of (year, row), one after
// another from the source without reseeding it, so that a seeded source gives the same class
// set again. No two sets share all their 200 problems: a set equal to an earlier one is drawn
// again (a kind with too few problems to differ keeps its repeat after a bounded number of
// draws). Empty when the year has no such kind.
std::vector<ProblemSet>
GenerateClassSet(int grade, int kindIndex, int sheets, RandomSource &source);

// The same for the sheets of any settings, mixed or without repeats as they ask. Settings
// of the plain kind draw exactly as above. With no repeats, no two sheets print the same
// problems where the kind allows, and never the same ones in the same order where it can
// be helped.
std::vector<ProblemSet>
GenerateClassSet(const WorksheetSettings &settings, int sheets, RandomSource &source);

// The answer page of a sheet: the same sheet with the answers inline in the answer colour,
// its title followed by "（答え）".
WorksheetSettings AnswerPageSettings(const WorksheetSettings &settings);
SheetTexts AnswerPageTexts(const SheetTexts &texts);

// The pages of a class set in order, sheet n and its answer page both numbered n. The pages
// point into `sets`, which must outlive them.
std::vector<SheetPage> ClassSetPages(const WorksheetSettings &settings,
                                     const SheetTexts &texts,
                                     const std::vector<ProblemSet> &sets,
                                     AnswerPages answers);
