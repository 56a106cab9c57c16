#pragma once

#include "randomsource.h"

#include <QString>

#include <span>

// One try at a problem: its texts, and whether the kind's redo condition held for the
// numbers drawn. A rejected attempt is drawn again for the same entry.
struct Attempt
{
    QString Problem;
    QString Answer;
    bool Redo = false;
};

// The rule of one problem kind: draws its numbers from the source, in its own order.
using KindRule = Attempt (*)(RandomSource &);

// The families of kinds, each in list order (see families.h for where they sit).
using KindRules = std::span<const KindRule>;
