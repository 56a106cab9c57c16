/*
 * Runs one class-set job from start to finish: the dialogs settle the choice and the path, the
 * problem sets are generated and laid out as pages, and the pages go to the printer or a PDF file.
 * Before the pages are made, a step that yields nothing ends the job as cancelled.
 */
#include "app/classsetjob.h"

#include "app/pdfsaving.h"
#include "app/sheetprinter.h"
#include "core/generationdriver.h"
#include "core/pdffilename.h"
#include "sheet/sheetpdf.h"

Outcome MakeClassSet(const WorksheetSettings &settings,
                     const SheetTexts &texts,
                     RandomSource &source,
                     WindowDialogs &dialogs,
                     SheetPrinter &printer,
                     ClassSetChoice &choice)
{
    if (!KindChosen(settings)) // the window has said so already
        return Outcome::cancelled();
    const std::optional<ClassSetChoice> chosen = dialogs.ChooseClassSet(choice);
    if (!chosen)
        return Outcome::cancelled();
    // Stored before the save dialog, so the caller keeps the choice even when that dialog is
    // cancelled.
    choice = *chosen;
    QString path;
    if (choice.Output == ClassSetOutput::PdfFile) {
        path = dialogs.ChoosePdfPath(SuggestedClassSetPdfPath(texts.TitleText, choice.Sheets));
        if (path.isEmpty())
            return Outcome::cancelled();
        path = WithPdfSuffix(path);
    }

    // Reseeding waits for the dialogs, so cancelling one leaves the source untouched.
    source.ReseedFromClock();
    const std::vector<ProblemSet> sets = GenerateClassSet(settings, choice.Sheets, source);
    if (sets.empty())
        return Outcome::cancelled();
    // A SheetPage points at its ProblemSet, so the sets must outlive the pages.
    const std::vector<SheetPage> pages = ClassSetPages(settings, texts, sets, choice.Answers);
    const std::unique_ptr<Progress> progress = dialogs.StartProgress(
            QStringLiteral("%1 枚をまとめて作っています…").arg(choice.Sheets), int(pages.size()));
    const auto advance = [&](int done) {
        return progress->Advance(done);
    };

    if (choice.Output == ClassSetOutput::Printer)
        return printer.printPages(pages,
                                  advance,
                                  // An answer page after each sheet would land on the sheet's back.
                                  choice.Answers == AnswerPages::Each
                                          ? SheetPrinter::Sides::OneSided
                                          : SheetPrinter::Sides::AsChosen,
                                  dialogs);
    const Outcome saved = SaveSheetPdf(path, texts.TitleText, pages, advance);
    // SaveSheetPdf is not given the dialogs, so its failure is shown here; a cancelled save stays
    // silent.
    if (saved.result == Outcome::Failed)
        dialogs.ShowMessage(saved.message);
    return saved;
}
