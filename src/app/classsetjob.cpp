#include "app/classsetjob.h"

#include "app/pdfsaving.h"
#include "app/sheetprinter.h"
#include "core/answeraddress.h"
#include "core/answercode.h"
#include "core/generationdriver.h"
#include "core/pdffilename.h"
#include "sheet/sheetpdf.h"

namespace {
// The job's dialogs, through which every message of the job goes: the progress is ended
// before a message is shown, so that a failed set never looks finished (or still running)
// under a progress that still stands, 中止 and all.
class ProgressEndingDialogs : public Dialogs
{
public:
    ProgressEndingDialogs(Dialogs &dialogs, std::unique_ptr<Progress> &progress)
        : m_dialogs(dialogs)
        , m_progress(progress)
    {}

    void showMessage(const QString &text) override
    {
        m_progress.reset();
        m_dialogs.showMessage(text);
    }
    FontChoice chooseFont(const FontChoice &preset) override
    {
        return m_dialogs.chooseFont(preset);
    }
    quint32 chooseColor() override { return m_dialogs.chooseColor(); }

private:
    Dialogs &m_dialogs;
    std::unique_ptr<Progress> &m_progress;
};
} // namespace

Outcome MakeClassSet(const WorksheetSettings &settings,
                     const SheetTexts &texts,
                     const QString &answerAddress,
                     RandomSource &source,
                     WindowDialogs &dialogs,
                     SheetPrinter &printer,
                     ClassSetChoice &choice)
{
    if (!KindChosen(settings)) // the window has said so already
        return Outcome::cancelled();
    const std::optional<ClassSetChoice> chosen = dialogs.chooseClassSet(choice);
    if (!chosen)
        return Outcome::cancelled();
    choice = *chosen;
    QString path;
    if (choice.Output == ClassSetOutput::PdfFile) {
        path = dialogs.choosePdfPath(SuggestedClassSetPdfPath(texts.TitleText, choice.Sheets));
        if (path.isEmpty())
            return Outcome::cancelled();
        path = WithPdfSuffix(path);
    }

    const std::uint64_t seed = source.reseedFromClock();
    const std::vector<ProblemSet> sets = GenerateClassSet(settings, choice.Sheets, source);
    if (sets.empty())
        return Outcome::cancelled();
    std::vector<SheetPage> pages = ClassSetPages(settings, texts, sets, choice.Answers);
    PutAnswerCodes(pages, settings, seed);
    for (SheetPage &page : pages)
        PutAnswerLink(page, answerAddress);
    std::unique_ptr<Progress> progress = dialogs.startProgress(
            QStringLiteral("%1 枚をまとめて作っています…").arg(choice.Sheets), int(pages.size()));
    ProgressEndingDialogs jobDialogs(dialogs, progress);
    // A job whose progress has ended has been told to the user: nothing more to do.
    const auto advance = [&](int done) {
        return progress && progress->Advance(done);
    };

    if (choice.Output == ClassSetOutput::Printer)
        return printer.printPages(pages,
                                  advance,
                                  // An answer page after each sheet would land on the sheet's back.
                                  choice.Answers == AnswerPages::Each
                                          ? SheetPrinter::Sides::OneSided
                                          : SheetPrinter::Sides::AsChosen,
                                  jobDialogs);
    const Outcome saved = SaveSheetPdf(path, texts.TitleText, pages, advance);
    if (saved.result == Outcome::Failed)
        jobDialogs.showMessage(saved.message);
    return saved;
}
