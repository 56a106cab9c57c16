#pragma once

#include "core/problemset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

// One page of a PDF or a print job: a sheet as DrawSheet draws it, and the number of the
// sheet within a class set, which pupils' sheets and their answer pages both carry.
struct SheetPage
{
    WorksheetSettings Settings;
    SheetTexts Texts;
    const ProblemSet *Set = nullptr; // outlives the page
    int Number = 0;                  // "No. n" in the bottom right corner; 0 for none
    QString Code = {};               // its answer code, beside the number; empty for none
    QString Link = {}; // the address of its answer page, printed as a QR code; empty for none
};
