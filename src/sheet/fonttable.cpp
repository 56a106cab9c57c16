#include "sheet/fonttable.h"

#include <QFont>

namespace {
// IPAGothic and IPAMincho keep every ASCII character at exactly half the width of a
// full-width one, as ＭＳ ゴシック and ＭＳ 明朝 do, so the sheet's columns line up.
// The later choices are only for machines without the IPA fonts.
QStringList gothic()
{
    return {QStringLiteral("IPAGothic"),
            QStringLiteral("TakaoGothic"),
            QStringLiteral("VL Gothic"),
            QStringLiteral("Noto Sans Mono CJK JP"),
            QStringLiteral("Noto Sans CJK JP")};
}

QStringList mincho()
{
    return {QStringLiteral("IPAMincho"),
            QStringLiteral("TakaoMincho"),
            QStringLiteral("Noto Serif CJK JP"),
            QStringLiteral("IPAGothic")};
}

QStringList proportionalGothic()
{
    return {QStringLiteral("IPAPGothic"),
            QStringLiteral("TakaoPGothic"),
            QStringLiteral("VL PGothic"),
            QStringLiteral("Noto Sans CJK JP"),
            QStringLiteral("IPAGothic")};
}

QStringList proportionalMincho()
{
    return {QStringLiteral("IPAPMincho"),
            QStringLiteral("TakaoPMincho"),
            QStringLiteral("Noto Serif CJK JP"),
            QStringLiteral("IPAMincho")};
}
} // namespace

const QList<FontSubstitution> &FontTable()
{
    // Ｍ Ｓ Ｐ are the full-width letters U+FF2D, U+FF33, U+FF30, followed by one ASCII blank.
    static const QList<FontSubstitution> table{
            {QStringLiteral("ＭＳ ゴシック"), gothic()},
            {QStringLiteral("MS Gothic"), gothic()},
            {QStringLiteral("ＭＳ 明朝"), mincho()},
            {QStringLiteral("MS Mincho"), mincho()},
            {QStringLiteral("ＭＳ Ｐゴシック"), proportionalGothic()},
            {QStringLiteral("MS PGothic"), proportionalGothic()},
            {QStringLiteral("ＭＳ Ｐ明朝"), proportionalMincho()},
            {QStringLiteral("MS PMincho"), proportionalMincho()},
            {QStringLiteral("MS UI Gothic"), proportionalGothic()},
    };
    return table;
}

void InstallFontSubstitutions()
{
    for (const FontSubstitution &row : FontTable())
        QFont::insertSubstitutions(row.Name, row.Replacements);
}
