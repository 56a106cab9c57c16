/*
 * Draws the problem sets of a class from one random source and lays them out as pages. Each new
 * set is compared with those before it and, when it repeats one, drawn again up to a bound. A
 * redraw takes more from the source, so a later set depends on all the earlier ones, and changing
 * the order or number of draws changes the class a seed gives.
 */
#include "core/classset.h"

#include "core/generationdriver.h"
#include "core/sheetfill.h"

#include <algorithm>

namespace {
// Far more than any kind with real choice ever needs: two sets of 200 random problems are
// alike only when the kind has next to no choice at all.
constexpr int RedrawBound = 20;

// Compares the texts from entry 1 on; entry 0 and the answers are left out. b must have at least
// as many texts as a.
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
        // After 20 draws the last one is kept even when it repeats, so the class still has the
        // number of sheets asked for.
        sets.push_back(std::move(set));
    }
    return sets;
}

std::vector<ProblemSet>
GenerateClassSet(const WorksheetSettings &settings, int sheets, RandomSource &source)
{
    SheetFill fill(settings);
    // Plain settings go to the other overload, so one seed gives the same sets through either
    // call.
    if (fill.isPlain())
        return GenerateClassSet(settings.Grade, settings.KindIndex, sheets, source);
    std::vector<ProblemSet> sets;
    if (!fill.isValid() || sheets < 1)
        return sets;
    sets.reserve(sheets);
    // What earlier sheets print: in cell order, and sorted, as the problems they show.
    std::vector<QStringList> printed;
    std::vector<QStringList> shown;
    for (int n = 0; n < sheets; ++n) {
        ProblemSet set;
        QStringList problems;
        QStringList sorted;
        // Filling a sheet moves fill on, so its state before this sheet is kept for a redraw to go
        // back to.
        const SheetFill before = fill;
        for (int attempt = 0; attempt < RedrawBound; ++attempt) {
            if (attempt > 0) {
                // A sheet drawn again takes the class's unprinted problems again, in
                // another order.
                fill = before;
                fill.reorderUnprinted(source);
            }
            fill.fill(source, set);
            problems = fill.printedProblems(set);
            // Sorting takes the order out: problems A, B and B, A differ in printed but are equal
            // in shown.
            sorted = problems;
            sorted.sort();
            // The first half of the tries asks for other problems, the rest only for
            // another order of them.
            const bool sameShown = std::find(shown.begin(), shown.end(), sorted) != shown.end();
            const bool samePrinted
                    = std::find(printed.begin(), printed.end(), problems) != printed.end();
            // Tries 0 to 9 want problems no earlier sheet shows; tries 10 to 19 settle for a new
            // order of them. If no try passes, the last draw is kept.
            if (!samePrinted && (!sameShown || attempt >= RedrawBound / 2))
                break;
        }
        printed.push_back(problems);
        shown.push_back(sorted);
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
        pages.push_back({settings, texts, &sets[i], i + 1, QString()});
    };
    const auto answerPage = [&](int i) {
        pages.push_back({answerSettings, answerTexts, &sets[i], i + 1, QString()});
    };
    const int count = int(sets.size());
    // Three sets with Each give sheet 1, answers 1, sheet 2, answers 2, sheet 3, answers 3. With
    // End they give sheets 1 to 3, then answers 1 to 3.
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
