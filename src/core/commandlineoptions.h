#pragma once

#include "core/classset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the program is asked to do by its arguments. Every value is checked here, against
// the ranges and choices of the main window's own controls, before anything is made.
struct CommandLineRequest
{
    enum Action {
        StartWindow, // no arguments
        OpenSheet,   // one argument, a sheet file: the window opens it
        ShowHelp,
        ShowVersion,
        ListKinds,
        WritePdf,
        Refuse // bad input: Message says which option and what it allows
    };

    Action What = StartWindow;
    QString Message;

    // For WritePdf: the sheet as the window would have it after the same choices.
    WorksheetSettings Settings;
    SheetTexts Texts;
    bool ClassSet = false; // --sheets or --answer-pages: numbered sheets of a class set
    int Sheets = 1;
    AnswerPages Answers = AnswerPages::None;
    std::optional<std::uint64_t> Seed;
    QString PdfPath;
    // For OpenSheet: the file; for WritePdf: what the --sheet file held that was skipped.
    QString SheetPath;
    QStringList Notes;
};

// Reads the arguments, the program's name first. Needs no application object.
CommandLineRequest ParseCommandLine(const QStringList &arguments);

// The text of --help; needs the application object for the program's name.
QString CommandLineHelp();

// --list-kinds: "year<TAB>row<TAB>label", one kind a line, year by year in list order.
QStringList KindListLines();

// The exit codes: success, a file that could not be written, bad input.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitWriteFailed = 1;
inline constexpr int ExitBadInput = 2;
