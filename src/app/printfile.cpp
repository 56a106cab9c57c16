/*
 * Joins a temporary print to its target: open() has to succeed first, then the printer writes to
 * temporaryPath(), and commit() or drawingFailure() ends the print.
 */
#include "app/printfile.h"

#include "app/temporaryprint.h"
#include "core/filefailure.h"

PrintFile::PrintFile(const QString &target)
    : m_target(target)
    , m_file(target)
{}

Outcome PrintFile::open()
{
    // The target goes first, so one that cannot be opened costs no temporary file.
    if (const Outcome opened = m_file.open(); !opened.done())
        return opened;
    return OpenTemporaryPrint(m_temporary);
}

Outcome PrintFile::commit()
{
    QByteArray document;
    if (const Outcome read = ReadTemporaryPrint(m_temporary, document); !read.done())
        return read;
    return m_file.commit(document);
}

Outcome PrintFile::drawingFailure()
{
    QByteArray document;
    // A failure found in the temporary file is returned ahead of the general message below.
    if (const Outcome read = ReadTemporaryPrint(m_temporary, document); !read.done())
        return read;
    return Outcome::failed(
            FileFailureMessage(m_target, QStringLiteral("PDF を作れませんでした。")));
}
