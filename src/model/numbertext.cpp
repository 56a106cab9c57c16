#include "numbertext.h"

#include <cmath>

QString NumberText(double x)
{
    const QString sign = x < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    const double magnitude = std::fabs(x);
    if (magnitude == std::floor(magnitude) && magnitude < 1e15)
        return sign + QString::number(static_cast<qint64>(magnitude));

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
