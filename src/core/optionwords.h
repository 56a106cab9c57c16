#pragma once

#include "core/kindcatalogue.h"

#include <QList>
#include <QString>

#include <optional>

// The two words a choice's value may be given as: the window's Japanese and an English one.
struct ChoiceWords
{
    QString Japanese;
    QString English;
};

// The values of a choice option ("answers", "numbers", "answer-pages", "paper") in the order
// of the window's buttons; empty for any other option.
QList<ChoiceWords> ChoiceOptionWords(const QString &option);

// The button a value stands for: either word, English in any case; -1 for none.
int ChoiceIndex(const QString &option, const QString &given);

// The kinds a kind option's TEXT may mean: the one whose label is the text, else every kind
// whose label holds it, widths of letters and blanks aside (（ and (, ＋ and + match). With a
// year, only that year's kinds.
QList<ProblemKind> KindsMatching(const QString &given, std::optional<int> grade);
