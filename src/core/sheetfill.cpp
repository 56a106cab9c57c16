/*
 * Plans how the 200 entries of a sheet are divided among its kinds, then fills them from a random
 * source. The constructor works out the parts and the layout once; fill() hands a 百ます grid or a
 * plain single kind to its own routine, and otherwise makes each kind's entries in a row and deals
 * them out by the layout. The plan stays the same between sheets, while the DistinctDraw objects
 * are kept from sheet to sheet, so a class set must use one SheetFill throughout.
 */
#include "core/sheetfill.h"

#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindrun.h"
#include "core/mixplan.h"
#include "core/problemvariety.h"

namespace {
std::vector<MixPart> partsOf(const WorksheetSettings &settings)
{
    // A sheet of one kind is treated as a mix with a single part holding all the printed cells, so
    // callers need no case of their own for it.
    if (!settings.Mix.empty())
        return MixInUse(settings);
    return {{settings.KindIndex, PrintedCells(settings)}};
}
} // namespace

SheetFill::SheetFill(const WorksheetSettings &settings)
    : m_drill(IsGridDrill(settings))
    , m_grade(settings.Grade)
    , m_printed(PrintedCells(settings))
    , m_noRepeats(settings.NoRepeats)
{
    if (m_drill) {
        // The grid is its own sheet: the kind, the mix and 同じ問題を出さない play no part.
        m_drillSettings = settings;
        // Replaces the count from PrintedCells, since the grid's own size decides what
        // printedProblems() returns.
        m_printed = GridDown(settings) * GridAcross(settings);
        return;
    }
    const std::vector<MixPart> parts = partsOf(settings);
    for (const MixPart &p : parts) {
        const KindRule rule = FindKindRule(settings.Grade, p.KindIndex);
        // One kind without a rule empties the whole plan, which is what isValid() and fill() look
        // at. A grid of no cells ends here too, as fill() steps by m_printed.
        if (!rule || m_printed < 1) {
            m_parts.clear();
            return;
        }
        m_parts.push_back({p.KindIndex, rule, p.Cells, 0, std::nullopt});
    }
    m_plain = !m_noRepeats && m_parts.size() == 1;
    m_shuffled = settings.MixShuffled && m_parts.size() > 1;

    // The printed grid's pattern, a block per kind, repeated over the 200 entries.
    std::vector<int> pattern;
    // With parts of 20 and 10 cells the pattern is 30 long. It fits into 200 six times with 20
    // entries over, so the counts become 140 and 60.
    for (int p = 0; p < int(m_parts.size()); ++p)
        pattern.insert(pattern.end(), m_parts[p].Printed, p);
    for (int i = 0; i < ProblemSet::ProblemSetSize; ++i) {
        const int part = pattern[i % pattern.size()];
        m_layout.push_back(part);
        ++m_parts[part].Count;
    }
    if (m_noRepeats) {
        for (Part &p : m_parts)
            p.Distinct.emplace(p.Rule, DifferentProblemCount(m_grade, p.KindIndex));
    }
}

bool SheetFill::fill(RandomSource &source, ProblemSet &set)
{
    if (m_drill)
        return FillGridDrill(m_drillSettings, source, set);
    if (m_parts.empty())
        return false;
    if (m_plain)
        return RunKind(m_grade, m_parts.front().KindIndex, source, set);

    // Kind by kind, all of a kind's entries in a row.
    std::vector<std::vector<Attempt>> made(m_parts.size());
    // Starts empty for each sheet and is passed to the draws of all its kinds.
    QSet<QString> taken;
    for (size_t p = 0; p < m_parts.size(); ++p) {
        Part &part = m_parts[p];
        if (part.Distinct) {
            made[p] = part.Distinct->draw(source, part.Printed, part.Count, taken);
            continue;
        }
        made[p].reserve(part.Count);
        // The kinds take from the one source in part order, so another order here would give other
        // problems for the same seed.
        for (int j = 0; j < part.Count; ++j)
            made[p].push_back(GenerateEntry(part.Rule, source));
    }

    // Then placed; shuffled, each stretch of a grid's cells gets its own order.
    std::vector<int> layout = m_layout;
    // Shuffles a copy, stretch by stretch, so the first page keeps the cells promised to each kind
    // and the next sheet starts from the plain layout.
    if (m_shuffled) {
        for (int start = 0; start < int(layout.size()); start += m_printed) {
            const int end = std::min(start + m_printed, int(layout.size()));
            std::vector<int> stretch(layout.begin() + start, layout.begin() + end);
            ShuffleWith(source, stretch);
            std::copy(stretch.begin(), stretch.end(), layout.begin() + start);
        }
    }
    std::vector<size_t> next(m_parts.size(), 0);
    for (int i = 1; i <= ProblemSet::ProblemSetSize; ++i) {
        const int p = layout[i - 1];
        // next[p] cannot run past the list, as a part's Count is how often it occurs in the layout
        // and shuffling does not change that.
        Attempt &entry = made[p][next[p]++];
        set.ProblemTexts[i] = std::move(entry.Problem);
        set.AnswerTexts[i] = std::move(entry.Answer);
        set.ColumnForms[i] = entry.Column;
    }
    return true;
}

void SheetFill::reorderUnprinted(RandomSource &source)
{
    for (Part &p : m_parts) {
        // Without 同じ問題を出さない no part has a DistinctDraw, and the source is left untouched.
        if (p.Distinct)
            p.Distinct->reorderUnprinted(source);
    }
}

QStringList SheetFill::printedProblems(const ProblemSet &set) const
{
    QStringList printed;
    for (int i = 1; i <= m_printed; ++i)
        printed.append(set.ProblemTexts[i]);
    return printed;
}

QStringList FewProblemsNotices(const WorksheetSettings &settings)
{
    QStringList notices;
    if (!settings.NoRepeats || IsGridDrill(settings))
        return notices;
    const std::vector<MixPart> parts = partsOf(settings);
    for (const MixPart &p : parts) {
        const std::optional<int> different = DifferentProblemCount(settings.Grade, p.KindIndex);
        // Skips a kind whose count is not known or is enough for its cells, and an index past the
        // labels used below. 12 problems for 20 cells give a notice; 20 for 20 do not.
        if (!different || *different >= p.Cells || p.KindIndex >= KindCount(settings.Grade))
            continue;
        notices.append(QStringLiteral("「%1」の問題は %2 通りしかありません。%3 問の中では、"
                                      "どの問題も 1 回ずつ出てから、同じ問題がもう一度出ます。")
                               .arg(KindLabels(settings.Grade)[p.KindIndex])
                               .arg(*different)
                               .arg(p.Cells));
    }
    return notices;
}
