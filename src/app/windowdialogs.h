#pragma once

#include "app/mixdialog.h"
#include "app/progress.h"
#include "core/classset.h"
#include "core/dialogs.h"

#include <QString>

#include <memory>
#include <optional>

class QPrinter;

// The dialogs the window's own commands need beyond the model's: the printer, the save
// path, the about box, まとめて作る, the codes and addresses typed in, and a long job's
// progress. QtDialogs shows Qt's;
// tests answer through their own.
class WindowDialogs : public Dialogs
{
public:
    // The system's print dialog on this printer, which it changes as the user chooses.
    // Returns whether it was accepted; keeping what a cancelled one must not change is
    // the caller's part.
    virtual bool choosePrinter(QPrinter &printer) = 0;

    // The save dialog for a PDF, opening on the suggested path (folder and file name). It
    // asks before replacing an existing file. Returns the chosen path, empty when cancelled.
    virtual QString choosePdfPath(const QString &suggested) = 0;

    // The save dialog for a sheet file (.nukaporu), opening on the suggested path. It asks
    // before replacing an existing file. Returns the chosen path, empty when cancelled.
    virtual QString chooseSheetSavePath(const QString &suggested) = 0;

    // The open dialog for a sheet file, opening in this folder. Returns the chosen file,
    // empty when cancelled.
    virtual QString chooseSheetToOpen(const QString &folder) = 0;

    // The about box, with one OK button; returns when it is closed.
    virtual void showAbout(const QString &text) = 0;

    // まとめて作る: how many sheets, which answer pages, and where to. Opens on the preset;
    // empty when cancelled.
    virtual std::optional<ClassSetChoice> chooseClassSet(const ClassSetChoice &preset) = 0;

    // 混ぜて作る: the kinds of the year and their cells, out of `cells`. Opens on the preset;
    // empty when cancelled.
    virtual std::optional<MixChoice> chooseMix(int grade, const MixChoice &preset, int cells) = 0;

    // 答えを出す: asks for the answer code printed on a sheet, the box opening on `typed`
    // (what was typed before, when it was refused). A null string when cancelled.
    virtual QString askAnswerCode(const QString &typed) = 0;

    // 答えのページのアドレス: asks for the address of the school's web edition, the box
    // opening on `typed` (the address set now, or what was typed when it was refused). An
    // empty string when the box was emptied; nothing when cancelled.
    virtual std::optional<QString> askAnswerAddress(const QString &typed) = 0;

    // Shows a long job's progress over `steps` steps with a 中止 button, for as long as the
    // returned object lives.
    virtual std::unique_ptr<Progress> startProgress(const QString &text, int steps) = 0;
};
