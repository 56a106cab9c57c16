#pragma once

#include "core/problemset.h"
#include "core/sheetpage.h"
#include "core/worksheetsettings.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The code printed at the foot of every sheet: what made the sheet, short enough to type,
// so that its answer page can be made again from it alone. It holds the year, the kind or
// the mix, the grid, the paper, the choices that change the problems or their look, the
// seed, and the sheet's number in its class set; then a check, so that a code mistyped or
// altered is refused instead of giving another sheet.
//
// Written in 32 signs (digits and capitals without I, L, O and U), in groups of four joined
// by "-". Read back, small letters count as capitals, O as 0, I and L as 1, and blanks and
// dashes anywhere are skipped.

// The sheet a code stands for.
struct CodedSheet
{
    WorksheetSettings Settings; // the reader's base, with every coded field in place
    QString Title;              // the kind's label, or the mix's title
    std::uint64_t Seed = 0;
    int Number = 0; // "No. n" of a class set; 0 for a sheet on its own
};

// The code of sheet `number` (0 for one on its own) drawn with these settings from `seed`.
QString AnswerCodeOf(const WorksheetSettings &settings, std::uint64_t seed, int number);

struct AnswerCodeReading
{
    std::optional<CodedSheet> Sheet; // empty when the code cannot be used
    QString Message;                 // then why, in the user's words
};

// Reads a code as a user types it. Settings no code holds (fonts, margins, the answer
// colour) come from `base`.
AnswerCodeReading ReadAnswerCode(const QString &text, const WorksheetSettings &base);

// The problems of the sheet a code stands for, drawn again as they were printed: sheet n of
// its class set, or the sheet on its own. False, with nothing written, when they cannot be.
bool DrawCodedSheet(const CodedSheet &sheet, ProblemSet &set);

// Gives every page its code: the pages of one sheet, or of a class set, drawn with these
// settings from `seed`. Each sheet's answer page carries the sheet's code.
void PutAnswerCodes(std::vector<SheetPage> &pages,
                    const WorksheetSettings &settings,
                    std::uint64_t seed);
