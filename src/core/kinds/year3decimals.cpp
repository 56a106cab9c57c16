// Year 3, rows 28-31: sums and differences of numbers with one decimal place. Values are
// counted in tenths; numbers below 1 are written with a leading "0", built from digits.
#include "core/kinds/families.h"
#include "core/kinds/kindparts.h"

#include <array>

using namespace Kinds;

namespace {
// NumberText of a count of tenths: " 1.3" for 13, " .7" for 7, " 4" for 40. Values are
// kept in whole tenths until here so the text never shows a binary rounding error.
QString tenthsText(int tenths)
{
    return NumberText(tenths / 10.0);
}

// "0.5" for 5 tenths.
QString belowOne(int tenths)
{
    return QStringLiteral("0.") + digitChar(tenths);
}

// A 4-character answer: NumberText of the tenths, padded, and " 0.6" rather than " .6 ".
QString answerBelowTwo(int tenths, int blanks)
{
    const QString padded = PaddedText(tenthsText(tenths), blanks, 4);
    return tenths < 10 ? QStringLiteral(" 0") + padded.mid(1, 2) : padded;
}

// A count of tenths as a column writes it: a whole number when it has no tenths, as the
// answer texts write it (" 1", not " 1.0").
ColumnNumber tenthsNumber(int tenths)
{
    return tenths % 10 == 0 ? ColumnNumber::Whole(tenths / 10) : ColumnNumber::Tenths(tenths);
}

// The texts with a + b or a − b in columns, the answer given in tenths.
Attempt decimalAttempt(QString problem,
                       QString answer,
                       ColumnSign sign,
                       ColumnNumber a,
                       ColumnNumber b,
                       int answerTenths)
{
    Attempt attempt(std::move(problem), std::move(answer));
    attempt.Column.fillStacked(sign, a, b, tenthsNumber(answerTenths));
    return attempt;
}

// 28: 0.5 ＋ 0.1, sums up to 1.8.
Attempt tenthsSum(RandomSource &source)
{
    const int x = drawDigit(source);
    const int y = drawDigit(source);
    return decimalAttempt(belowOne(x) + Lit::Plus + QLatin1Char(' ') + belowOne(y) + Lit::Equals,
                          answerBelowTwo(x + y, 3),
                          ColumnSign::Plus,
                          ColumnNumber::Tenths(x),
                          ColumnNumber::Tenths(y),
                          x + y);
}

// 29: 0.4 － 0.3 or 1.3 － 0.5; every difference is below 1 and not 0.
Attempt tenthsDifference(RandomSource &source)
{
    const int x = RandomBelow(source, 18) + 1;
    const int y = drawDigit(source);
    if (x <= y || x - y > 9)
        return rejected();
    QString problem = belowOne(x) + Lit::Minus + QLatin1Char(' ') + belowOne(y) + Lit::Equals;
    if (x >= 10)
        problem[0] = QLatin1Char('1'); // the whole part, in place of the "0" of "0."
    return decimalAttempt(std::move(problem),
                          answerBelowTwo(x - y, 2),
                          ColumnSign::Minus,
                          ColumnNumber::Tenths(x),
                          ColumnNumber::Tenths(y),
                          x - y);
}

// 30: w.x ± 0.y, the tenths never carrying or borrowing.
Attempt decimalAndTenths(RandomSource &source)
{
    const int x = drawDigit(source);
    const int y = drawDigit(source);
    const int w = drawDigit(source);
    const bool addition = firstCase(source);
    if (addition ? x + y > 9 : x < y)
        return rejected();
    const QString first = NumberText(w) + QLatin1Char('.') + digitChar(x);
    const QString second = QStringLiteral(" 0.") + digitChar(y);
    const int a = 10 * w + x;
    const int answer = addition ? a + y : a - y;
    return decimalAttempt(first + (addition ? Lit::Plus : Lit::Minus) + second + Lit::Equals,
                          tenthsText(answer),
                          addition ? ColumnSign::Plus : ColumnSign::Minus,
                          ColumnNumber::Tenths(a),
                          ColumnNumber::Tenths(y),
                          answer);
}

// 31: x.w ± y, a whole number added to or taken from the whole part.
Attempt decimalAndWhole(RandomSource &source)
{
    const int x = drawDigit(source);
    const int y = drawDigit(source);
    const int w = drawDigit(source);
    const bool addition = firstCase(source);
    if (addition ? x + y > 9 : x <= y)
        return rejected();
    const QString first = NumberText(x) + QLatin1Char('.') + digitChar(w);
    const QString second = NumberText(y);
    const int answer = 10 * (addition ? x + y : x - y) + w;
    return decimalAttempt(first + (addition ? Lit::Plus : Lit::Minus) + second + Lit::Equals,
                          tenthsText(answer),
                          addition ? ColumnSign::Plus : ColumnSign::Minus,
                          ColumnNumber::Tenths(10 * x + w),
                          ColumnNumber::Whole(y),
                          answer);
}

constexpr std::array<KindRow, 4> kinds{{
        {u"少数の足し算(0.5+0.1)", tenthsSum, Worked::InColumns},
        {u"少数の引き算(0.4-0.3)", tenthsDifference, Worked::InColumns},
        {u"少数の足し算・引き算(1.3-0.2)", decimalAndTenths, Worked::InColumns},
        {u"少数の足し算・引き算(1.3-1)", decimalAndWhole, Worked::InColumns},
}};
} // namespace

KindRows Year3DecimalKinds()
{
    return kinds;
}
