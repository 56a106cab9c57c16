#pragma once

#include <QString>

// Text pieces shared by the kinds. Each sign literal begins with one ASCII blank.
namespace Lit {
inline const QString Plus = QStringLiteral(" ＋");   // U+FF0B
inline const QString Minus = QStringLiteral(" －");  // U+FF0D
inline const QString Equals = QStringLiteral(" ＝"); // U+FF1D
inline const QString Times = QStringLiteral(" ×");   // U+00D7
inline const QString Divide = QStringLiteral(" ÷");  // U+00F7
inline const QString Ellipsis = QStringLiteral("…"); // U+2026
inline const QString Box = QStringLiteral("□");      // U+25A1
} // namespace Lit
