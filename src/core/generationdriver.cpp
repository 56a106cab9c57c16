/*
 * Draws a sheet's problems from a random source, with a new seed or a given one. The order is the
 * same throughout: check the request, reseed, then fill at once. Nothing may draw from the source
 * between the last two steps, or the seed would no longer lead to the same sheet.
 */
#include "core/generationdriver.h"

#include "core/griddrill.h"
#include "core/sheetfill.h"

QString NoKindChosenMessage()
{
    return QStringLiteral("問題を選んでください。");
}

// Any index but -1 passes, even one the year has no row for; GenerateProblemSet() tells that case
// apart with NoSuchKind.
bool KindChosen(const WorksheetSettings &settings)
{
    // A 百ます sheet needs no kind.
    return settings.KindIndex != -1 || IsGridDrill(settings);
}

GenerationOutcome GenerateProblemSet(const WorksheetSettings &settings,
                                     ProblemSet &set,
                                     RandomSource &source,
                                     std::uint64_t *seed)
{
    if (!KindChosen(settings))
        return GenerationOutcome::NoKindChosen;
    SheetFill fill(settings);
    if (!fill.isValid())
        return GenerationOutcome::NoSuchKind;
    const std::uint64_t drawn = source.reseedFromClock();
    fill.fill(source, set);
    if (seed)
        *seed = drawn;
    return GenerationOutcome::Generated;
}

bool DrawSeededSet(
        int grade, int kindIndex, std::uint64_t seed, RandomSource &source, ProblemSet &set)
{
    if (!FindKindRule(grade, kindIndex))
        return false;
    source.reseed(seed);
    return RunKind(grade, kindIndex, source, set);
}

bool DrawSeededSet(const WorksheetSettings &settings,
                   std::uint64_t seed,
                   RandomSource &source,
                   ProblemSet &set)
{
    SheetFill fill(settings);
    if (!fill.isValid())
        return false;
    source.reseed(seed);
    return fill.fill(source, set);
}
