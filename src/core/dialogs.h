#pragma once

#include "core/fontchoice.h"

#include <QString>
#include <QtGlobal>

// What the model asks of whoever shows it: a message, a font, a colour. The window shows
// Qt's dialogs; tests answer through their own implementation, so no test ever waits on a
// real dialog.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message with one OK button; returns when it is closed.
    virtual void showMessage(const QString &text) = 0;

    // The font dialog, preset with the given name and size. A cancelled dialog
    // returns the preset unchanged.
    virtual FontChoice chooseFont(const FontChoice &preset) = 0;

    // The colour dialog, red in the low byte. A cancelled dialog returns the colour
    // last chosen in it, black before any choice.
    virtual quint32 chooseColor() = 0;
};
