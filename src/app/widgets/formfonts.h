#pragma once

#include <QFont>
#include <QString>

// The font names the windows ask for. The font table maps them to installed fonts.
// Ｍ Ｓ Ｐ are full-width letters (U+FF2D, U+FF33, U+FF30), followed by one ASCII blank.
namespace FontName {
inline const QString Gothic = QStringLiteral("ＭＳ ゴシック");
inline const QString PGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString PMincho = QStringLiteral("ＭＳ Ｐ明朝");
inline const QString UIGothic = QStringLiteral("MS UI Gothic");
} // namespace FontName

class QWidget;

// A control's font as the layout tables give it; an empty family keeps the window's font.
struct FontLook
{
    QString Family;
    qreal Size = 0; // points
    bool Bold = false;
};

void ApplyFont(QWidget *control, const FontLook &font);

// A font of the given family and point size.
QFont FormFont(const QString &family, qreal points, bool bold = false);

// The font of every control that names none: ＭＳ Ｐゴシック 9.
QFont DefaultFormFont();
