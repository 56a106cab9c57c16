#pragma once

#include "core/problemset.h"
#include "core/randomsource.h"
#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

#include <optional>

// 百ます計算: a grid with numbers along its top and down its left side, the sign in the
// corner, and in every square the answer of (left number, sign, top number).

// One sign of the drill: the numbers each side draws from, lowest to highest.
struct GridSign
{
    QString Sign;  // ＋, － or ×, as the settings store it
    QString Word;  // the command line's and the web's word for it
    QString Title; // the sheet's title when the grid is chosen, and the menu's entry
    int LeftLow;
    int LeftHigh;
    int TopLow;
    int TopHigh;
};

// Every sign, in menu order. Subtraction takes 10 to 19 on the left and 0 to 9 on the top,
// so that every square is a fact with a borrow or a single digit off a teen, never below 0.
const std::vector<GridSign> &GridSigns();

// One size: squares across (top numbers) and down (left numbers).
struct GridSize
{
    QString Caption; // "10×10": down × across, as teachers name it
    int Down;
    int Across;
};

const std::vector<GridSize> &GridSizes();

// The captions of the sizes, in table order, for the settings' choice.
QStringList GridSizeCaptions();

// The sign's row, or none for a sheet of the kinds (an empty or unknown sign).
std::optional<GridSign> FindGridSign(const QString &sign);
std::optional<GridSign> FindGridSignWord(const QString &word);
std::optional<GridSize> FindGridSize(const QString &caption);

// Whether the settings make a 百ます sheet rather than one of the kinds.
bool IsGridDrill(const WorksheetSettings &settings);

// The numbers a side takes: the sign's range, from 1 instead of 0 for × with GridFromOne.
struct GridRange
{
    int Low;
    int High;
    int Count() const { return High - Low + 1; }
};
GridRange LeftRange(const GridSign &sign, const WorksheetSettings &settings);
GridRange TopRange(const GridSign &sign, const WorksheetSettings &settings);

// The squares the sheet prints each way: the size asked for, at most as many as the side has
// numbers (× from 1 has nine).
int GridDown(const WorksheetSettings &settings);
int GridAcross(const WorksheetSettings &settings);

// The answer of one square.
int GridAnswer(const QString &sign, int left, int top);

// Shuffles both sides' numbers from the source (each side a shuffle of its whole range, the
// first ones printed), and writes the printed squares row by row as entries 1 onwards: the
// problem "left sign top" and its answer. Returns false, writing nothing, when the settings
// are not a drill.
bool FillGridDrill(const WorksheetSettings &settings, RandomSource &source, ProblemSet &set);
