#pragma once

#include "core/classset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// One sheet, or a class set of them, as a front end asks for it: the sheet as the window
// would have it after the same choices, and how many of it to make. Every front end fills
// it through the one option table (core/sheetoptions.h).
struct SheetRequest
{
    WorksheetSettings Settings;
    SheetTexts Texts;
    bool ClassSet = false; // sheets or answer pages asked for: numbered sheets of a class set
    int Sheets = 1;
    AnswerPages Answers = AnswerPages::None;
    std::optional<std::uint64_t> Seed; // none: the problems come from the clock
    // --readable: where the grid would print its problems too small to read, the largest
    // grid that does not (fewer down, then fewer across) is made instead.
    bool ReadableGrid = false;
    // From an answer code: only the answer page of sheet n of the class set drawn from the
    // seed (0: of the sheet on its own), its texts already an answer page's.
    std::optional<int> AnswerPageOf;
    // The school's web edition (core/answeraddress.h): with it every page with a code also
    // carries a QR code of its answer page. Empty for none.
    QString AnswerAddress;

    // The command line's files: the sheet file read, and the PDF to write.
    QString SheetPath;
    QString PdfPath;

    // What the sheet file held that was skipped, and choices that cannot show on the
    // sheet: said before the sheet is made; it is made all the same.
    QStringList Notes;
    QStringList Warnings;
};
