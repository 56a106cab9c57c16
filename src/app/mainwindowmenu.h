#pragma once

class MainWindowActions;
class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The menu bar and the entries the window changes after it is built.
struct MainWindowMenu
{
    QMenuBar *bar = nullptr;
    QAction *columnsForm = nullptr;   // 筆算の形で並べる, ticked while the setting is on
    QAction *startWithLast = nullptr; // 前回の設定で始める, ticked while it is on
    QAction *noRepeats = nullptr;     // 同じ問題を出さない, ticked while the setting is on
    QMenu *recentSheets = nullptr;    // 最近使った設定, filled by the window
    QAction *squares = nullptr;       // マス目をつける, ticked while the setting is on
    QMenu *gridDrill = nullptr;       // 百ます計算, filled by the window
    QMenu *drillHeader = nullptr;     // 見出しの欄, filled by the window
};

// Creates the main window's menu bar: ファイル(F), 設定(S) and ヘルプ(H), each entry with its
// mnemonic and shortcut, connected to the same action as the button that does the same. Each
// action's object name says what it does ("actionSavePdf" ...). The bar is in the window,
// never the desktop's global menu, so the window's look does not depend on the desktop.
MainWindowMenu BuildMainWindowMenu(QWidget *form, MainWindowActions &actions);
