#include "app/widgets/japaneselines.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include <algorithm>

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

// Whether a line may be cut between these two characters at all, phrase or not. A
// character outside the basic plane is never split.
bool characterBreak(QChar before, QChar after)
{
    return !startsNoLine(after) && kindOf(before) != Kind::Opening && !after.isLowSurrogate();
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

// How many characters of `text` from `from` on fit in the width, at least one. Only about a
// line's worth of characters is ever measured: the guess first (most lines are as long as
// the one before), then doubling and halving, so a run of any length without break points
// costs in step with the lines it makes.
qsizetype fittingLength(QStringView text,
                        qsizetype from,
                        const QFontMetricsF &metrics,
                        qreal width,
                        qsizetype guess)
{
    const qsizetype left = text.size() - from;
    if (left <= 0)
        return 0;
    const auto fits = [&](qsizetype n) {
        return JapaneseLineWidth(text.mid(from, n).toString(), metrics) <= width;
    };
    qsizetype good = 1;       // fits, or is the one character a line takes anyway
    qsizetype bad = left + 1; // too wide; left + 1 while none is known to be
    guess = std::min(guess, left);
    if (guess > 1) {
        if (!fits(guess)) {
            bad = guess;
        } else {
            good = guess;
            if (guess < left)
                (fits(guess + 1) ? good : bad) = guess + 1;
        }
    }
    while (bad == left + 1) {
        if (good == left)
            return left;
        const qsizetype n = std::min(good * 2, left);
        (fits(n) ? good : bad) = n;
    }
    while (bad - good > 1) {
        const qsizetype middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return good;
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
    // A piece is measured whole only when it is short; a longer one is found too wide by
    // measuring a line's worth of it.
    constexpr qsizetype ShortPiece = 256;
    QString line;
    qsizetype lastFitting = 0;
    int from = 0;
    for (int to : phraseStarts(text)) {
        const QStringView piece = QStringView(text).mid(from, to - from);
        from = to;
        const qsizetype guess = piece.size() <= ShortPiece ? piece.size() : lastFitting;
        const bool pieceFits = fittingLength(piece, 0, metrics, width, guess) == piece.size();
        if (pieceFits && fits(line + piece.toString())) {
            line += piece;
            continue;
        }
        if (!line.isEmpty()) {
            lines.append(line);
            line.clear();
        }
        if (pieceFits) {
            line = piece.toString();
            continue;
        }
        // Longer than a line: cut it between characters, as late as fits.
        qsizetype at = 0;
        for (;;) {
            const qsizetype fitting = fittingLength(piece, at, metrics, width, lastFitting);
            lastFitting = fitting;
            if (at + fitting == piece.size()) {
                line = piece.mid(at).toString();
                break;
            }
            qsizetype cut = fitting;
            while (cut > 0 && !characterBreak(piece[at + cut - 1], piece[at + cut]))
                --cut;
            if (cut == 0)
                cut = fitting > 1 && piece[at + fitting].isLowSurrogate() ? fitting - 1 : fitting;
            while (at + cut < piece.size() && isBlank(piece[at + cut]))
                ++cut;
            lines.append(piece.mid(at, cut).toString());
            at += cut;
            if (at == piece.size())
                break;
        }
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
