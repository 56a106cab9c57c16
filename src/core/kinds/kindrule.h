#pragma once

#include "core/randomsource.h"

#include <QString>
#include <QStringView>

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
// not built at all: some kinds reject most of their draws. Every rule rejects by
// returning this once all of the attempt's numbers are drawn.
inline Attempt rejected()
{
    return {QString(), QString(), true};
}

// The rule of one problem kind: draws its numbers from the source, in its own order.
using KindRule = Attempt (*)(RandomSource &);

// One kind: its label in the kind list and its rule, side by side so that neither can be
// added without the other.
struct KindRow
{
    QStringView Label;
    KindRule Rule;
};

// A family of kinds, or all the kinds of a year, in list order.
using KindRows = std::span<const KindRow>;
