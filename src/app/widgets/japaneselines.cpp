#include "app/widgets/japaneselines.h"

#include <QFontMetricsF>
#include <QRegularExpression>

namespace {

enum class Kind {
    Blank,   // U+3000 and ASCII blanks
    Kana,    // hiragana
    Word,    // kanji, katakana and other full-width letters
    Latin,   // ASCII letters, digits and signs
    Closing, // punctuation that ends a phrase: 、。）」 ...
    Opening, // what begins one and never ends a line: （「 ① ※ ...
};

const QString &closingBrackets()
{
    static const QString marks = QStringLiteral(")）」』】〕〉》］｝]}");
    return marks;
}

const QString &closingMarks()
{
    static const QString marks = QStringLiteral("、。，．,.!！?？・：；:;") + closingBrackets();
    return marks;
}

const QString &openingMarks()
{
    static const QString marks = QStringLiteral("(（「『【〔〈《［｛[{※");
    return marks;
}

// Letters that belong to the one before them and so never start a line.
const QString &clingingLetters()
{
    static const QString letters
            = QStringLiteral("ー～々ゝゞヽヾ゛゜"
                             "ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ");
    return letters;
}

Kind kindOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u == u' ' || u == u'\u3000')
        return Kind::Blank;
    if (closingMarks().contains(c))
        return Kind::Closing;
    // The circled numbers ① to ⑳ open the step they number.
    if (openingMarks().contains(c) || (u >= u'\u2460' && u <= u'\u2473'))
        return Kind::Opening;
    if (u >= u'\u3041' && u <= u'\u309f')
        return Kind::Kana;
    if (u < 0x80)
        return Kind::Latin;
    return Kind::Word;
}

bool startsNoLine(QChar c)
{
    return kindOf(c) == Kind::Closing || kindOf(c) == Kind::Blank || clingingLetters().contains(c);
}

bool isBlank(QChar c)
{
    return kindOf(c) == Kind::Blank;
}

// Whether a line may end after `before` and the next begin with `after`; blanks between
// the two count for nothing, except that they part two Latin words.
bool phraseBreak(QChar before, QChar after, bool blanksBetween)
{
    if (startsNoLine(after) || kindOf(before) == Kind::Opening)
        return false;
    const Kind a = kindOf(before);
    const Kind b = kindOf(after);
    // A particle stays with the bracket it follows: 「プリンターの設定」で.
    if (a == Kind::Closing && b == Kind::Kana)
        return !closingBrackets().contains(before);
    if (a == Kind::Closing || b == Kind::Opening)
        return true;
    if (a == Kind::Latin && b == Kind::Latin)
        return blanksBetween;
    if (a == Kind::Kana)
        return b != Kind::Kana;
    return (a == Kind::Latin) != (b == Kind::Latin);
}

// Whether a line may be cut between these two characters at all, phrase or not.
bool characterBreak(QChar before, QChar after)
{
    return !startsNoLine(after) && kindOf(before) != Kind::Opening;
}

// The places where a line may begin, within one paragraph: each after the blanks that
// close the piece before it. The paragraph's end comes last.
QList<int> phraseStarts(const QString &text)
{
    QList<int> starts;
    for (int i = 0; i < text.size();) {
        int next = i + 1;
        while (next < text.size() && isBlank(text[next]))
            ++next;
        if (next < text.size() && !isBlank(text[i])
            && phraseBreak(text[i], text[next], next > i + 1))
            starts.append(next);
        i = next;
    }
    starts.append(text.size());
    return starts;
}

// Lays one paragraph (no line ends in it) into lines.
void breakParagraph(const QString &text,
                    const QFontMetricsF &metrics,
                    qreal width,
                    QStringList &lines)
{
    const auto fits = [&](const QString &line) {
        return JapaneseLineWidth(line, metrics) <= width;
    };
    QString line;
    int from = 0;
    for (int to : phraseStarts(text)) {
        const QString piece = text.mid(from, to - from);
        from = to;
        if (fits(line + piece)) {
            line += piece;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
        }
        if (fits(piece)) {
            line = piece;
            continue;
        }
        // Longer than a line: cut it between characters, as late as fits.
        QString rest = piece;
        while (!fits(rest)) {
            int fitting = 1;
            int cut = 0;
            for (int n = 1; n < rest.size() && fits(rest.left(n)); ++n) {
                fitting = n;
                if (characterBreak(rest[n - 1], rest[n]))
                    cut = n;
            }
            if (cut == 0)
                cut = fitting;
            while (cut < rest.size() && isBlank(rest[cut]))
                ++cut;
            lines.append(rest.left(cut));
            rest = rest.mid(cut);
        }
        line = rest;
    }
    if (!line.isEmpty() || text.isEmpty())
        lines.append(line);
}

} // namespace

qreal JapaneseLineWidth(const QString &line, const QFontMetricsF &metrics)
{
    int end = int(line.size());
    while (end > 0 && isBlank(line[end - 1]))
        --end;
    return metrics.horizontalAdvance(line.left(end));
}

QStringList JapaneseLines(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QLatin1Char('\n')))
        breakParagraph(paragraph, metrics, width, lines);
    return lines;
}

QString WithoutSpaceRuns(const QString &text)
{
    static const QRegularExpression runs(QStringLiteral("\u3000{2,}"));
    QString kept = text;
    return kept.remove(runs);
}
