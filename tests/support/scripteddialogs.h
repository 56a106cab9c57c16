#pragma once

#include "app/windowdialogs.h"
#include "support/scriptedmodeldialogs.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Answers every dialog of the window from a script, as ScriptedModelDialogs answers the
// model's, and records what was asked.
class ScriptedDialogs : public ScriptedAnswers<WindowDialogs>
{
public:
    // Each answer does to the printer what the user did in the dialog and says whether
    // the dialog was accepted; without one left the dialog is cancelled untouched.
    bool choosePrinter(QPrinter &printer) override
    {
        ++printerDialogs;
        return printerAnswers.isEmpty() ? false : printerAnswers.takeFirst()(printer);
    }

    QString choosePdfPath(const QString &suggested) override
    {
        pdfSuggestions.append(suggested);
        return pdfPaths.isEmpty() ? QString() : pdfPaths.takeFirst();
    }

    QString chooseSheetSavePath(const QString &suggested) override
    {
        sheetSaveSuggestions.append(suggested);
        return sheetSavePaths.isEmpty() ? QString() : sheetSavePaths.takeFirst();
    }

    QString chooseSheetToOpen(const QString &folder) override
    {
        sheetOpenFolders.append(folder);
        return sheetOpenPaths.isEmpty() ? QString() : sheetOpenPaths.takeFirst();
    }

    void showAbout(const QString &text) override { abouts.append(text); }

    std::optional<ClassSetChoice> chooseClassSet(const ClassSetChoice &preset) override
    {
        classSetPresets.append(preset);
        return classSetAnswers.isEmpty() ? std::nullopt : classSetAnswers.takeFirst();
    }

    std::optional<MixChoice> chooseMix(int grade, const MixChoice &preset, int cells) override
    {
        mixPresets.append({grade, preset, cells});
        if (!mixWork.isEmpty()) {
            // The real dialog, worked by the script as a user would, answers as Qt's does.
            MixDialog dialog(grade, preset, cells);
            mixWork.takeFirst()(dialog);
            if (dialog.result() != QDialog::Accepted)
                return std::nullopt;
            return dialog.choice();
        }
        return mixAnswers.isEmpty() ? std::nullopt : mixAnswers.takeFirst();
    }

    QString askAnswerCode(const QString &typed) override
    {
        codeTyped.append(typed);
        return codeAnswers.isEmpty() ? QString() : codeAnswers.takeFirst();
    }

    std::optional<QString> askAnswerAddress(const QString &typed) override
    {
        addressTyped.append(typed);
        return addressAnswers.isEmpty() ? std::nullopt : addressAnswers.takeFirst();
    }

    // Records how many progresses still stand as the message is shown.
    void showMessage(const QString &text) override
    {
        progressesAtMessages.append(liveProgresses);
        ScriptedAnswers<WindowDialogs>::showMessage(text);
    }

    // Records each step; stops the job once `stopAfter` steps are done (never when -1).
    std::unique_ptr<Progress> startProgress(const QString &text, int steps) override
    {
        progressTexts.append(text);
        progressSteps.append(steps);
        progressDone.append(0);
        return std::make_unique<ScriptedProgress>(*this, int(progressDone.size()) - 1);
    }

    QList<std::function<bool(QPrinter &)>> printerAnswers;
    int printerDialogs = 0;
    QStringList pdfSuggestions;
    QStringList pdfPaths; // what the save dialogs return in turn; none left is a cancel
    QStringList sheetSaveSuggestions;
    QStringList sheetSavePaths; // what the sheet save dialogs return in turn; none left cancels
    QStringList sheetOpenFolders;
    QStringList sheetOpenPaths; // what the open dialogs return in turn; none left cancels
    QStringList abouts;
    QList<ClassSetChoice> classSetPresets;
    QList<std::optional<ClassSetChoice>> classSetAnswers; // none left is a cancel
    struct MixAsked
    {
        int Grade;
        MixChoice Preset;
        int Cells;
    };
    QList<MixAsked> mixPresets;
    QList<std::optional<MixChoice>> mixAnswers; // none left is a cancel
    // Before any answer: each works a real dialog (ending with 作る or not) in turn.
    QList<std::function<void(MixDialog &)>> mixWork;
    QStringList codeTyped;    // what each code box opened on
    QStringList codeAnswers;  // what the code boxes return in turn; none left is a cancel
    QStringList addressTyped; // what each address box opened on
    QList<std::optional<QString>> addressAnswers; // in turn; none left is a cancel
    QStringList progressTexts;
    QList<int> progressSteps;
    QList<int> progressDone; // the last step each progress was told
    int stopAfter = -1;
    int liveProgresses = 0;          // progresses started and not yet ended
    QList<int> progressesAtMessages; // how many stood over each message, in turn

private:
    class ScriptedProgress : public Progress
    {
    public:
        ScriptedProgress(ScriptedDialogs &dialogs, int index)
            : m_dialogs(dialogs)
            , m_index(index)
        {
            ++m_dialogs.liveProgresses;
        }
        ~ScriptedProgress() override { --m_dialogs.liveProgresses; }

        bool Advance(int done) override
        {
            m_dialogs.progressDone[m_index] = done;
            return m_dialogs.stopAfter < 0 || done < m_dialogs.stopAfter;
        }

    private:
        ScriptedDialogs &m_dialogs;
        int m_index;
    };
};
