#pragma once

#include <QStringList>

// The problem fonts the page offers: the window's own names (which stand for the installed
// fonts of the font table), then every installed family that writes Japanese. Needs the
// application object; call once, before serving.
QStringList ProblemFonts();
