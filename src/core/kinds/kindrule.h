#pragma once

#include "core/columnproblem.h"
#include "core/randomsource.h"

#include <QString>
#include <QStringView>

#include <span>
#include <utility>

// One try at a problem: its texts, and whether the kind's redo condition held for the
// numbers drawn. A rejected attempt is drawn again for the same entry. A kind worked in
// columns also hands over the numbers it drew as Column (filled in place), so the sheet
// never reads them back from the texts; every other kind leaves it empty.
struct Attempt
{
    // A constructor rather than braces on a plain aggregate: the compiler clears a braced
    // aggregate of this size with a string instruction that costs more than many a rule.
    Attempt(QString problem, QString answer, bool redo = false)
        : Problem(std::move(problem))
        , Answer(std::move(answer))
        , Redo(redo)
    {}

    QString Problem;
    QString Answer;
    bool Redo = false;
    ColumnProblem Column;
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

// How a pupil works a kind's problems: on one line, or written as columns on paper (column
// sums and differences, products, long divisions, decimal sums). Only the rules of column
// kinds fill Attempt::Column.
enum class Worked { OnOneLine, InColumns };

// One kind: its label in the kind list, its rule and how it is worked, side by side so
// that none can be added without the others.
struct KindRow
{
    QStringView Label;
    KindRule Rule;
    Worked Form;
};

// A family of kinds, or all the kinds of a year, in list order.
using KindRows = std::span<const KindRow>;
