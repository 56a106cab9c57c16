// Opens one window of the program as its user would reach it, and keeps it open until it is
// killed, for accessibility_check.py to read through the accessibility bus:
//   accessibilityhost main|help|preview|classset|mix|message|about|progress
#include "app/abouttext.h"
#include "app/classsetdialog.h"
#include "app/mainwindow.h"
#include "app/mixdialog.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "core/generationdriver.h"
#include "sheet/fonttable.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    InstallFontSubstitutions();
    const QString which = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    SheetPrinter printer;
    QtDialogs dialogs;
    MainWindow form(dialogs, printer);
    form.setProgramEnd([] {});
    dialogs.setParentWindow(&form);
    form.load();

    std::unique_ptr<ClassSetDialog> classSet;
    std::unique_ptr<MixDialog> mix;
    std::unique_ptr<Progress> progress;
    // Once the main window is up, as a user would go on from it.
    QTimer::singleShot(0, &form, [&] {
        if (which == QLatin1String("help")) {
            form.showHelp();
        } else if (which == QLatin1String("preview")) {
            form.findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(0);
            form.generate();
            form.showPreview();
        } else if (which == QLatin1String("classset")) {
            classSet = std::make_unique<ClassSetDialog>(ClassSetChoice{}, &form);
            classSet->show();
        } else if (which == QLatin1String("mix")) {
            // Two kinds of year 2 ticked, ten problems each, on the 20 cells of the grid.
            mix = std::make_unique<MixDialog>(2, MixChoice{{{7, 10}, {13, 10}}, false}, 20, &form);
            mix->show();
        } else if (which == QLatin1String("message")) {
            dialogs.showMessage(NoKindChosenMessage());
        } else if (which == QLatin1String("about")) {
            dialogs.showAbout(AboutText());
        } else if (which == QLatin1String("progress")) {
            // A job slow enough for the dialog to show itself, and never done.
            progress = dialogs.startProgress(QStringLiteral("30 枚をまとめて作っています…"), 600);
            auto *steps = new QTimer(&form);
            QObject::connect(steps, &QTimer::timeout, &form, [&progress, done = 0]() mutable {
                progress->Advance(std::min(++done, 599));
            });
            steps->start(100);
        } else if (which != QLatin1String("main")) {
            std::fprintf(stderr, "accessibilityhost: unknown window\n");
            QCoreApplication::exit(2);
        }
    });
    return app.exec();
}
