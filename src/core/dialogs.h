#pragma once

#include "core/fontchoice.h"

#include <QString>
#include <QtGlobal>

class QPrinter;

// The modal dialogs the handlers rely on. The program shows Qt's dialogs; tests answer
// through their own implementation, so no test ever waits on a real dialog.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // A message with one OK button; returns when it is closed.
    virtual void ShowMessage(const QString &text) = 0;

    // The font dialog, preset with the given name and size. A cancelled dialog
    // returns the preset unchanged.
    virtual FontChoice ChooseFont(const FontChoice &preset) = 0;

    // The colour dialog, red in the low byte. A cancelled dialog returns the colour
    // last chosen in it, black before any choice.
    virtual quint32 ChooseColor() = 0;

    // プリンターの設定 as a whole, on the printer 印刷 uses; nothing is handed in or read
    // back. A cancelled set-up changes nothing; a print system that does not answer gets
    // a message rather than a dialog that would hang.
    virtual void ShowPrinterSetup() = 0;

    // The system's print dialog on this printer, which it changes as the user chooses.
    // Returns whether it was accepted; keeping what a cancelled one must not change is
    // the caller's part.
    virtual bool ChoosePrinter(QPrinter &printer) = 0;
};
