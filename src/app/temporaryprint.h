#pragma once

#include "core/outcome.h"

#include <QByteArray>
#include <QTemporaryFile>

// The file a print is drawn into before it goes anywhere: a PDF in the program's temporary
// folder (QDir::tempPath(), which TMPDIR sets). Qt's printer does not look at what its
// writes did, so what it left there is checked before it is used; a failure names the
// temporary folder, not the printer or the target.

// Makes the (closed, still empty) file for the printer to write into.
Outcome OpenTemporaryPrint(QTemporaryFile &file);

// The whole PDF the printer wrote into the file; a failure when it is not whole.
Outcome ReadTemporaryPrint(QTemporaryFile &file, QByteArray &document);
