#pragma once

#include <QString>

#include <functional>
#include <optional>

struct OptionReading;

// The front ends that read options: the command line (`nukaporu --year 2 ...`) and the web
// edition's query (`?year=2&...`).
enum class FrontEnd : unsigned { CommandLine = 1u << 0, Web = 1u << 1 };

inline constexpr unsigned AllFrontEnds = unsigned(FrontEnd::CommandLine) | unsigned(FrontEnd::Web);
inline constexpr unsigned CommandLineOnly = unsigned(FrontEnd::CommandLine);
inline constexpr unsigned WebOnly = unsigned(FrontEnd::Web);

// The range of a whole-number option, for a front end's controls.
struct OptionRange
{
    int Minimum;
    int Maximum;
    int Default;
};

// One row of the option table: how the option is named and described, how it reads its
// value, and which front ends take it. A row marked for no front end is taken by none.
struct SheetOption
{
    QString Name;      // without the dashes: "year"
    QString Letter;    // a one-letter name of the command line ("h"), or empty
    QString ValueName; // what --help calls the value ("N"); empty for a flag
    QString Help;
    unsigned FrontEnds = 0;
    std::optional<OptionRange> Range; // for a number a page sets with a number control

    // Checks the given value and stores it; returns what is wrong, empty when good. Empty
    // for an option the front end answers itself (help, version, list-kinds).
    std::function<QString(OptionReading &, const QString &value)> Read;
    // Run once every row before it has been read, given or not: for what the option decides
    // from the others (a mix from the kinds and the grid). Returns what is wrong.
    std::function<QString(OptionReading &)> Settle;

    bool IsFlag() const { return ValueName.isEmpty(); }
    bool TakenBy(FrontEnd door) const { return (FrontEnds & unsigned(door)) != 0; }
};
