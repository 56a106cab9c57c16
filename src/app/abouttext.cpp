/*
 * Builds the about text as one string: fixed lines on the program first, then a line for each
 * installed font family with the requested names it draws.
 */
#include "app/abouttext.h"

#include "core/programinfo.h"
#include "sheet/fonttable.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

QString AboutText()
{
    QStringList lines{ProgramName() + QStringLiteral("　バージョン ") + ProgramVersion(),
                      QStringLiteral("小学校1〜3年生の算数プリントを作ります。"),
                      QStringLiteral("ライセンス: ") + ProgramLicence(),
                      QString(),
                      QStringLiteral("描くのに使っているフォント:")};
    // Each installed family once, with the names it stands in for.
    std::vector<std::pair<QString, QStringList>> families;
    for (const FontSubstitution &row : FontTable()) {
        // QFontInfo reports the family Qt matched on this machine; QFont::family() would only give
        // back the requested name.
        const QString family = QFontInfo(QFont(row.Name)).family();
        // A linear search in a vector keeps the families in the order the table first leads to
        // them.
        auto it = std::find_if(
                families.begin(), families.end(), [&](const auto &f) { return f.first == family; });
        if (it == families.end())
            families.emplace_back(family, QStringList{row.Name});
        else
            it->second.append(row.Name);
    }
    for (const auto &[family, names] : families)
        lines.append(QStringLiteral("　%1（%2）").arg(family, names.join(QStringLiteral("、"))));
    return lines.join(QLatin1Char('\n'));
}
