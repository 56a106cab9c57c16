/*
 * Builds the lines a printed sheet should read back as, in page order from header to grid to key,
 * and squeezes them at the end so they compare equal to what pdftotext yields.
 */
#include "app/sheetlines.h"

#include "app/pdfwords.h"
#include "sheet/drawsheet.h"

QStringList ExpectedSheetLines(const WorksheetSettings &settings,
                               const ProblemSet &set,
                               const SheetTexts &texts)
{
    // A grid may have more cells than a set has entries; those past ProblemSetSize stay blank
    // instead of indexing beyond the set.
    const auto entry = [](const auto &texts, int k) {
        return k <= ProblemSet::ProblemSetSize ? texts[k] : QString();
    };
    QStringList lines{texts.TitleText, texts.NameText, texts.InstructionText};
    const bool numbered = settings.NumberingMode == QStringLiteral("あり");
    const bool inlineAnswers = settings.AnswerMode == QStringLiteral("あり");
    for (int r = 0; r < settings.Rows; ++r) {
        QString line;
        for (int c = 1; c <= settings.Columns; ++c) {
            // Entries count from 1 along each row: with 5 columns, r = 1 and c = 2 give entry 7.
            const int k = settings.Columns * r + c;
            if (numbered)
                line += NumberMark(k);
            line += entry(set.ProblemTexts, k);
            if (inlineAnswers)
                line += entry(set.AnswerTexts, k);
        }
        lines.append(line);
    }
    if (settings.AnswerMode == QStringLiteral("下につける")) {
        for (int r = 0; r < settings.Rows; ++r) {
            QString line;
            for (int c = 1; c <= settings.Columns; ++c)
                line += entry(set.AnswerTexts, settings.Columns * r + c);
            lines.append(line);
        }
    }
    QStringList squeezed;
    for (const QString &line : lines) {
        if (!Squeezed(line).isEmpty())
            squeezed.append(Squeezed(line));
    }
    return squeezed;
}
