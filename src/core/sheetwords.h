#pragma once

#include <QString>

// The sheet's fixed words that more than one part of the program spells.

// The font names the settings start with and the windows ask for, spelled as the user
// sees them: Ｍ Ｓ Ｐ are the full-width letters U+FF2D, U+FF33, U+FF30, followed by one
// ASCII blank. The font table maps each to the installed fonts that stand in for it.
namespace FontName {
inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString Mincho = QStringLiteral("ＭＳ 明朝");
inline const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString PMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString UIGothic = QStringLiteral("MS UI Gothic");
} // namespace FontName

// The answer and numbering modes. A mode is stored and compared as the caption of its
// option button, so these are those captions.
namespace Mode {
inline const QString Off = QStringLiteral("なし");
inline const QString On = QStringLiteral("あり");
inline const QString Below = QStringLiteral("下につける"); // answers only: a key under the grid
} // namespace Mode
