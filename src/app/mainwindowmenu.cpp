/*
 * Builds the main window's menu bar from one static table. Menus() holds a row for each menu with
 * its entries in display order; BuildMainWindowMenu() walks the rows once and turns an entry
 * either into a submenu the window fills later or into an action with its shortcuts and handler.
 * Pointers to members tie the table to both sides: Handler picks the method called on the actions
 * object, Kept and Submenu pick the field of the returned struct that receives the new object.
 */
#include "app/mainwindowmenu.h"

#include "app/mainwindowactions.h"
#include "app/widgets/checkentry.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// Menus() fills the fields by position, so their order is part of the table; trailing ones may be
// left out and take the defaults here. An entry needs either Handler or Submenu: with neither,
// choosing it would call through a null member pointer.
struct MenuEntry
{
    const char *Name;
    // With its mnemonic, the Japanese way: "印刷(&P)"; "…" only where a dialog opens first.
    QString Text;
    // The desktop's own keys for the action; where it has none (a Windows-like key scheme
    // has no Quit), the usual ones.
    QKeySequence::StandardKey Standard;
    QKeySequence Usual;
    void (MainWindowActions::*Handler)();      // none for a submenu the window fills
    bool Separated = false;                    // a line above the entry
    bool Checkable = false;                    // a choice that stays ticked, not a command
    QAction *MainWindowMenu::*Kept = nullptr;  // where the window finds the entry again
    QMenu *MainWindowMenu::*Submenu = nullptr; // where the window finds its submenu
};

struct MenuRow
{
    QString Title;
    std::vector<MenuEntry> Entries;
};

// Built at the first call and kept until the program ends, so the builder can loop over it by
// reference. Submenu is the last field, which is why submenu entries spell out the false and
// nullptr values before it.
const std::vector<MenuRow> &Menus()
{
    // clang-format off
    static const std::vector<MenuRow> menus{
        {QStringLiteral("ファイル(&F)"), {
            {"actionOpenSheet", QStringLiteral("設定を開く(&O)…"), QKeySequence::Open, QKeySequence(u"Ctrl+O"_s), &MainWindowActions::openSheet},
            {"actionSaveSheet", QStringLiteral("設定を保存(&A)…"), QKeySequence::UnknownKey, QKeySequence(u"Ctrl+Shift+S"_s), &MainWindowActions::saveSheet},
            {"menuRecentSheets", QStringLiteral("最近使った設定(&T)"), QKeySequence::UnknownKey, QKeySequence(), nullptr, false, false, nullptr, &MainWindowMenu::recentSheets},
            {"actionSavePdf", QStringLiteral("PDFに保存(&S)…"), QKeySequence::Save, QKeySequence(u"Ctrl+S"_s), &MainWindowActions::savePdf, true},
            {"actionClassSet", QStringLiteral("まとめて作る(&M)…"), QKeySequence::UnknownKey, QKeySequence(u"Ctrl+M"_s), &MainWindowActions::makeClassSet},
            {"actionMix", QStringLiteral("混ぜて作る(&K)…"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::mixKinds},
            {"actionAnswersFromCode", QStringLiteral("答えを出す(&D)…"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::answersFromCode},
            {"menuGridDrill", QStringLiteral("百ます計算(&H)"), QKeySequence::UnknownKey, QKeySequence(), nullptr, false, false, nullptr, &MainWindowMenu::gridDrill},
            {"actionPreview", QStringLiteral("印刷イメージ(&V)"), QKeySequence::UnknownKey, QKeySequence(u"Ctrl+E"_s), &MainWindowActions::showPreview, true},
            {"actionPrint", QStringLiteral("印刷(&P)"), QKeySequence::Print, QKeySequence(u"Ctrl+P"_s), &MainWindowActions::print},
            {"actionPrinterSetup", QStringLiteral("プリンターの設定(&R)…"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::showPrinterSetup},
            {"actionQuit", QStringLiteral("終了(&X)"), QKeySequence::Quit, QKeySequence(u"Ctrl+Q"_s), &MainWindowActions::quit, true},
        }},
        {QStringLiteral("設定(&S)"), {
            {"actionColumnsForm", QStringLiteral("筆算の形で並べる(&C)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::toggleColumnsForm, false, true, &MainWindowMenu::columnsForm},
            {"actionSquares", QStringLiteral("マス目をつける(&G)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::toggleSquares, false, true, &MainWindowMenu::squares},
            {"actionNoRepeats", QStringLiteral("同じ問題を出さない(&N)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::toggleNoRepeats, false, true, &MainWindowMenu::noRepeats},
            {"menuDrillHeader", QStringLiteral("見出しの欄(&D)"), QKeySequence::UnknownKey, QKeySequence(), nullptr, true, false, nullptr, &MainWindowMenu::drillHeader},
            {"actionAnswerAddress", QStringLiteral("答えのページのアドレス(&W)…"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::chooseAnswerAddress, true},
            {"actionStartWithLast", QStringLiteral("前回の設定で始める(&L)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::toggleStartWithLast, true, true, &MainWindowMenu::startWithLast},
        }},
        {QStringLiteral("ヘルプ(&H)"), {
            {"actionHelp", QStringLiteral("使い方(&H)"), QKeySequence::HelpContents, QKeySequence(u"F1"_s), &MainWindowActions::showHelp},
            {"actionAbout", QStringLiteral("ヌカポルについて(&A)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindowActions::showAbout},
        }},
    };
    // clang-format on
    return menus;
}

} // namespace

// The menus and actions belong to form through the bar; the returned struct only points at them.
// The connections hold actions by reference, so it must outlive any use of the menu.
MainWindowMenu BuildMainWindowMenu(QWidget *form, MainWindowActions &actions)
{
    MainWindowMenu built;
    auto *bar = new QMenuBar(form);
    built.bar = bar;
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setNativeMenuBar(false);
    for (const MenuRow &row : Menus()) {
        QMenu *menu = bar->addMenu(row.Title);
        for (const MenuEntry &entry : row.Entries) {
            if (entry.Separated)
                menu->addSeparator();
            // Tick, shortcut and connection are for actions only, so a submenu skips the rest of
            // the loop; a Handler or Kept given with it would have no effect.
            if (entry.Submenu) {
                QMenu *submenu = menu->addMenu(entry.Text);
                submenu->setObjectName(QLatin1String(entry.Name));
                built.*entry.Submenu = submenu;
                continue;
            }
            QAction *action = menu->addAction(entry.Text);
            action->setObjectName(QLatin1String(entry.Name));
            action->setCheckable(entry.Checkable);
            if (entry.Checkable)
                ReadAsCheckEntry(action);
            // UnknownKey has no bindings, so 設定を保存 falls back to its Ctrl+Shift+S. Where the
            // platform does bind the standard key, its whole list is taken and Usual is dropped.
            // 混ぜて作る has neither and gets no shortcut.
            const QList<QKeySequence> standard = QKeySequence::keyBindings(entry.Standard);
            if (!standard.isEmpty() || !entry.Usual.isEmpty())
                action->setShortcuts(standard.isEmpty() ? QList<QKeySequence>{entry.Usual}
                                                        : standard);
            // The checked flag is not passed on: the tick has already changed when triggered
            // arrives, so a handler can read it from the action, as toggleStartWithLast() does.
            // Ticking an entry from code emits no triggered and runs no handler. With form as
            // context, the connection ends with the window.
            QObject::connect(action,
                             &QAction::triggered,
                             form,
                             [&actions, handler = entry.Handler] { (actions.*handler)(); });
            if (entry.Kept)
                built.*entry.Kept = action;
        }
    }
    return built;
}
