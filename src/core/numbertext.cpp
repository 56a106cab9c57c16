#include "core/numbertext.h"

#include <array>
#include <cmath>
#include <iterator>

// A press of 問題作成 writes hundreds of these texts, so the common cases avoid the
// locale machinery behind QString::number and share what they can: a shared copy of a
// QString costs no allocation.

namespace {
QString wholeNumberText(QChar sign, qint64 magnitude)
{
    char16_t digits[24];
    int first = int(std::size(digits));
    do {
        digits[--first] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    digits[--first] = sign.unicode();
    return QString(reinterpret_cast<const QChar *>(digits + first), int(std::size(digits)) - first);
}

// The small whole numbers, made on first use and then shared. Null strings need no
// construction at start-up, so the table costs nothing until it is used.
constexpr int CachedNumbers = 10000;
std::array<QString, CachedNumbers> wholeNumberTexts;

QString cachedWholeNumberText(int value)
{
    QString &text = wholeNumberTexts[value];
    if (text.isNull())
        text = wholeNumberText(QLatin1Char(' '), value);
    return text;
}

// Tenths below a million have at most seven significant digits, so the rounding to
// seven changes nothing and the text is the whole part, the point and the digit.
bool tenthsText(QChar sign, double magnitude, QString &text)
{
    const double scaled = magnitude * 10;
    const double tenths = std::nearbyint(scaled);
    if (tenths >= 1e7 || std::fabs(scaled - tenths) > 1e-9 * std::max(1.0, scaled))
        return false;
    const auto whole = static_cast<qint64>(tenths) / 10;
    const auto digit = char16_t(u'0' + static_cast<int>(static_cast<qint64>(tenths) % 10));
    const QString wholePart = whole == 0 ? QString(sign) : wholeNumberText(sign, whole);
    text = digit == u'0' ? wholePart : wholePart + QLatin1Char('.') + QChar(digit);
    return true;
}
} // namespace

QString NumberText(double x)
{
    if (x >= 0 && x < CachedNumbers && double(int(x)) == x)
        return cachedWholeNumberText(int(x));
    const double magnitude = std::fabs(x);
    const QChar sign = x < 0 ? QLatin1Char('-') : QLatin1Char(' ');
    if (magnitude < 1e15 && double(qint64(magnitude)) == magnitude)
        return wholeNumberText(sign, qint64(magnitude));
    QString text;
    if (tenthsText(sign, magnitude, text))
        return text;

    QString digits = QString::number(magnitude, 'g', 7);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return sign + digits;
}

QString PaddedNumberText(double x, int k, int w)
{
    const QString number = NumberText(x);
    return PaddedText(number, k, std::max(w, int(number.size())));
}

QString Blanks(int n)
{
    static std::array<QString, 33> cache;
    if (n <= 0)
        return QString();
    if (n >= int(cache.size()))
        return QString(n, QLatin1Char(' '));
    QString &blanks = cache[n];
    if (blanks.isNull())
        blanks = QString(n, QLatin1Char(' '));
    return blanks;
}

QString FirstChars(const QString &text, int n)
{
    return text.left(std::max(n, 0));
}

QString LastChars(const QString &text, int n)
{
    return text.right(std::max(n, 0));
}

QString PaddedText(const QString &text, int k, int w)
{
    if (w <= text.size())
        return text.left(std::max(w, 0));
    const int blanks = std::min(k, w - int(text.size()));
    if (blanks <= 0)
        return text;
    QString padded = text;
    padded.resize(text.size() + blanks, QLatin1Char(' '));
    return padded;
}

QString RightAlignedText(const QString &text, int k, int w)
{
    if (w <= text.size())
        return text.right(std::max(w, 0));
    const int blanks = std::min(k, w - int(text.size()));
    if (blanks <= 0)
        return text;
    return Blanks(blanks) + text;
}
