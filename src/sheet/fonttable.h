#pragma once

#include <QString>
#include <QStringList>

// The Windows Japanese font names the settings start with, and the free fonts that stand
// in for them on Linux. The settings keep the names the user sees; only drawing swaps.
struct FontSubstitution
{
    QString Name;             // as a setting or a text box holds it
    QStringList Replacements; // installed families, best first
};

// One row per name, full-width and ASCII spellings alike.
const QList<FontSubstitution> &FontTable();

// Registers the table with Qt's font matching; call once, right after the application
// object exists and before any font is used. On Windows only the names the system lacks
// are swapped, for the IPA fonts in the program's fonts folder.
void InstallFontSubstitutions();
