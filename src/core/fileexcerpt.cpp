#include "core/fileexcerpt.h"

namespace {
// The start keeps more than the end: it is what the user wrote first and looks for.
constexpr int StartLength = 26;
constexpr int EndLength = LongestExcerpt - StartLength - 1;
} // namespace

QString FileExcerpt(const QString &text)
{
    QString shown;
    if (text.size() <= LongestExcerpt) {
        shown = text;
    } else {
        qsizetype start = StartLength;
        if (text[start].isLowSurrogate())
            --start;
        qsizetype end = text.size() - EndLength;
        if (text[end].isLowSurrogate())
            ++end;
        shown = text.left(start) + QChar(u'…') + text.mid(end);
    }
    for (QChar &c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    return shown;
}
