#pragma once

#include <QString>

// The smallest problem text a child of the year reads without strain, in printed points.
// Years 1 and 2 still read digit by digit and copy a sum into their notebook, so they get
// about the size of their textbooks' exercises; year 3 reads small print well enough for
// the denser long divisions to keep 10.5 points, a word processor's usual text size.
float ReadablePoints(int grade);

// What a sheet's problems print at, and the grid that would make them readable.
struct Readability
{
    float Points = 0; // the smallest problem text of the sheet, in points
    float Floor = 0;  // ReadablePoints of the sheet's year, or the chosen font if smaller
    // A grid that prints at Floor or more: the sheet's across where that is enough, else
    // fewer; 0 × 0 when not even one problem would (the margins leave too little room).
    int Columns = 0;
    int Rows = 0;
    float GridPoints = 0; // what that grid prints at

    // Whether the sheet prints smaller than the floor.
    bool TooSmall() const { return Points < Floor; }
    bool HasGrid() const { return Columns > 0 && Rows > 0; }
};

// A size as the note writes it: one decimal, rounded down so that it never promises more
// than the print holds, and none for a whole number ("5.6", "12").
QString PointsText(float points);

// The note to the teacher when the sheet prints below the floor, with the grid that would
// not; an empty text when the sheet is readable. across is the sheet's own, so that the
// note names only what changes.
QString ReadabilityNote(const Readability &readability, int across);
