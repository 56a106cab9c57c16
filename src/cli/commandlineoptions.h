#pragma once

#include "core/optionwords.h"
#include "core/sheetrequest.h"

#include <QString>
#include <QStringList>

// What the program is asked to do by its arguments. Every value is checked by the rows of
// the option table (core/sheetoptions.h) before anything is made.
struct CommandLineRequest : SheetRequest
{
    enum Action {
        StartWindow, // no arguments
        OpenSheet,   // one argument, a sheet file: the window opens it (SheetPath)
        ShowHelp,
        ShowVersion,
        ListKinds,
        WritePdf,
        Refuse // bad input: Message says which option and what it allows
    };

    Action What = StartWindow;
    QString Message;
};

// Reads the arguments, the program's name first. Needs no application object.
CommandLineRequest ParseCommandLine(const QStringList &arguments);

// The text of --help, from the option table.
QString CommandLineHelp();

// --list-kinds: "year<TAB>row<TAB>label", one kind a line, year by year in list order; a
// kind with a column form has a fourth field, ColumnFormMark().
QString ColumnFormMark();

// The first field of the lines after the kinds, one for each 百ます sign: the mark, the word
// --grid-drill takes, and the sheet's title.
QString GridDrillListMark();
QStringList KindListLines();

// The exit codes: success, a file that could not be written, bad input.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitWriteFailed = 1;
inline constexpr int ExitBadInput = 2;
