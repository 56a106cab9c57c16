#pragma once

#include <QString>
#include <QStringList>

// The 68 problem kinds: 6 for year 1, 30 for year 2, 32 for year 3. A kind is named by
// its school year and its row in that year's list.
struct ProblemKind
{
    int Grade;
    int KindIndex;
    QString Label;
};

// The list labels of a year in list order; empty for a year that does not exist.
const QStringList &KindLabels(int grade);

// How many kinds a year has (0 for a year that does not exist).
int KindCount(int grade);

// Every kind of every year, year by year in list order.
QList<ProblemKind> AllKinds();

// Whether the kind of (year, row) is worked in columns, so that its problems come with a
// column form for the sheet; false for a kind that does not exist.
bool KindHasColumnForm(int grade, int kindIndex);
