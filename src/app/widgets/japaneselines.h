#pragma once

#include <QStringList>

class QFontMetricsF;

// Breaks a text into lines no wider than `width`, where Japanese text may break: between
// phrases (after 、 and 。, after a closing bracket, before an opening one, where a run of
// kana gives way to kanji, katakana or Latin), never before 、 。 ） 」 small kana or ー and
// never after （ 「 ① or ※, so that no line starts with punctuation and no word such as
// ください is split. Blanks (U+3000 or ASCII) stay at the end of the line they follow and
// do not count towards its width. A phrase wider than a whole line is broken between its
// characters. The text's own line ends end lines too. The lines hold every character of
// the text, in order, but the line ends.
QStringList JapaneseLines(const QString &text, const QFontMetricsF &metrics, qreal width);

// The width a line takes on the screen: its trailing blanks left out.
qreal JapaneseLineWidth(const QString &line, const QFontMetricsF &metrics);

// The text without its runs of two or more ideographic spaces (U+3000): such runs were
// written to push the words after them onto a new line at one label width, and at any
// other they would show as gaps inside a line. Single ones stay.
QString WithoutSpaceRuns(const QString &text);
