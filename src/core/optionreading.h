#pragma once

#include "core/sheetoption.h"
#include "core/sheetrequest.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The state of a request while its options are read, row by row in table order.
struct OptionReading
{
    SheetRequest Request;
    QMap<QString, QString> Given; // every option given, by name, with its value
    QStringList Fonts;            // the problem fonts the front end offers
    bool FromSheet = false;       // the settings came from a sheet file
    std::optional<int> Year;      // the year option, once read
    std::vector<int> Kinds;       // the rows the kind option chose, in its order
    // Set by a row when the fault lies with another option than its own.
    QString Blame;

    bool IsGiven(const QString &name) const { return Given.contains(name); }
};

struct OptionsRead
{
    std::optional<SheetRequest> Request; // empty when refused
    QString Message;                     // then what is wrong, in the user's words
    QString Parameter;                   // and the option at fault, without dashes
};

// Reads the options given, in the order given, through the rows of `table`. Only rows
// marked for `door` are known; any other name is refused before a row reads anything. On
// the command line a flag's value is ignored and an option given again replaces its value;
// on the web a flag takes 1 (given) or 0 (not given), and a name given twice is refused.
OptionsRead ReadSheetOptions(const std::vector<SheetOption> &table,
                             const QList<QPair<QString, QString>> &given,
                             FrontEnd door,
                             const QStringList &fonts = {});
