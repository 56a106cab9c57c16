#pragma once

#include "core/sheettexts.h"
#include "core/worksheetsettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// A sheet kept in a file (.nukaporu): every setting, the three texts, and the seed of the
// problems on screen, so that opening it makes the same sheet and the same 200 problems.
struct SheetFile
{
    WorksheetSettings Settings;
    SheetTexts Texts;
    // The press the problems came from; empty when there were none to keep.
    std::optional<std::uint64_t> Seed;

    bool operator==(const SheetFile &) const = default;
};

// The file name's suffix, without its dot.
inline const QString SheetFileSuffix = QStringLiteral("nukaporu");

// The file dialogs' filter: "ヌカポルの設定 (*.nukaporu)".
QString SheetFileNameFilter();

// The path with the suffix added when it has none of its own.
QString WithSheetFileSuffix(const QString &path);

// The format written. A later program raises it only for a change an older one would
// misread; a key it merely adds is skipped by older programs with a note.
inline constexpr int SheetFileVersion = 1;

// The whole file: UTF-8 JSON.
QByteArray SheetFileBytes(const SheetFile &sheet);

struct SheetFileReading
{
    std::optional<SheetFile> Sheet; // empty when the file cannot be used
    QString Message;                // then why: names the file and what is wrong
    QStringList Notes;              // what was skipped: keys this version does not know
};

// The most notes a message lists; the rest are counted.
inline constexpr int ListedNotes = 2;

// The notes of a reading as one message: the first few, then how many more were skipped
// ("ほかに 38 個"), so that a file of thousands of unknown keys still gives a short message.
QString SheetNotesMessage(const QStringList &notes);

// Reads and checks a whole file with the ranges and choices of the window's own controls.
// A setting the file does not hold (one from a later version of the program) takes its
// value from `base`.
SheetFileReading ReadSheetFile(const QString &path, const SheetFile &base);

// The same for bytes already read; `path` names the file in the message.
SheetFileReading
ParseSheetFile(const QByteArray &bytes, const QString &path, const SheetFile &base);

// Why a text cannot stand in a sheet's text box, empty when it can. `what` names the box.
QString SheetTextFault(const QString &what, const QString &text);
