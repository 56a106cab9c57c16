/*
 * Turns a typed answer code into a saved answer page: the code yields settings, seed and number,
 * the problems are drawn from these, and one page goes to the PDF. Every exit before the saving
 * returns cancelled, even when the problems cannot be drawn.
 */
#include "app/answersfromcode.h"

#include "app/pdfsaving.h"
#include "core/answeraddress.h"
#include "core/answercode.h"
#include "core/classset.h"
#include "core/pdffilename.h"
#include "sheet/sheetpdf.h"

Outcome SaveAnswersFromCode(const WorksheetSettings &base,
                            const QString &answerAddress,
                            WindowDialogs &dialogs)
{
    QString typed;
    std::optional<CodedSheet> sheet;
    while (!sheet) {
        typed = dialogs.askAnswerCode(typed);
        // Only a null string ends the loop; an empty one is read as a code like any other.
        if (typed.isNull())
            return Outcome::cancelled();
        const AnswerCodeReading reading = ReadAnswerCode(typed, base);
        if (!reading.Sheet)
            dialogs.showMessage(reading.Message);
        sheet = reading.Sheet;
    }
    ProblemSet set;
    if (!DrawCodedSheet(*sheet, set)) {
        dialogs.showMessage(
                QStringLiteral("このコードのプリントは、このバージョンでは作れません。"));
        return Outcome::cancelled();
    }
    SheetTexts texts;
    texts.TitleText = sheet->Title;
    const SheetTexts answerTexts = AnswerPageTexts(texts);
    const QString chosen = dialogs.choosePdfPath(SuggestedPdfPath(answerTexts.TitleText));
    if (chosen.isEmpty())
        return Outcome::cancelled();
    // The page points to the local set, which must outlive the saving.
    SheetPage page{
            AnswerPageSettings(sheet->Settings), answerTexts, &set, sheet->Number, QString()};
    // Built from the decoded sheet, not copied from the typed text.
    page.Code = AnswerCodeOf(sheet->Settings, sheet->Seed, sheet->Number);
    PutAnswerLink(page, answerAddress);
    const Outcome saved = SaveSheetPdf(WithPdfSuffix(chosen), answerTexts.TitleText, {page});
    if (saved.result == Outcome::Failed)
        dialogs.showMessage(saved.message);
    return saved;
}
