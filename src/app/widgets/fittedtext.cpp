#include "app/widgets/fittedtext.h"

#include "app/widgets/japaneselines.h"

#include <QFontMetricsF>
#include <QHash>

namespace {
constexpr qreal SizeStep = 0.025; // the caption shrinks in steps of 2.5 %
constexpr int MostSteps = 20;     // to no less than half its size

// The caption at this font, in lines when it wraps.
FittedText
laidOut(const QFont &font, const QRect &area, int alignment, const QString &text, bool wraps)
{
    FittedText fitted{font, alignment, text};
    if (wraps)
        fitted.Text
                = JapaneseLines(text, QFontMetricsF(font), area.width()).join(QLatin1Char('\n'));
    return fitted;
}

bool Fits(const FittedText &fitted, const QRectF &area)
{
    const QRectF needed = QFontMetricsF(fitted.Font).boundingRect(area, fitted.Flags, fitted.Text);
    return needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5;
}

FittedText Fit(const QFont &font, const QRect &area, int alignment, const QString &text)
{
    const bool wraps = area.height() >= 2 * QFontMetricsF(font).lineSpacing();
    const FittedText asItIs = laidOut(font, area, alignment, text, wraps);
    if (text.isEmpty() || font.pointSizeF() <= 0 || Fits(asItIs, area))
        return asItIs;

    // The fewest steps down that fit, found by halving: each size tried loads a font.
    const qreal size = font.pointSizeF();
    auto atSteps = [&](int steps) {
        QFont smaller = font;
        smaller.setPointSizeF(size * (1.0 - SizeStep * steps));
        return laidOut(smaller, area, alignment, text, wraps);
    };
    int tooLarge = 0;
    int largestFitting = MostSteps;
    while (largestFitting - tooLarge > 1) {
        const int middle = (tooLarge + largestFitting) / 2;
        if (Fits(atSteps(middle), area))
            largestFitting = middle;
        else
            tooLarge = middle;
    }
    return atSteps(largestFitting);
}
} // namespace

FittedText FitText(const QFont &font, const QRect &area, int alignment, const QString &text)
{
    // Captions are painted again and again, but a window has only so many of them.
    static QHash<QString, FittedText> fitted;
    const QString key = QStringLiteral("%1|%2x%3|%4|")
                                .arg(font.key())
                                .arg(area.width())
                                .arg(area.height())
                                .arg(alignment)
                        + text;
    auto found = fitted.constFind(key);
    if (found == fitted.constEnd())
        found = fitted.insert(key, Fit(font, area, alignment, text));
    return *found;
}
