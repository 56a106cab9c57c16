#pragma once

#include "core/kinds/kindrule.h"
#include "core/randomsource.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// Puts the items in a random order drawn from the source (RandomBelow for each place from
// the last down).
void ShuffleWith(RandomSource &source, std::vector<int> &items);

// The problems of one kind for sheets on which no problem repeats. One object serves
// every sheet of a class set in turn, so that a kind with few problems prints each of them
// once across the class before it prints any again.
class DistinctDraw
{
public:
    // `different` is the kind's number of different problems where it has few, else empty.
    DistinctDraw(KindRule rule, std::optional<int> different);

    // Makes `count` entries for one sheet, of which the first `printed` are printed. They all
    // differ where the kind has that many problems; where it has fewer, each comes once
    // before any comes again. The printed ones also avoid the texts in `taken` (what other
    // kinds already put on the sheet) where they can, and are added to it.
    std::vector<Attempt> draw(RandomSource &source, int printed, int count, QSet<QString> &taken);

    // Puts the problems the class has not printed yet in a new order, for a sheet drawn
    // again because it printed what an earlier sheet did.
    void reorderUnprinted(RandomSource &source) { ShuffleWith(source, m_unprinted); }

    // How many draws of whole entries a sheet may spend on finding new problems, per entry:
    // far more than any kind needs, a bound only for a kind that breaks its count.
    static constexpr int EntryBudget = 64;

private:
    std::vector<Attempt>
    byRedrawing(RandomSource &source, int printed, int count, QSet<QString> &taken);
    std::vector<Attempt>
    byDealing(RandomSource &source, int printed, int count, QSet<QString> &taken);
    void discover(RandomSource &source);

    KindRule m_rule;
    std::optional<int> m_different;
    // A kind with few problems: each of them once, in the order first drawn.
    std::vector<Attempt> m_known;
    bool m_discovered = false;
    // Problems not printed yet in the class's current round, in the order they come.
    std::vector<int> m_unprinted;
};
