#pragma once

#include <QString>

// What ヌカポルについて shows: name, version, licence, and for each font name the sheets
// and windows use, the installed family that draws it.
QString AboutText();
