#pragma once

#include "core/worksheetsettings.h"

#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMenu;

// The entries of ファイル → 百ます計算 and 設定 → 見出しの欄: what the window calls when one is
// chosen, and the actions it ticks from the settings afterwards.
struct DrillMenus
{
    std::vector<QAction *> Signs;  // なし first, then one a sign in table order
    std::vector<QAction *> Sizes;  // in table order
    QAction *FromOne = nullptr;    // かけ算を 1〜9 で
    std::vector<QAction *> Fields; // in the drill header's field order

    // Ticks the entries as the settings have them; the grid's size and 1〜9 are offered
    // while a grid is chosen, 1〜9 only for ×.
    void Show(const WorksheetSettings &settings) const;
};

struct DrillMenuHandlers
{
    std::function<void(const QString &sign)> ChooseSign; // empty for a sheet of the kinds
    std::function<void(const QString &size)> ChooseSize;
    std::function<void()> ToggleFromOne;
    std::function<void(bool WorksheetSettings::*field)> ToggleField;
};

// Fills the two submenus, each entry with its mnemonic.
DrillMenus FillDrillMenus(QMenu *grid, QMenu *header, const DrillMenuHandlers &handlers);
