#pragma once

#include <QString>

// The longest text a box holds (a line edit's own limit), in UTF-16 units.
inline constexpr int MaximumSheetTextLength = 32767;

// The three free texts of a sheet, as they stand in the main window's text boxes.
struct SheetTexts
{
    QString TitleText = QStringLiteral("タイトル");
    QString InstructionText = QStringLiteral("問題をときましょう。");
    // 名前（, blank, U+3000, four blanks, three U+3000, ）
    QString NameText = QStringLiteral("名前（ 　    　　　）");

    bool operator==(const SheetTexts &) const = default;
};
