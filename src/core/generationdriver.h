#pragma once

#include "core/kindrun.h"
#include "core/problemset.h"
#include "core/randomsource.h"
#include "core/worksheetsettings.h"

#include <QString>

#include <cstdint>

// What the user is told when 問題作成 or まとめて作る is asked for before a kind is chosen.
QString NoKindChosenMessage();

// Whether a kind has been chosen in the kind list since the year last changed.
bool KindChosen(const WorksheetSettings &settings);

enum class GenerationOutcome {
    Generated,    // entries 1 to 200 written
    NoKindChosen, // nothing drawn or written; each front end says NoKindChosenMessage()
    NoSuchKind,   // the year has no kind at KindIndex: nothing drawn, written or said
};

// 問題作成: reseeds the source once and fills entries 1 to 200 with the chosen kind (or the
// mix of kinds, without repeats when asked: see SheetFill). Anything but Generated leaves the set
// and the source untouched. When it is Generated and `seed` is given, that receives the seed the
// set was drawn from, so that DrawSeededSet can make it again.
GenerationOutcome GenerateProblemSet(const WorksheetSettings &settings,
                                     ProblemSet &set,
                                     RandomSource &source,
                                     std::uint64_t *seed = nullptr);

// The set a press drew from this seed, drawn again: the source reseeded with it, then the
// kind of (year, row) for entries 1 to 200. Returns false, and writes nothing, when the
// year has no such row.
bool DrawSeededSet(
        int grade, int kindIndex, std::uint64_t seed, RandomSource &source, ProblemSet &set);

// The same for the sheet of any settings, mixed or without repeats as they ask.
bool DrawSeededSet(const WorksheetSettings &settings,
                   std::uint64_t seed,
                   RandomSource &source,
                   ProblemSet &set);
