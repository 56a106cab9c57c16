/*
 * Turns a list of named options into a sheet request in two passes. The first follows the order
 * given, checks names and web flags, and collects the values; the second follows the table's order
 * and lets its rows change the shared OptionReading. The first fault ends the work, and the result
 * then carries a message and an option name instead of a request.
 */
#include "core/optionreading.h"

#include "core/worksheetsettings.h"

namespace {
OptionsRead refused(const QString &parameter, const QString &message)
{
    return {std::nullopt, message, parameter};
}

const SheetOption *rowNamed(const std::vector<SheetOption> &table, const QString &name)
{
    for (const SheetOption &row : table) {
        if (row.Name == name)
            return &row;
    }
    return nullptr;
}
} // namespace

OptionsRead ReadSheetOptions(const std::vector<SheetOption> &table,
                             const QList<QPair<QString, QString>> &given,
                             FrontEnd door,
                             const QStringList &fonts)
{
    const bool web = door == FrontEnd::Web;
    OptionReading reading;
    reading.Fonts = fonts;
    QStringList seen;
    // Every name is checked before any value is read, so that a refused option is never
    // acted on, whatever stands before it.
    for (const auto &[name, value] : given) {
        const SheetOption *row = rowNamed(table, name);
        if (!row || !row->TakenBy(door))
            return refused(name,
                           web ? QStringLiteral("「%1」という設定はありません。").arg(name)
                               : QStringLiteral("「%1」というオプションはありません"
                                                "（--help で一覧が出ます）。")
                                           .arg(name));
        if (web && seen.contains(name))
            return refused(
                    name,
                    QStringLiteral("%1 が二度以上あります。一度だけ指定してください。").arg(name));
        // Recorded before the flag test, so on the web a flag given as 0 and then as 1 still
        // counts as given twice.
        seen.append(name);
        if (web && row->IsFlag()) {
            if (value != QLatin1String("1") && value != QLatin1String("0"))
                return refused(name,
                               QStringLiteral("%1 には 1、0 のどれかを指定してください"
                                              "（「%2」は使えません）。")
                                       .arg(name, value));
            // Left out of Given, so IsGiven is false for it and its reader never runs.
            if (value == QLatin1String("0"))
                continue; // not given
        }
        reading.Given.insert(name, value);
    }

    // The defaults go in first because the readers only overwrite the fields they own.
    LoadDefaultSettings(reading.Request.Settings, 0);
    for (const SheetOption &row : table) {
        QString fault;
        if (row.Read && reading.IsGiven(row.Name))
            fault = row.Read(reading, reading.Given.value(row.Name));
        // Settle runs even for an option that was not given, but not after its own Read failed. It
        // sees what earlier rows stored, so the order of the table matters.
        if (fault.isEmpty() && row.Settle)
            fault = row.Settle(reading);
        if (!fault.isEmpty())
            return refused(reading.Blame.isEmpty() ? row.Name : reading.Blame, fault);
    }
    return {reading.Request, QString(), QString()};
}
