#include "app/widgets/fittedtext.h"

#include "app/widgets/japaneselines.h"

#include <QFontMetricsF>
#include <QHash>
#include <QRegularExpression>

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

FittedText
FitTextClosingSpaceRuns(const QFont &font, const QRect &area, int alignment, const QString &text)
{
    // A run followed on its line by something other than blanks.
    static const QRegularExpression inside(QStringLiteral("\u3000{2,}(?=[^\u3000 ])"));
    QString shown = text;
    for (;;) {
        const FittedText fitted = FitText(font, area, alignment, shown);
        // The lines hold every character of the text but the line ends, so a line's offset
        // in the text is the length of the lines before it. Leaving a run out can move the
        // breaks after it, so the text is laid out again after each one.
        int offset = 0;
        bool closed = false;
        for (const QString &line : fitted.Text.split(QLatin1Char('\n'))) {
            const QRegularExpressionMatch run = inside.match(line);
            if (run.hasMatch()) {
                shown.remove(offset + int(run.capturedStart()), int(run.capturedLength()));
                closed = true;
                break;
            }
            offset += int(line.size());
        }
        if (!closed)
            return fitted;
    }
}
