#pragma once

#include "core/distinctdraw.h"
#include "core/problemset.h"
#include "core/randomsource.h"
#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Makes the 200 entries of a sheet as its settings ask: a 百ます grid (see FillGridDrill); one kind
// drawn entry by entry, as ever; or with 同じ問題を出さない, or 問題を混ぜる, or both. A mixed
// sheet's entries are made kind by kind from the one source, then placed: the printed cells as the
// mix's blocks (or shuffled), and the entries after them repeating that pattern. One object makes
// every sheet of a class set, so that they differ from each other too.
class SheetFill
{
public:
    explicit SheetFill(const WorksheetSettings &settings);

    // Whether the settings name kinds the year has.
    bool isValid() const { return m_drill || !m_parts.empty(); }

    // Whether the sheet is made the plain way: one kind, entry by entry.
    bool isPlain() const { return m_plain; }

    // Fills entries 1 to 200 from the source without reseeding it; returns false, and
    // writes nothing, when the settings name no kind the year has.
    bool fill(RandomSource &source, ProblemSet &set);

    // Before drawing a class's sheet again: the problems the class has not printed yet come
    // in another order.
    void reorderUnprinted(RandomSource &source);

    // The problem texts a sheet of these settings prints, in cell order.
    QStringList printedProblems(const ProblemSet &set) const;

private:
    struct Part
    {
        int KindIndex;
        KindRule Rule;
        int Printed; // cells on the printed grid
        int Count;   // entries of the 200
        std::optional<DistinctDraw> Distinct;
    };

    // A 百ます sheet: its settings, which the grid is shuffled from.
    bool m_drill = false;
    WorksheetSettings m_drillSettings;
    int m_grade;
    int m_printed;
    bool m_plain = false;
    bool m_noRepeats = false;
    bool m_shuffled = false;
    std::vector<Part> m_parts;
    // The part of each entry 1 to 200, before any shuffle.
    std::vector<int> m_layout;
};

// The messages for kinds with fewer different problems than the cells they fill, when the
// sheet is to have no repeats; one a kind, naming how many problems it has.
QStringList FewProblemsNotices(const WorksheetSettings &settings);
