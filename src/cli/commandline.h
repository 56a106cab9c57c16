#pragma once

#include "cli/commandlineoptions.h"

#include <QString>

// Whether the program was started with arguments of its own to answer, rather than to
// open its window.
bool HasCommandLine(int argc, char *argv[]);

// What the arguments ask for.
CommandLineRequest ReadCommandLine(int argc, char *argv[]);

// Answers a request without any window: help, version, the kind list, or the PDF the
// options describe (on Qt's offscreen platform, so no display is needed; on Windows on the
// system's own, which knows the PC's fonts). Creates the application object itself.
// Returns the exit code. An OpenSheet request is the window's.
int RunCommandLine(const CommandLineRequest &request, int argc, char *argv[]);

// Makes the PDF of a WritePdf request exactly as the window makes it: problem sets drawn
// as 問題作成 draws them (from the seed, when there is one), written as PDFに保存 and
// まとめて作る write them. Needs a QGuiApplication. Returns the exit code; on failure the
// message says why.
int WriteRequestedPdf(const CommandLineRequest &request, QString *message);
