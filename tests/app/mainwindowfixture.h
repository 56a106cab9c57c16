#pragma once

// A loaded main window for each test, with dialogs answered by script and a printer of its
// own; closing it also destroys whatever other window the test left open.
#include "app/formprobe.h"
#include "app/keptsettings.h"
#include "app/mainwindow.h"
#include "app/sheetprinter.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

class MainWindowFixture
{
protected:
    // Loads the window; `end` stands for ending the program. Returns whether it is shown.
    bool openForm(std::function<void()> end = [] {})
    {
        m_dialogs = std::make_unique<ScriptedDialogs>();
        m_printer = std::make_unique<SheetPrinter>();
        m_form = std::make_unique<MainWindow>(*m_dialogs, *m_printer);
        m_form->setProgramEnd(std::move(end));
        m_form->load();
        return QTest::qWaitForWindowExposed(m_form.get());
    }

    void closeForm()
    {
        // Deleting a window deletes the popups it holds (a submenu), which are listed too.
        QList<QPointer<QWidget>> windows;
        for (QWidget *window : QApplication::topLevelWidgets())
            windows.append(window);
        for (const QPointer<QWidget> &window : windows) {
            if (window && window != m_form.get())
                delete window.data();
        }
        m_form.reset();
        m_printer.reset();
        m_dialogs.reset();
    }

    QPushButton *button(const char *name) const
    {
        return Probe::child<QPushButton>(m_form.get(), QLatin1String(name));
    }

    QListWidget *list() const
    {
        return Probe::child<QListWidget>(m_form.get(), QStringLiteral("List1"));
    }

    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<SheetPrinter> m_printer;
    std::unique_ptr<MainWindow> m_form;
};

// A second window beside the fixture's, as a second run of the program would have it.
struct FreshWindow
{
    explicit FreshWindow(KeptSettings *kept = nullptr)
        : form(dialogs, printer)
    {
        form.setKeptSettings(kept);
        form.setProgramEnd([] {});
        form.load();
    }

    ScriptedDialogs dialogs;
    SheetPrinter printer;
    MainWindow form;
};
