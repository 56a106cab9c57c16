#include "core/generationdriver.h"

#include "core/kinds/families.h"

#include <array>
#include <initializer_list>
#include <vector>

QString NoKindChosenMessage()
{
    return QStringLiteral("問題を選んでください。");
}

bool GenerateProblemSet(const WorksheetSettings &settings,
                        ProblemSet &set,
                        RandomSource &source,
                        Dialogs &dialogs)
{
    if (settings.KindIndex == -1) {
        dialogs.ShowMessage(NoKindChosenMessage());
        return false;
    }
    source.ReseedFromClock();
    return RunKind(settings.Grade, settings.KindIndex, source, set);
}

namespace {
std::vector<KindRule> joined(std::initializer_list<KindRules> families)
{
    std::vector<KindRule> rules;
    for (KindRules family : families)
        rules.insert(rules.end(), family.begin(), family.end());
    return rules;
}

const std::vector<KindRule> &rulesOf(int grade)
{
    static const std::array<std::vector<KindRule>, 3> years{
            joined({Year1Kinds()}),
            joined({Year2ShortSumKinds(),
                    Year2TwoDigitColumnKinds(),
                    Year2ThreeDigitColumnKinds(),
                    Year2TimesThousandsKinds()}),
            joined({Year3TensMentalKinds(),
                    Year3MultiplicationKinds(),
                    Year3DivisionKinds(),
                    Year3DecimalKinds()}),
    };
    static const std::vector<KindRule> none;
    return grade >= 1 && grade <= 3 ? years[grade - 1] : none;
}
} // namespace

KindRule FindKindRule(int grade, int kindIndex)
{
    const std::vector<KindRule> &rules = rulesOf(grade);
    if (kindIndex < 0 || kindIndex >= int(rules.size()))
        return nullptr;
    return rules[kindIndex];
}

Attempt GenerateEntry(KindRule rule, RandomSource &source)
{
    Attempt attempt = rule(source);
    while (attempt.Redo)
        attempt = rule(source);
    return attempt;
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
    }
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        set.ProblemTexts[i] = std::move(fresh.ProblemTexts[i]);
        set.AnswerTexts[i] = std::move(fresh.AnswerTexts[i]);
    }
    return true;
}