#pragma once

#include "core/outcome.h"
#include "core/wholefile.h"

#include <QString>
#include <QTemporaryFile>

// A print into a PDF file. The printer writes into a temporary file in the program's
// temporary folder; only a whole PDF from there goes into the target, as a WholeFile. A
// full disk or a failed write leaves an existing file of that name as it was, and no
// broken file behind.
class PrintFile
{
public:
    explicit PrintFile(const QString &target);

    // Checks that the target can be written and makes the temporary file.
    Outcome open();
    QString temporaryPath() const { return m_temporary.fileName(); }

    // Checks what the printer wrote and puts it into the target. Without it the target
    // stays as it was.
    Outcome commit();

    // Why the printer could not make the file, from what it left in the temporary file.
    Outcome drawingFailure();

private:
    QString m_target;
    WholeFile m_file;
    QTemporaryFile m_temporary;
};
