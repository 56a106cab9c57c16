#pragma once

#include <QString>

// The sizes the font dialog takes, in points.
inline constexpr float MinimumFontSize = 1;
inline constexpr float MaximumFontSize = 512;
// The problem font's sizes the web page offers: whole and half points in this range.
struct ProblemFontSizes
{
    static constexpr double Minimum = 6;
    static constexpr double Maximum = 72;
};
// The longest font name a sheet keeps.
inline constexpr int MaximumFontNameLength = 256;

// What passes through the font dialog: name and size only, never the style.
struct FontChoice
{
    QString Name;
    float Size = 0; // points

    bool operator==(const FontChoice &) const = default;
};
