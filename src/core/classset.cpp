#include "core/classset.h"

#include "core/generationdriver.h"

#include <algorithm>

namespace {
// Far more than any kind with real choice ever needs: two sets of 200 random problems are
// alike only when the kind has next to no choice at all.
constexpr int RedrawBound = 20;

bool sameProblems(const ProblemSet &a, const ProblemSet &b)
{
    return std::equal(a.ProblemTexts.begin() + 1, a.ProblemTexts.end(), b.ProblemTexts.begin() + 1);
}
} // namespace

const QStringList &AnswerPagesCaptions()
{
    static const QStringList captions{QStringLiteral("なし"),
                                      QStringLiteral("1枚ずつ答えのページをつける"),
                                      QStringLiteral("答えのページを最後にまとめる")};
    return captions;
}

const QStringList &AnswerPagesWords()
{
    static const QStringList words{
            QStringLiteral("none"), QStringLiteral("each"), QStringLiteral("end")};
    return words;
}

std::vector<ProblemSet> GenerateClassSet(int grade, int kindIndex, int sheets, RandomSource &source)
{
    std::vector<ProblemSet> sets;
    if (!FindKindRule(grade, kindIndex) || sheets < 1)
        return sets;
    sets.reserve(sheets);
    for (int n = 0; n < sheets; ++n) {
        ProblemSet set;
        for (int attempt = 0; attempt < RedrawBound; ++attempt) {
            RunKind(grade, kindIndex, source, set);
            const bool repeat = std::any_of(sets.begin(), sets.end(), [&](const ProblemSet &s) {
                return sameProblems(s, set);
            });
            if (!repeat)
                break;
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

WorksheetSettings AnswerPageSettings(const WorksheetSettings &settings)
{
    WorksheetSettings answers = settings;
    answers.AnswerMode = QStringLiteral("あり");
    return answers;
}

SheetTexts AnswerPageTexts(const SheetTexts &texts)
{
    SheetTexts answers = texts;
    answers.TitleText += QStringLiteral("（答え）");
    return answers;
}

std::vector<SheetPage> ClassSetPages(const WorksheetSettings &settings,
                                     const SheetTexts &texts,
                                     const std::vector<ProblemSet> &sets,
                                     AnswerPages answers)
{
    const WorksheetSettings answerSettings = AnswerPageSettings(settings);
    const SheetTexts answerTexts = AnswerPageTexts(texts);
    std::vector<SheetPage> pages;
    const auto sheet = [&](int i) {
        pages.push_back({settings, texts, &sets[i], i + 1});
    };
    const auto answerPage = [&](int i) {
        pages.push_back({answerSettings, answerTexts, &sets[i], i + 1});
    };
    const int count = int(sets.size());
    for (int i = 0; i < count; ++i) {
        sheet(i);
        if (answers == AnswerPages::Each)
            answerPage(i);
    }
    if (answers == AnswerPages::End) {
        for (int i = 0; i < count; ++i)
            answerPage(i);
    }
    return pages;
}
