#include "app/mainwindowmenu.h"

#include "app/mainwindow.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

struct MenuEntry
{
    const char *Name;
    QString Text; // with its mnemonic, the Japanese way: "印刷(&P)…"
    // The desktop's own keys for the action; where it has none (a Windows-like key scheme
    // has no Quit), the usual ones.
    QKeySequence::StandardKey Standard;
    QKeySequence Usual;
    void (MainWindow::*Handler)();
    bool Separated = false; // a line above the entry
    bool Checkable = false; // a choice that stays ticked, not a command
};

struct MenuRow
{
    QString Title;
    std::vector<MenuEntry> Entries;
};

const std::vector<MenuRow> &Menus()
{
    // clang-format off
    static const std::vector<MenuRow> menus{
        {QStringLiteral("ファイル(&F)"), {
            {"actionSavePdf", QStringLiteral("PDFに保存(&S)…"), QKeySequence::Save, QKeySequence(u"Ctrl+S"_s), &MainWindow::savePdf},
            {"actionClassSet", QStringLiteral("まとめて作る(&M)…"), QKeySequence::UnknownKey, QKeySequence(u"Ctrl+M"_s), &MainWindow::makeClassSet},
            {"actionPreview", QStringLiteral("印刷イメージ(&V)"), QKeySequence::UnknownKey, QKeySequence(u"Ctrl+E"_s), &MainWindow::showPreview, true},
            {"actionPrint", QStringLiteral("印刷(&P)…"), QKeySequence::Print, QKeySequence(u"Ctrl+P"_s), &MainWindow::print},
            {"actionPrinterSetup", QStringLiteral("プリンターの設定(&R)…"), QKeySequence::UnknownKey, QKeySequence(), &MainWindow::showPrinterSetup},
            {"actionQuit", QStringLiteral("終了(&X)"), QKeySequence::Quit, QKeySequence(u"Ctrl+Q"_s), &MainWindow::quit, true},
        }},
        {QStringLiteral("設定(&S)"), {
            {"actionColumnsForm", QStringLiteral("筆算の形で並べる(&C)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindow::toggleColumnsForm, false, true},
        }},
        {QStringLiteral("ヘルプ(&H)"), {
            {"actionHelp", QStringLiteral("使い方(&H)"), QKeySequence::HelpContents, QKeySequence(u"F1"_s), &MainWindow::showHelp},
            {"actionAbout", QStringLiteral("ヌカポルについて(&A)"), QKeySequence::UnknownKey, QKeySequence(), &MainWindow::showAbout},
        }},
    };
    // clang-format on
    return menus;
}

} // namespace

QMenuBar *BuildMainWindowMenu(MainWindow *form)
{
    auto *bar = new QMenuBar(form);
    bar->setObjectName(QStringLiteral("menuBar"));
    bar->setNativeMenuBar(false);
    for (const MenuRow &row : Menus()) {
        QMenu *menu = bar->addMenu(row.Title);
        for (const MenuEntry &entry : row.Entries) {
            if (entry.Separated)
                menu->addSeparator();
            QAction *action = menu->addAction(entry.Text);
            action->setObjectName(QLatin1String(entry.Name));
            action->setCheckable(entry.Checkable);
            const QList<QKeySequence> standard = QKeySequence::keyBindings(entry.Standard);
            if (!standard.isEmpty() || !entry.Usual.isEmpty())
                action->setShortcuts(standard.isEmpty() ? QList<QKeySequence>{entry.Usual}
                                                        : standard);
            QObject::connect(action, &QAction::triggered, form, entry.Handler);
        }
    }
    return bar;
}
