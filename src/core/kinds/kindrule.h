#pragma once

#include "core/randomsource.h"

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

// A rejected attempt. Its texts would only be overwritten by the next attempt, so they are
// not built at all: some kinds reject most of their draws.
inline Attempt Rejected()
{
    return {QString(), QString(), true};
}

// The rule of one problem kind: draws its numbers from the source, in its own order.
using KindRule = Attempt (*)(RandomSource &);

// The families of kinds, each in list order (see families.h for where they sit).
using KindRules = std::span<const KindRule>;
