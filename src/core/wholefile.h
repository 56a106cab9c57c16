#pragma once

#include "core/outcome.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written as a whole or not at all. The bytes go into a new file beside it, every
// write checked as it happens (nothing is buffered where a failure could go unseen) and
// synced to the disk, which then replaces the old file in one step. A full disk or any
// other failure leaves an existing file byte for byte as it was and no file behind, and
// the message names the file and gives the system's reason. Only a new file or a regular
// file is replaced.
class WholeFile
{
public:
    explicit WholeFile(const QString &path);

    // Makes the new file, so that a file that cannot be written is told before the work
    // of making its contents.
    Outcome open();

    // Writes the bytes and puts the file in place. Without it, or when it fails, the new
    // file goes when this object does.
    Outcome commit(const QByteArray &bytes);

private:
    Outcome failed(const QString &reason) const;

    QString m_path;
    QSaveFile m_file;
};

// open() and commit() at once.
Outcome WriteWholeFile(const QString &path, const QByteArray &bytes);
