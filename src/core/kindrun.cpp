#include "core/kindrun.h"

#include "core/kinds/families.h"

KindRule FindKindRule(int grade, int kindIndex)
{
    const KindRows kinds = YearKinds(grade);
    if (kindIndex < 0 || kindIndex >= int(kinds.size()))
        return nullptr;
    return kinds[kindIndex].Rule;
}

Attempt GenerateEntry(KindRule rule, RandomSource &source)
{
    // A rejected attempt is dropped where it was made and only the kept one is copied out:
    // assigning each new attempt over the last copied its column form through the stack,
    // and for a kind that keeps one attempt in nineteen those copies were half of a press.
    for (;;) {
        Attempt attempt = rule(source);
        if (!attempt.Redo)
            return attempt;
    }
}

bool RunKind(int grade, int kindIndex, RandomSource &source, ProblemSet &set)
{
    const KindRule rule = FindKindRule(grade, kindIndex);
    if (!rule)
        return false;
    // Filled aside and moved in whole, so a source that fails half-way leaves the old set.
    ProblemSet fresh;
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        Attempt entry = GenerateEntry(rule, source);
        fresh.ProblemTexts[i] = std::move(entry.Problem);
        fresh.AnswerTexts[i] = std::move(entry.Answer);
        if (!entry.Column.isEmpty()) // the fresh forms start empty
            fresh.ColumnForms[i] = entry.Column;
    }
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        set.ProblemTexts[i] = std::move(fresh.ProblemTexts[i]);
        set.AnswerTexts[i] = std::move(fresh.AnswerTexts[i]);
        set.ColumnForms[i] = fresh.ColumnForms[i];
    }
    return true;
}