#pragma once

#include <QString>
#include <QTemporaryFile>

// A print into a PDF file. The printer writes into a temporary file beside the target,
// which replaces the target only once it is a whole PDF: a full disk or a failed write
// leaves an existing file of that name as it was, and no broken file behind.
class PrintFile
{
public:
    explicit PrintFile(const QString &target);

    // Makes the temporary file. Returns why the target cannot be written, empty when it can.
    QString open();
    QString temporaryPath() const { return m_temporary.fileName(); }

    // Checks what was written and moves it over the target. Returns why that failed,
    // empty when the target now holds the new file. Without it the temporary file goes
    // when this object does.
    QString commit();

    // Why the printer could not write the temporary file.
    QString writeFailure() const;

private:
    QString m_target;
    QString m_folder;
    QTemporaryFile m_temporary;
};
