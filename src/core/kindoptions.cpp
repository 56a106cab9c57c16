/*
 * Turns the texts given for the problem options into settings, and refuses what does not fit. Each
 * reader or settler returns an empty string on success and otherwise the message to show; some
 * also put the option at fault in Blame. The Read functions take one option each, and ReadYear has
 * to come before ReadKinds, which looks rows up in the year already selected. ReadKinds gathers
 * the rows in Kinds, and SettleMix later divides the printed cells among them. The Settle
 * functions look at several options together, so they run after all the readers.
 */
#include "core/kindoptions.h"

#include "core/generationdriver.h"
#include "core/griddrill.h"
#include "core/kindcatalogue.h"
#include "core/kindselection.h"
#include "core/mixplan.h"
#include "core/optionreading.h"
#include "core/optionrows.h"
#include "core/optionwords.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {
bool isRowNumber(const QString &text)
{
    QString trimmed = text.trimmed();
    // A sign makes it a number still, one out of range: "-1" is no part of a label's "(300-152)".
    if (trimmed.startsWith(QLatin1Char('-')) || trimmed.startsWith(QLatin1Char('+')))
        trimmed.remove(0, 1);
    // The test for empty is needed because all_of is true of no characters, so "" and a lone "-"
    // would pass as numbers. Full-width digits do not count, which leaves them to the label
    // search.
    return !trimmed.isEmpty() && std::all_of(trimmed.begin(), trimmed.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

QString kindName(const ProblemKind &kind)
{
    return QStringLiteral("%1年 %2「%3」").arg(kind.Grade).arg(kind.KindIndex).arg(kind.Label);
}

QString noKindMessage()
{
    return NoKindChosenMessage()
           + QStringLiteral(
                   "--year と --kind で問題の種類を指定してください（一覧は --list-kinds）。");
}

// "even" shares the cells evenly; otherwise ROW:CELLS for each kind, in any order. An empty
// value is neither.
std::optional<std::vector<MixPart>>
mixParts(const std::vector<int> &kinds, const QString &given, int cells)
{
    // The parts come out in the order of the kinds, not of the text: kinds 7 and 13 with
    // "13:5,7:15" give 7 with 15 cells, then 13 with 5. The total is not compared with the cells
    // here.
    std::vector<MixPart> parts;
    const QString words = given.trimmed();
    if (words == QStringLiteral("even")) {
        const std::vector<int> split = EvenSplit(cells, int(kinds.size()));
        for (size_t p = 0; p < kinds.size(); ++p)
            parts.push_back({kinds[p], split[p]});
        return parts;
    }
    // -1 marks a kind that has no count yet. A count of 0 is a real one, so the tests below ask
    // for below 0 or not.
    std::vector<int> cellsOf(kinds.size(), -1);
    for (const QString &word : words.split(QLatin1Char(','))) {
        const QStringList pair = word.split(QLatin1Char(':'));
        bool rowOk = false;
        bool cellsOk = false;
        // A word without exactly one colon leaves both flags false and is refused below, as is an
        // empty value, which splits into one empty word.
        const int row = pair.size() == 2 ? pair[0].trimmed().toInt(&rowOk) : -1;
        const int count = pair.size() == 2 ? pair[1].trimmed().toInt(&cellsOk) : -1;
        const auto at = std::find(kinds.begin(), kinds.end(), row);
        // The end test must come before cellsOf is indexed, since a row outside the kinds has no
        // place there. The last test refuses a row whose count is already set.
        if (!rowOk || !cellsOk || at == kinds.end() || cellsOf[at - kinds.begin()] >= 0)
            return std::nullopt;
        cellsOf[at - kinds.begin()] = count;
    }
    for (size_t p = 0; p < kinds.size(); ++p) {
        // Reached by a kind the text left out, or one whose count stayed negative.
        if (cellsOf[p] < 0)
            return std::nullopt;
        parts.push_back({kinds[p], cellsOf[p]});
    }
    return parts;
}
} // namespace

std::pair<int, int> YearRange()
{
    // Taking the first and last entries relies on AllKinds running year by year and not being
    // empty.
    const QList<ProblemKind> kinds = AllKinds();
    return {kinds.first().Grade, kinds.last().Grade};
}

QString ReadYear(OptionReading &r, const QString &given)
{
    const auto [first, last] = YearRange();
    const std::optional<int> year = NumberWithin(given, first, last);
    if (!year)
        return RangeMessage(QStringLiteral("year"), first, last, given);
    r.Year = *year;
    // SelectGrade counts years from 0, so year 2 is passed as 1, while r.Year keeps the 2.
    SelectGrade(r.Request.Settings, *year - 1);
    return QString();
}

QString ReadKinds(OptionReading &r, const QString &given)
{
    const QStringList words = given.split(QLatin1Char(','));
    // One row number among the words is enough to need a year, even beside a label that would name
    // it. A sheet file is exempt, and its rows are read against the grade in the settings.
    if (!r.Year && !r.FromSheet && std::any_of(words.begin(), words.end(), isRowNumber)) {
        r.Blame = QStringLiteral("year"); // a row means nothing without its year
        return noKindMessage();
    }
    WorksheetSettings &settings = r.Request.Settings;
    for (const QString &word : words) {
        // An empty word among several, as in "7,", is handled as a number instead of being
        // searched for as a label.
        if (isRowNumber(word) || (words.size() > 1 && word.trimmed().isEmpty())) {
            // Rows count from 0, so a year with 6 kinds takes 0 to 5.
            const int count = KindCount(settings.Grade);
            const std::optional<int> row = NumberWithin(word, 0, count - 1);
            if (!row)
                return RangeMessage(QStringLiteral("kind"), 0, count - 1, word);
            r.Kinds.push_back(*row);
            continue;
        }
        const QList<ProblemKind> found = KindsMatching(word, r.Year);
        if (found.isEmpty())
            return QStringLiteral("--kind「%1」に合う問題の種類がありません"
                                  "（--list-kinds で番号と名前が出ます）。")
                    .arg(word);
        // An ambiguous label is never settled by taking the first match. At most five names are
        // listed: with 8 matches, five names and then a count of 3 more.
        if (found.size() > 1) {
            QStringList names;
            for (const ProblemKind &k : found.mid(0, 5))
                names.append(kindName(k));
            if (found.size() > 5)
                names.append(QStringLiteral("ほか %1 種類").arg(found.size() - 5));
            return QStringLiteral("--kind「%1」に合う問題の種類が %2 あります: %3。"
                                  "ほかとまぎれないように指定してください。")
                    .arg(word)
                    .arg(found.size())
                    .arg(names.join(QStringLiteral("、")));
        }
        // The first kind, when it is a label, selects the year. Kinds stores bare rows, so a later
        // label from another year would point at the wrong kind and is refused.
        if (r.Kinds.empty())
            SelectGrade(settings, found.first().Grade - 1);
        else if (found.first().Grade != settings.Grade)
            return QStringLiteral("混ぜる問題の種類は、同じ学年から選んでください"
                                  "（「%1」は %2年の問題です）。")
                    .arg(word)
                    .arg(found.first().Grade);
        r.Kinds.push_back(found.first().KindIndex);
    }
    // front() is sound because split returns at least one word, and each word either adds a row or
    // returns. The title is the first kind's; SettleMix replaces it when there are several.
    r.Request.Texts.TitleText = SelectKind(settings, r.Kinds.front());
    return QString();
}

QString SettleKind(OptionReading &r)
{
    // A 百ます sheet needs no kind, and has its own title even beside one.
    if (const std::optional<GridSign> sign = FindGridSign(r.Request.Settings.GridSign)) {
        if (r.IsGiven(QStringLiteral("grid-drill"))) // a sheet file's grid keeps its title
            r.Request.Texts.TitleText = sign->Title;
        return QString();
    }
    // A negative KindIndex means that no kind is chosen.
    if (r.Request.Settings.KindIndex >= 0)
        return QString();
    if (!r.FromSheet && !r.IsGiven(QStringLiteral("kind"))) {
        // With neither option given, the year is asked for first, then the kind.
        r.Blame = r.Year ? QStringLiteral("kind") : QStringLiteral("year");
        return noKindMessage();
    }
    return NoKindChosenMessage()
           + QStringLiteral("--kind で問題の種類を指定してください（一覧は --list-kinds）。");
}

QString SettleMix(OptionReading &r)
{
    if (r.Kinds.size() <= 1) {
        for (const QString &name : {QStringLiteral("mix"), QStringLiteral("shuffle")}) {
            if (r.IsGiven(name)) {
                r.Blame = name;
                return QStringLiteral("--%1 は --kind で 2 つ以上の種類を指定したときに使えます"
                                      "（例: --kind 7,13）。")
                        .arg(name);
            }
        }
        return QString();
    }
    WorksheetSettings &settings = r.Request.Settings;
    // Without --mix the cells are shared evenly.
    const QString given = r.IsGiven(QStringLiteral("mix")) ? r.Given.value(QStringLiteral("mix"))
                                                           : QStringLiteral("even");
    // A --mix given without a value arrives here as an empty text and is refused, not shared
    // evenly.
    const std::optional<std::vector<MixPart>> parts
            = mixParts(r.Kinds, given, PrintedCells(settings));
    if (!parts)
        return QStringLiteral("--mix には even か、--kind の行ごとに 行:数 を並べたもの"
                              "（例: 7:10,13:10）を指定してください（「%1」は使えません）。")
                .arg(given);
    // mixParts has judged only the form of the text; the parts are checked here against the grade
    // and the printed cells. Nothing is stored until both have passed.
    const QString problem = MixProblem(settings.Grade, *parts, PrintedCells(settings));
    if (!problem.isEmpty())
        return problem;
    r.Request.Texts.TitleText = StoreMix(settings, *parts, r.IsGiven(QStringLiteral("shuffle")));
    return QString();
}

QString ReadGridDrill(OptionReading &r, const QString &given)
{
    const std::optional<GridSign> sign = FindGridSignWord(given.trimmed());
    if (!sign) {
        QStringList words;
        for (const GridSign &s : GridSigns())
            words.append(QStringLiteral("%1（%2）").arg(s.Word, s.Sign));
        return QStringLiteral(
                       "--grid-drill には %1 のどれかを指定してください（「%2」は使えません）。")
                .arg(words.join(QStringLiteral("、")), given);
    }
    // The sign is stored even when the word was given, because FindGridSign compares with the sign
    // alone: "times" is kept as ×.
    r.Request.Settings.GridSign = sign->Sign;
    return QString();
}

QString ReadGridSize(OptionReading &r, const QString &given)
{
    QString caption = given.trimmed();
    // Only the small letter x is changed, so "5x10" becomes the table's "5×10" and a capital X is
    // refused.
    caption.replace(QLatin1Char('x'), QStringLiteral("×"));
    if (!FindGridSize(caption))
        return QStringLiteral(
                       "--grid-size には %1 のどれかを指定してください（「%2」は使えません）。")
                .arg(GridSizeCaptions().join(QStringLiteral("、")), given);
    r.Request.Settings.GridSize = caption;
    return QString();
}

QString SettleGrid(OptionReading &r)
{
    for (const QString &name : {QStringLiteral("grid-size"), QStringLiteral("grid-from-one")}) {
        // IsGridDrill needs the final sign and size, so this waits for all the readers, and the
        // options may come in any order.
        if (r.IsGiven(name) && !IsGridDrill(r.Request.Settings)) {
            r.Blame = name;
            return QStringLiteral("--%1 は百ます計算のときだけの設定です"
                                  "（--grid-drill といっしょに指定してください）。")
                    .arg(name);
        }
    }
    return QString();
}
