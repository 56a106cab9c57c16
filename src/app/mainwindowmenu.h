#pragma once

class MainWindow;
class QMenuBar;

// Creates the main window's menu bar: ファイル(F), 設定(S) and ヘルプ(H), each entry with its
// mnemonic and shortcut, connected to the same handler as the button that does the same. Each
// action's object name says what it does ("actionSavePdf" ...). The bar is in the window,
// never the desktop's global menu, so the window's look does not depend on the desktop.
QMenuBar *BuildMainWindowMenu(MainWindow *form);
