/*
 * Turns the header flags of a sheet's settings into printed text and into a word list, and reads
 * such a list back. One table ties each field's word to a pointer to its flag, and the functions
 * walk it in order, so print order and word order agree. The score field needs the number of
 * printed problems, which the caller counts beforehand and passes in.
 */
#include "core/drillheader.h"

#include "core/griddrill.h"
#include "core/mixplan.h"

#include <algorithm>

const std::vector<DrillHeaderField> &DrillHeaderFields()
{
    // The position in this table is also the index into the texts of DrillHeaderTexts(), so a
    // field added or moved here needs the same change there.
    static const std::vector<DrillHeaderField> fields{
            {"date", QStringLiteral("日付"), &WorksheetSettings::HeaderDate},
            {"class", QStringLiteral("組・番"), &WorksheetSettings::HeaderClass},
            {"score", QStringLiteral("点数"), &WorksheetSettings::HeaderScore},
            {"time", QStringLiteral("かかった時間"), &WorksheetSettings::HeaderTime},
    };
    return fields;
}

bool HasDrillHeader(const WorksheetSettings &settings)
{
    const auto &fields = DrillHeaderFields();
    return std::any_of(fields.begin(), fields.end(), [&](const DrillHeaderField &f) {
        return settings.*f.Flag;
    });
}

int PrintedProblemCount(const WorksheetSettings &settings, const ProblemSet &set)
{
    if (IsGridDrill(settings))
        return GridDown(settings) * GridAcross(settings);
    const int cells = PrintedCells(settings);
    // Entry 0 is skipped: with 20 cells, entries 1 to 20 are looked at. The set must hold at least
    // cells + 1 texts, or the range runs past its end.
    return int(std::count_if(set.ProblemTexts.begin() + 1,
                             set.ProblemTexts.begin() + 1 + cells,
                             [](const QString &text) { return !text.isEmpty(); }));
}

QStringList DrillHeaderTexts(const WorksheetSettings &settings, int printed)
{
    // Each field leaves a full-width blank where the pupil writes a number.
    const QString texts[] = {
            QStringLiteral("　月　日"),
            QStringLiteral("　年　組　番"),
            QStringLiteral("　／%1").arg(printed),
            QStringLiteral("かかった時間　　分　　秒"),
    };
    QStringList on;
    const auto &fields = DrillHeaderFields();
    for (size_t i = 0; i < fields.size(); ++i) {
        if (settings.*fields[i].Flag)
            on.append(texts[i]);
    }
    return on;
}

QString DrillHeaderLine(const WorksheetSettings &settings, int printed)
{
    return DrillHeaderTexts(settings, printed).join(QStringLiteral("　　"));
}

QString DrillHeaderWords(const WorksheetSettings &settings)
{
    QStringList words;
    for (const DrillHeaderField &f : DrillHeaderFields()) {
        if (settings.*f.Flag)
            words.append(QString::fromLatin1(f.Word));
    }
    return words.isEmpty() ? QStringLiteral("none") : words.join(QLatin1Char(','));
}

QString StoreDrillHeaderWords(WorksheetSettings &settings, const QString &words)
{
    // The words are applied to a copy: "date,foo" turns the date on there, fails at "foo", and the
    // copy is dropped.
    WorksheetSettings changed = settings;
    for (const DrillHeaderField &f : DrillHeaderFields())
        changed.*f.Flag = false;
    const QString trimmed = words.trimmed();
    // "none" counts only when it stands alone; in "none,date" it is looked up as a field and
    // refused, as is the empty item after the comma in "date,".
    if (!trimmed.isEmpty() && trimmed != QStringLiteral("none")) {
        for (const QString &word : trimmed.split(QLatin1Char(','))) {
            const auto &fields = DrillHeaderFields();
            const auto it = std::find_if(fields.begin(), fields.end(), [&](const auto &f) {
                return word.trimmed() == QLatin1String(f.Word);
            });
            if (it == fields.end()) {
                QStringList known;
                for (const DrillHeaderField &f : fields)
                    known.append(QString::fromLatin1(f.Word));
                return QStringLiteral("見出しの欄「%1」はありません。%2 をカンマで区切って"
                                      "書いてください（なしは none）。")
                        .arg(word, known.join(QStringLiteral("、")));
            }
            changed.*it->Flag = true;
        }
    }
    settings = changed;
    return QString();
}
