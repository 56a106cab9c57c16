#include "app/mainwindow.h"

// The main window's sheet on paper: 印刷イメージ, 印刷, PDFに保存, まとめて作る and the
// answer pages, with the answer code and the school's web address they carry.

#include "app/answersfromcode.h"
#include "app/classsetjob.h"
#include "app/keptsettings.h"
#include "app/pdfsaving.h"
#include "app/previewwindow.h"
#include "app/sheetprinter.h"
#include "core/answeraddress.h"
#include "core/answercode.h"

QString MainWindow::sheetCode() const
{
    // A code only for problems its seed draws again.
    const std::optional<std::uint64_t> seed = sheetFile().Seed;
    return seed ? AnswerCodeOf(m_settings, *seed, 0) : QString();
}

SheetPage MainWindow::sheetPage() const
{
    SheetPage page{m_settings, sheetTexts(), &m_set, 0, sheetCode(), QString()};
    PutAnswerLink(page, m_answerAddress);
    return page;
}

void MainWindow::showPreview()
{
    if (m_hold.holding())
        return;
    if (PreviewWindow *preview = ShowPreview(this, m_settings, m_set, sheetTexts(), m_dialogs)) {
        preview->setApplyGrid([this](const Readability &r) { applyReadableGrid(r); });
        preview->setPage([this] { return sheetPage(); });
        m_hold.hold(preview);
    }
}

void MainWindow::print()
{
    m_printer.printSheet(sheetPage(), m_dialogs);
}

void MainWindow::showPrinterSetup()
{
    m_printer.showPrinterSetup(m_dialogs);
}

void MainWindow::savePdf()
{
    SaveSheetAsPdf(sheetPage(), m_dialogs);
}

void MainWindow::makeClassSet()
{
    if (!kindChosenOrSay())
        return;
    sayFewProblemsOnce();
    MakeClassSet(m_settings,
                 sheetTexts(),
                 m_answerAddress,
                 *m_random,
                 m_dialogs,
                 m_printer,
                 m_classSetChoice);
}

void MainWindow::answersFromCode()
{
    SaveAnswersFromCode(m_settings, m_answerAddress, m_dialogs);
}

void MainWindow::chooseAnswerAddress()
{
    // Asked again on what was typed until it passes the check or is given up; a refused
    // address leaves the one set before.
    QString typed = m_answerAddress;
    for (;;) {
        const std::optional<QString> answer = m_dialogs.askAnswerAddress(typed);
        if (!answer)
            return;
        typed = answer->trimmed();
        const QString problem = typed.isEmpty() ? QString() : AnswerAddressProblem(typed);
        if (problem.isEmpty())
            break;
        m_dialogs.showMessage(problem);
    }
    m_answerAddress = typed;
    if (m_kept)
        m_kept->setAnswerAddress(m_answerAddress);
}
