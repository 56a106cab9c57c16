#include "core/distinctdraw.h"

#include "core/kindrun.h"

#include <numeric>
#include <utility>

void ShuffleWith(RandomSource &source, std::vector<int> &items)
{
    for (int i = int(items.size()) - 1; i > 0; --i)
        std::swap(items[i], items[RandomBelow(source, i + 1)]);
}

DistinctDraw::DistinctDraw(KindRule rule, std::optional<int> different)
    : m_rule(rule)
    , m_different(different)
{}

std::vector<Attempt>
DistinctDraw::draw(RandomSource &source, int printed, int count, QSet<QString> &taken)
{
    // Redrawing finds `count` different problems quickly while the kind has that many; a
    // kind with fewer is drawn until all are known, then dealt like cards.
    if (m_different && *m_different < count)
        return byDealing(source, printed, count, taken);
    return byRedrawing(source, printed, count, taken);
}

std::vector<Attempt>
DistinctDraw::byRedrawing(RandomSource &source, int printed, int count, QSet<QString> &taken)
{
    std::vector<Attempt> entries;
    entries.reserve(count);
    QSet<QString> mine;
    mine.reserve(count);
    int budget = EntryBudget * count;
    for (int j = 0; j < count; ++j) {
        const auto repeats = [&](const Attempt &a) {
            return mine.contains(a.Problem) || (j < printed && taken.contains(a.Problem));
        };
        Attempt entry = GenerateEntry(m_rule, source);
        while (budget > 0 && repeats(entry)) {
            --budget;
            entry = GenerateEntry(m_rule, source);
        }
        mine.insert(entry.Problem);
        if (j < printed)
            taken.insert(entry.Problem);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void DistinctDraw::discover(RandomSource &source)
{
    const int different = *m_different;
    QSet<QString> seen;
    seen.reserve(different);
    for (int budget = EntryBudget * different; budget > 0 && int(m_known.size()) < different;
         --budget) {
        Attempt entry = GenerateEntry(m_rule, source);
        if (!seen.contains(entry.Problem)) {
            seen.insert(entry.Problem);
            m_known.push_back(std::move(entry));
        }
    }
    m_unprinted.resize(m_known.size());
    std::iota(m_unprinted.begin(), m_unprinted.end(), 0);
    m_discovered = true;
}

std::vector<Attempt>
DistinctDraw::byDealing(RandomSource &source, int printed, int count, QSet<QString> &taken)
{
    if (!m_discovered)
        discover(source);
    const int cards = int(m_known.size());
    std::vector<int> order;
    order.reserve(count);
    // The sheet's own round: which problems it has shown since it last showed them all.
    std::vector<char> inRound(cards, 0);
    int roundSize = 0;
    const auto put = [&](int card) {
        order.push_back(card);
        inRound[card] = 1;
        if (++roundSize == cards) {
            std::fill(inRound.begin(), inRound.end(), 0);
            roundSize = 0;
        }
    };
    const auto freshDeck = [&] {
        std::vector<int> deck(cards);
        std::iota(deck.begin(), deck.end(), 0);
        ShuffleWith(source, deck);
        m_unprinted.insert(m_unprinted.end(), deck.begin(), deck.end());
    };

    // The sheet's first printed round comes from what the class has not printed yet,
    // preferring problems that no other kind put on the sheet.
    const int fromClass = std::min(printed, cards);
    while (int(order.size()) < fromClass) {
        int pick = -1;
        for (int pass = 0; pass < 2 && pick < 0; ++pass) {
            for (int i = 0; i < int(m_unprinted.size()); ++i) {
                const int card = m_unprinted[i];
                if (!inRound[card] && (pass == 1 || !taken.contains(m_known[card].Problem))) {
                    pick = i;
                    break;
                }
            }
        }
        if (pick < 0) { // every card left is on the sheet already: the class starts a round
            freshDeck();
            continue;
        }
        const int card = m_unprinted[pick];
        m_unprinted.erase(m_unprinted.begin() + pick);
        put(card);
    }
    // The rest of the sheet: each round all the problems not shown in it, in a random order.
    while (int(order.size()) < count) {
        std::vector<int> rest;
        for (int card = 0; card < cards; ++card) {
            if (!inRound[card])
                rest.push_back(card);
        }
        ShuffleWith(source, rest);
        for (int card : rest) {
            if (int(order.size()) == count)
                break;
            put(card);
        }
    }

    std::vector<Attempt> entries;
    entries.reserve(count);
    for (int j = 0; j < count; ++j) {
        entries.push_back(m_known[order[j]]);
        if (j < printed)
            taken.insert(entries.back().Problem);
    }
    return entries;
}
