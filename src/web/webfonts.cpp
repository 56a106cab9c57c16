/*
 * Builds the font list from five fixed names, then adds installed Japanese families, leaving out
 * duplicates and those the system marks private.
 */
#include "web/webfonts.h"

#include "core/sheetwords.h"

#include <QFontDatabase>

QStringList ProblemFonts()
{
    QStringList fonts{FontName::Gothic,
                      FontName::Mincho,
                      FontName::PGothic,
                      FontName::PMincho,
                      FontName::UIGothic};
    for (const QString &family : QFontDatabase::families(QFontDatabase::Japanese)) {
        if (!fonts.contains(family) && !QFontDatabase::isPrivateFamily(family))
            fonts.append(family);
    }
    return fonts;
}
