/*
 * Builds rows of the option table and the messages for values they refuse. Building a row reads
 * nothing from the user: it packs a closure that ReadSheetOptions calls later with the value
 * given. The closures share one convention, in which an empty string means the value was accepted
 * and other text is the fault to show. They capture names and member pointers by value, so they
 * outlive the builder's arguments.
 */
#include "core/optionrows.h"

#include "core/optionreading.h"
#include "core/optionwords.h"
#include "core/settingcontrols.h"
#include "core/sheetfile.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

QString RangeMessage(const QString &option, int minimum, int maximum, const QString &given)
{
    // The user's text is put in last, so a "%1" typed by the user is not taken for a place still
    // to be filled.
    return QStringLiteral(
                   "--%1 には %2 から %3 までの整数を指定してください（「%4」は使えません）。")
            .arg(option)
            .arg(minimum)
            .arg(maximum)
            .arg(given);
}

std::optional<int> NumberWithin(const QString &given, int minimum, int maximum)
{
    bool ok = false;
    // Blanks around the number are accepted, so " 12 " reads as 12. Empty text, "12.5" and numbers
    // too large for an int clear ok and give nothing, as does a value outside the inclusive range.
    const int value = given.trimmed().toInt(&ok);
    if (!ok || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

QString ChoiceWordsText(const QString &option)
{
    QStringList words;
    for (const ChoiceWords &w : ChoiceOptionWords(option))
        words.append(QStringLiteral("%1（%2）").arg(w.Japanese, w.English));
    return words.join(QStringLiteral("、"));
}

QString ChoiceMessage(const QString &option, const QString &given)
{
    QStringList japanese;
    QStringList english;
    for (const ChoiceWords &words : ChoiceOptionWords(option)) {
        japanese.append(words.Japanese);
        english.append(words.English);
    }
    // One arg call with all four texts fills the places in a single pass, so percent signs inside
    // the given value stay as typed.
    return QStringLiteral("--%1 には %2 のどれか（または %3）を指定してください"
                          "（「%4」は使えません）。")
            .arg(option,
                 japanese.join(QStringLiteral("、")),
                 english.join(QStringLiteral("、")),
                 given);
}

SheetOption
FlagOption(const QString &name, const QString &help, std::function<QString(OptionReading &)> read)
{
    // The wrapper drops the value, because being given is all that counts: a web flag of 0 was
    // already filtered out by ReadSheetOptions.
    return {name,
            QString(),
            QString(),
            help,
            AllFrontEnds,
            std::nullopt,
            [read](OptionReading &r, const QString &) { return read(r); },
            nullptr};
}

SheetOption BarOption(const QString &name,
                      const QString &valueName,
                      const QString &help,
                      int WorksheetSettings::*field)
{
    const ScrollSetting &bar = ScrollSettingOf(field);
    // The start value comes from a default-constructed WorksheetSettings, so the help text and the
    // range follow the member's initializer.
    const int start = WorksheetSettings().*field;
    return {name,
            QString(),
            valueName,
            help.arg(bar.Minimum).arg(bar.Maximum).arg(start),
            AllFrontEnds,
            OptionRange{bar.Minimum, bar.Maximum, start},
            [name, field](OptionReading &r, const QString &given) {
                const ScrollSetting &bar = ScrollSettingOf(field);
                const std::optional<int> value = NumberWithin(given, bar.Minimum, bar.Maximum);
                // An out-of-range number is refused, not clamped, and the field keeps its earlier
                // value.
                if (!value)
                    return RangeMessage(name, bar.Minimum, bar.Maximum, given);
                r.Request.Settings.*field = *value;
                return QString();
            },
            nullptr};
}

SheetOption ChoiceOption(const QString &name,
                         const QString &valueName,
                         const QString &help,
                         bool (*store)(WorksheetSettings &, int))
{
    return {name,
            QString(),
            valueName,
            help.arg(ChoiceWordsText(name)),
            AllFrontEnds,
            std::nullopt,
            [name, store](OptionReading &r, const QString &given) {
                // ChoiceIndex gives -1 for an unknown word, so store has to return false for an
                // index it does not know; that false is what produces the message.
                if (!store(r.Request.Settings, ChoiceIndex(name, given)))
                    return ChoiceMessage(name, given);
                return QString();
            },
            nullptr};
}

SheetOption TextOption(const QString &name, const QString &help, QString SheetTexts::*field)
{
    return {name,
            QString(),
            QStringLiteral("TEXT"),
            help,
            AllFrontEnds,
            std::nullopt,
            [name, field](OptionReading &r, const QString &given) {
                const QString wrong = SheetTextFault(QStringLiteral("--%1 ").arg(name), given);
                // The text is stored only when the check found no fault.
                if (wrong.isEmpty())
                    r.Request.Texts.*field = given;
                return wrong;
            },
            nullptr};
}

SheetOption ActionOption(const QString &name, const QString &letter, const QString &help)
{
    // With neither Read nor Settle, the row is accepted by name in ReadSheetOptions but changes
    // nothing in the request.
    return {name, letter, QString(), help, CommandLineOnly, std::nullopt, nullptr, nullptr};
}
