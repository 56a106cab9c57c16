/*
 * Translates between the words a user types and the program's own choices. For option groups, the
 * position of a word pair in its list is the value: ChoiceIndex returns that position and
 * ChoiceOption hands it to the setting's store function, so the order of each list must match the
 * window's. Problem kinds are found by label instead, after both sides are folded to a common
 * form.
 */
#include "core/optionwords.h"

#include "core/classset.h"
#include "core/papertable.h"
#include "core/settingcontrols.h"

namespace {
// A label or a part of one as it is compared: letters and signs in one width, no blanks,
// Latin letters in one case.
QString comparable(const QString &text)
{
    // Compatibility normalization turns "１０" into "10" and "＋" into "+". The blanks go afterwards,
    // including the ideographic ones found in kind labels.
    QString folded = text.normalized(QString::NormalizationForm_KC).toCaseFolded();
    folded.removeIf([](QChar c) { return c.isSpace(); });
    return folded;
}
} // namespace

QList<ChoiceWords> ChoiceOptionWords(const QString &option)
{
    // The window's own values, each with its English word, in the window's order.
    const auto paired = [](const QStringList &japanese, const QStringList &english) {
        QList<ChoiceWords> words;
        // Stops at the shorter list, so a caption without an English word is left out.
        for (int i = 0; i < japanese.size() && i < english.size(); ++i)
            words.append({japanese[i], english[i]});
        return words;
    };
    if (option == QStringLiteral("answers"))
        return paired(AnswerModeCaptions(),
                      {QStringLiteral("none"), QStringLiteral("inline"), QStringLiteral("below")});
    if (option == QStringLiteral("numbers"))
        return paired(NumberingModeValues(), {QStringLiteral("off"), QStringLiteral("on")});
    if (option == QStringLiteral("answer-pages")) {
        // The dialog's captions, shortened to the words that tell them apart.
        return paired({QStringLiteral("なし"), QStringLiteral("1枚ずつ"), QStringLiteral("最後")},
                      AnswerPagesWords());
    }
    if (option == QStringLiteral("paper")) {
        QList<ChoiceWords> words;
        for (const PaperChoice &paper : PaperTable()) {
            // The English word is built from the name: "A4縦" would give "a4-portrait", and a name
            // not ending in 縦 counts as landscape.
            const bool portrait = paper.PaperName.endsWith(QStringLiteral("縦"));
            words.append({paper.PaperName,
                          paper.PaperName.left(2).toLower()
                                  + (portrait ? QStringLiteral("-portrait")
                                              : QStringLiteral("-landscape"))});
        }
        return words;
    }
    return {};
}

int ChoiceIndex(const QString &option, const QString &given)
{
    const QString word = given.trimmed();
    const QList<ChoiceWords> words = ChoiceOptionWords(option);
    for (int i = 0; i < words.size(); ++i) {
        // The whole word must match in either language; unlike kind labels, full-width letters are
        // not folded here.
        if (word.compare(words[i].Japanese, Qt::CaseInsensitive) == 0
            || word.compare(words[i].English, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QList<ProblemKind> KindsMatching(const QString &given, std::optional<int> grade)
{
    const QString part = comparable(given);
    QList<ProblemKind> holding;
    // Without this exit blank input would match every label, since any text contains the empty
    // one.
    if (part.isEmpty())
        return holding;
    for (const ProblemKind &kind : AllKinds()) {
        if (grade && kind.Grade != *grade)
            continue;
        const QString label = comparable(kind.Label);
        // An exact label wins alone and discards partial matches already collected, so a kind
        // whose label is part of a longer one can still be picked.
        if (label == part)
            return {kind};
        if (label.contains(part))
            holding.append(kind);
    }
    return holding;
}
