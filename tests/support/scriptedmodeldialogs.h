#pragma once

#include "core/dialogs.h"

#include <QList>
#include <QStringList>

#include <optional>

// Answers the model's dialogs from a script instead of showing them: an empty optional is a
// cancelled dialog. Records what was asked so tests can check it. `Interface` is the dialog
// layer answered: the model's own, or one that adds to it.
template<typename Interface>
class ScriptedAnswers : public Interface
{
public:
    void showMessage(const QString &text) override { messages.append(text); }

    FontChoice chooseFont(const FontChoice &preset) override
    {
        fontPresets.append(preset);
        const std::optional<FontChoice> answer
                = fontAnswers.isEmpty() ? std::nullopt : fontAnswers.takeFirst();
        return answer ? *answer : preset;
    }

    quint32 chooseColor() override
    {
        ++colorDialogs;
        const std::optional<quint32> answer
                = colorAnswers.isEmpty() ? std::nullopt : colorAnswers.takeFirst();
        if (answer)
            m_lastColor = *answer;
        return m_lastColor;
    }

    QStringList messages;
    QList<FontChoice> fontPresets;
    QList<std::optional<FontChoice>> fontAnswers;
    QList<std::optional<quint32>> colorAnswers;
    int colorDialogs = 0;

private:
    quint32 m_lastColor = 0;
};

using ScriptedModelDialogs = ScriptedAnswers<Dialogs>;
