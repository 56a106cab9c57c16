#pragma once

#include "core/classset.h"
#include "core/kindcatalogue.h"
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

    // For WritePdf: said on stderr before the file is written; the run still succeeds.
    QStringList Warnings;
};

// The two words a choice's value may be given as: the window's Japanese and an English one.
struct ChoiceWords
{
    QString Japanese;
    QString English;
};

// The values of a choice option ("answers", "numbers", "answer-pages", "paper") in the order
// of the window's buttons; empty for any other option.
QList<ChoiceWords> ChoiceOptionWords(const QString &option);

// The button a value stands for: either word, English in any case; -1 for none.
int ChoiceIndex(const QString &option, const QString &given);

// The kinds --kind TEXT may mean: the one whose label is the text, else every kind whose
// label holds it, widths of letters and blanks aside (（ and (, ＋ and + match). With a
// year, only that year's kinds.
QList<ProblemKind> KindsMatching(const QString &given, std::optional<int> grade);

// Reads the arguments, the program's name first. Needs no application object.
CommandLineRequest ParseCommandLine(const QStringList &arguments);

// The text of --help; needs the application object for the program's name.
QString CommandLineHelp();

// --list-kinds: "year<TAB>row<TAB>label", one kind a line, year by year in list order; a
// kind with a column form has a fourth field, ColumnFormMark().
QString ColumnFormMark();
QStringList KindListLines();

// The exit codes: success, a file that could not be written, bad input.
inline constexpr int ExitSuccess = 0;
inline constexpr int ExitWriteFailed = 1;
inline constexpr int ExitBadInput = 2;

// The same request read from a web address's query: each parameter is named as its option
// without the dashes (year=2&kind=13&across=3) and checked by the same rules; a flag takes
// 1 or 0. Options that only make sense in a shell (help, version, list-kinds, pdf) are
// unknown there, and a parameter given twice is refused. When the request is refused,
// *parameter names the parameter at fault. Needs no application object.
CommandLineRequest ParseQueryItems(const QList<QPair<QString, QString>> &items, QString *parameter);

// The whole-number options with their ranges and start values, for a front end's controls.
struct NumberOptionRange
{
    QString Name;
    int Minimum;
    int Maximum;
    int Default;
};
QList<NumberOptionRange> NumberOptionRanges();
