#include "numbertext.h"

#include <array>
#include <cmath>
#include <iterator>

namespace {
// Whole numbers are by far the most common; writing their digits directly keeps a press
// of 問題作成 well clear of the locale machinery behind QString::number.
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

// Texts of the small whole numbers, made on first use and then shared: a press of 問題作成
// writes hundreds of them, and a shared copy costs no allocation.
QString cachedWholeNumberText(int value)
{
    static std::array<QString, 10000> cache;
    QString &text = cache[value];
    if (text.isNull())
        text = wholeNumberText(QLatin1Char(' '), value);
    return text;
}
} // namespace

QString NumberText(double x)
{
    const double magnitude = std::fabs(x);
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        if (x >= 0 && magnitude < 10000)
            return cachedWholeNumberText(int(magnitude));
        return wholeNumberText(x < 0 ? QLatin1Char('-') : QLatin1Char(' '), qint64(magnitude));
    }

    const QString sign = x < 0 ? QStringLiteral("-") : QStringLiteral(" ");

    QString digits = QString::number(magnitude, 'g', 7);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return sign + digits;
}

QString PaddedNumberText(double x, int k, int w)
{
    const QString number = NumberText(x);
    return FirstChars(number + Blanks(k), std::max(w, int(number.size())));
}

QString Blanks(int n)
{
    return n > 0 ? QString(n, QLatin1Char(' ')) : QString();
}

QString FirstChars(const QString &text, int n)
{
    return text.left(std::max(n, 0));
}

QString LastChars(const QString &text, int n)
{
    return text.right(std::max(n, 0));
}
