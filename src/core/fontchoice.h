#pragma once

#include <QString>

// What passes through the font dialog: name and size only, never the style.
struct FontChoice
{
    QString Name;
    float Size = 0; // points

    bool operator==(const FontChoice &) const = default;
};
