/*
 * Turns worksheet settings into one line of text, the values joined by bars in a fixed order and
 * without field names. settingsText unpacks the settings and formats each value, and toString
 * hands the result to Qt Test.
 */
#pragma once

// Settings as a failed QCOMPARE shows them. Tests compare settings with their operator==;
// this only prints them. The binding names every field, so a field added to the settings fails to
// compile here until it is printed too.
#include "core/worksheetsettings.h"

#include <QStringList>
#include <QTest>

inline QString settingsText(const WorksheetSettings &s)
{
    // The binding goes by position, not by name. Two fields of like type swapped in the settings
    // would still compile and land under each other's names here, so keep this order equal to the
    // declaration.
    const auto &[grade,
                 kind,
                 columns,
                 rows,
                 leftMargin,
                 topMargin,
                 columnGap,
                 lineGap,
                 problemFont,
                 problemSize,
                 titleFont,
                 titleSize,
                 instructionFont,
                 instructionSize,
                 nameFont,
                 nameSize,
                 answerMode,
                 numberingMode,
                 columnsForm,
                 squares,
                 noRepeats,
                 mix,
                 mixShuffled,
                 headerDate,
                 headerClass,
                 headerScore,
                 headerTime,
                 gridSign,
                 gridSize,
                 gridFromOne,
                 paper,
                 paperHeight,
                 paperWidth,
                 answerColor]
            = s;
    // Takes integers, floats and flags alike, a true flag printing as 1. It keeps six significant
    // digits, so 1234567 shows as 1.23457e+06 and values that differ only beyond that look the
    // same.
    const auto n = [](double value) {
        return QString::number(value);
    };
    // Parts print in their stored order: kind 3 with 5 cells, then kind 7 with 2, gives 3:5,7:2.
    // An empty mix leaves nothing between its bars.
    const auto mixText = [](const std::vector<MixPart> &parts) {
        QStringList words;
        for (const MixPart &p : parts)
            words.append(QStringLiteral("%1:%2").arg(p.KindIndex).arg(p.Cells));
        return words.join(QLatin1Char(','));
    };
    // Texts go in as they are. The colour bypasses n, whose six digits would round it, and prints
    // in hexadecimal without leading zeros.
    const QStringList fields{n(grade),        n(kind),
                             n(columns),      n(rows),
                             n(leftMargin),   n(topMargin),
                             n(columnGap),    n(lineGap),
                             problemFont,     n(problemSize),
                             titleFont,       n(titleSize),
                             instructionFont, n(instructionSize),
                             nameFont,        n(nameSize),
                             answerMode,      numberingMode,
                             n(columnsForm),  n(squares),
                             n(noRepeats),    mixText(mix),
                             n(mixShuffled),  n(headerDate),
                             n(headerClass),  n(headerScore),
                             n(headerTime),   gridSign,
                             gridSize,        n(gridFromOne),
                             paper,           n(paperHeight),
                             n(paperWidth),   QString::number(answerColor, 16)};
    return fields.join(QLatin1Char('|'));
}

// Must stay in the namespace of WorksheetSettings, where QCOMPARE finds it by argument type. The
// returned array is allocated for the caller, and Qt Test frees it.
inline char *toString(const WorksheetSettings &s)
{
    return QTest::toString(settingsText(s));
}
