#pragma once

#include "core/sheetoption.h"

#include <vector>

// The option table: one row for every option of every front end, in the order they are
// read and listed. A new option is one row here; mark it for the front ends that take it.
const std::vector<SheetOption> &SheetOptions();

// The row of a name or of a one-letter name; nullptr for none.
const SheetOption *FindSheetOption(const QString &name);
