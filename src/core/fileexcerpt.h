#pragma once

#include <QString>

// The most characters of a file's text a message quotes.
inline constexpr int LongestExcerpt = 40;

// A text read from a file, as a message quotes it: whole when it is short, else its start,
// "…" and its end, so that no file can make a message long. Line ends and other control
// characters show as blanks, and no character is split in two.
QString FileExcerpt(const QString &text);
