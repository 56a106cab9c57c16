#include "app/widgets/fittedtext.h"

#include <QFontMetricsF>
#include <QHash>

namespace {
constexpr qreal SizeStep = 0.025; // the caption shrinks in steps of 2.5 %
constexpr int MostSteps = 20;     // to no less than half its size

bool Fits(const QFont &font, const QRectF &area, int flags, const QString &text)
{
    const QRectF needed = QFontMetricsF(font).boundingRect(area, flags, text);
    return needed.width() <= area.width() + 0.5 && needed.height() <= area.height() + 0.5;
}

FittedText Fit(const QFont &font, const QRect &area, int alignment, const QString &text)
{
    int flags = alignment;
    if (area.height() >= 2 * QFontMetricsF(font).lineSpacing())
        flags |= Qt::TextWordWrap;
    FittedText fitted{font, flags};
    if (text.isEmpty() || font.pointSizeF() <= 0 || Fits(font, area, flags, text))
        return fitted;

    // The fewest steps down that fit, found by halving: each size tried loads a font.
    const qreal size = font.pointSizeF();
    auto fitsAt = [&](int steps) {
        fitted.Font.setPointSizeF(size * (1.0 - SizeStep * steps));
        return Fits(fitted.Font, area, flags, text);
    };
    int tooLarge = 0;
    int largestFitting = MostSteps;
    while (largestFitting - tooLarge > 1) {
        const int middle = (tooLarge + largestFitting) / 2;
        if (fitsAt(middle))
            largestFitting = middle;
        else
            tooLarge = middle;
    }
    fitted.Font.setPointSizeF(size * (1.0 - SizeStep * largestFitting));
    return fitted;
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
