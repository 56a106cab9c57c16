#pragma once

#include <QString>

// Why a file could not be written, in the user's words: the one list of reasons every
// writer of the program gives, whatever front end shows them.

// What stands in the way before anything is written, empty when nothing does: a folder of
// that name, something that is not a regular file (a device, a pipe), a missing folder,
// a file that is write-protected. Only a new file or a regular file is ever replaced.
QString TargetFailure(const QString &path);

// The reason the system gave for a failed call, from its error number. When the call was
// making a file in `folder`, a refusal names that folder.
QString SystemFailure(int error, const QString &folder = QString());

// The reason Windows gave for a failed call, from its own error code (GetLastError()),
// which errno does not reflect: the same words as SystemFailure() for the same cause, and
// for a file that another program holds open, that. Known on every platform, so that the
// words can be checked anywhere.
QString WindowsFailure(unsigned long code, const QString &folder = QString());

// On Windows, when another program holds the file open so that it cannot be replaced (as
// a PDF viewer does), the reason; otherwise, and on other systems, empty.
QString HeldOpenFailure(const QString &path);

// The whole message: which file, then why.
QString FileFailureMessage(const QString &path, const QString &reason);

// The program's own temporary folder could not take what it had to hold.
QString TemporaryFolderFailure(const QString &folder, const QString &reason);
