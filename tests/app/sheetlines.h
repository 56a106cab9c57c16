#pragma once

#include "core/problemset.h"
#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QStringList>

// The lines a reader finds on a sheet, white space left out and empty lines dropped, as
// PdfText::Lines() reads them back: the header lines, each grid row with its numbers and
// inline answers, then the key below.
QStringList ExpectedSheetLines(const WorksheetSettings &settings,
                               const ProblemSet &set,
                               const SheetTexts &texts);
