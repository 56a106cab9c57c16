/*
 * Builds fonts from family, point size and weight; with an empty family, ApplyFont() ignores size
 * and bold too.
 */
#include "app/widgets/formfonts.h"

#include <QWidget>

QFont FormFont(const QString &family, qreal points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont DefaultFormFont()
{
    return FormFont(FontName::PGothic, 9);
}

void ApplyFont(QWidget *control, const FontLook &font)
{
    if (!font.Family.isEmpty())
        control->setFont(FormFont(font.Family, font.Size, font.Bold));
}
