#pragma once

#include "core/dialogs.h"

#include <QList>
#include <QStringList>

#include <optional>

// Answers the dialogs from a script instead of showing them: an empty optional is a
// cancelled dialog. Records what was asked so tests can check it.
class ScriptedDialogs : public Dialogs
{
public:
    void ShowMessage(const QString &text) override { messages.append(text); }

    FontChoice ChooseFont(const FontChoice &preset) override
    {
        fontPresets.append(preset);
        const std::optional<FontChoice> answer
                = fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
        return answer ? *answer : preset;
    }

    quint32 ChooseColor() override
    {
        ++colorDialogs;
        const std::optional<quint32> answer
                = colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
        if (answer)
            m_lastColor = *answer;
        return m_lastColor;
    }

    void ShowPrinterSetup() override { ++printerSetups; }

    QString ChoosePdfPath(const QString &suggested) override
    {
        pdfSuggestions.append(suggested);
        return pdfPaths.isEmpty() ? QString() : pdfPaths.takeFirst();
    }

    void ShowAbout(const QString &text) override { abouts.append(text); }

    QStringList messages;
    QList<FontChoice> fontPresets;
    QList<std::optional<FontChoice>> fontAnswers;
    QList<std::optional<quint32>> colorAnswers;
    int colorDialogs = 0;
    int printerSetups = 0;
    QStringList pdfSuggestions;
    QStringList pdfPaths; // what the save dialogs return in turn; none left is a cancel
    QStringList abouts;

private:
    quint32 m_lastColor = 0;
};
