#pragma once

#include "core/classset.h"
#include "core/fontchoice.h"
#include "core/progress.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <optional>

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
    // The save dialog for a PDF, opening on the suggested path (folder and file name). It
    // asks before replacing an existing file. Returns the chosen path, empty when cancelled.
    virtual QString ChoosePdfPath(const QString &suggested) = 0;

    // The about box, with one OK button; returns when it is closed.
    virtual void ShowAbout(const QString &text) = 0;

    // まとめて作る: how many sheets, which answer pages, and where to. Opens on the preset;
    // empty when cancelled.
    virtual std::optional<ClassSetChoice> ChooseClassSet(const ClassSetChoice &preset) = 0;

    // Shows a long job's progress over `steps` steps with a 中止 button, for as long as the
    // returned object lives.
    virtual std::unique_ptr<Progress> StartProgress(const QString &text, int steps) = 0;
};
