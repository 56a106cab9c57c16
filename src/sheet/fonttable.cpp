#include "sheet/fonttable.h"

#include "core/sheetwords.h"

#include <QFont>

#ifdef Q_OS_WIN
#    include <QCoreApplication>
#    include <QDir>
#    include <QFontDatabase>
#endif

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
    // Each name as the user sees it, then its ASCII spelling.
    static const QList<FontSubstitution> table{
            {FontName::Gothic, gothic()},
            {QStringLiteral("MS Gothic"), gothic()},
            {FontName::Mincho, mincho()},
            {QStringLiteral("MS Mincho"), mincho()},
            {FontName::PGothic, proportionalGothic()},
            {QStringLiteral("MS PGothic"), proportionalGothic()},
            {FontName::PMincho, proportionalMincho()},
            {QStringLiteral("MS PMincho"), proportionalMincho()},
            {FontName::UIGothic, proportionalGothic()},
    };
    return table;
}

#ifdef Q_OS_WIN
// Windows has the ＭＳ fonts of its own and draws with them as they are. Where one is missing
// the IPA fonts shipped in the program's fonts folder stand in, loaded only then.
void InstallFontSubstitutions()
{
    bool loaded = false;
    for (const FontSubstitution &row : FontTable()) {
        if (QFontDatabase::hasFamily(row.Name))
            continue;
        if (!loaded) {
            const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
            for (const QString &file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
                QFontDatabase::addApplicationFont(folder.filePath(file));
            loaded = true;
        }
        QFont::insertSubstitutions(row.Name, row.Replacements);
    }
}
#else
void InstallFontSubstitutions()
{
    for (const FontSubstitution &row : FontTable())
        QFont::insertSubstitutions(row.Name, row.Replacements);
}
#endif
