#include "cli/commandline.h"
#include "app/keptsettings.h"
#include "app/mainwindow.h"
#include "app/programicon.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "core/sheetwords.h"
#include "sheet/fonttable.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char *argv[])
{
    // With arguments the program answers them and opens no window, unless they are a
    // sheet file to open in it (or hold no option at all, as "--" alone).
    QString sheetPath;
    if (HasCommandLine(argc, argv)) {
        const CommandLineRequest request = ReadCommandLine(argc, argv);
        if (request.What != CommandLineRequest::OpenSheet
            && request.What != CommandLineRequest::StartWindow)
            return RunCommandLine(request, argc, argv);
        sheetPath = request.SheetPath;
    }

    QApplication app(argc, argv);
    // Every window of the program, and the task bar, show its own icon.
    QApplication::setWindowIcon(ProgramIcon());
    InstallFontSubstitutions();
#ifdef Q_OS_WIN
    // Qt 6.4's font dialog reads past the end of an empty style list when the desktop's
    // font family has no style Qt can use, as wine's "MS Shell Dlg": the window's own face
    // serves instead.
    if (QFontDatabase::styles(QGuiApplication::font().family()).isEmpty()) {
        QFont usable = QGuiApplication::font();
        usable.setFamily(QFontInfo(QFont(FontName::UIGothic)).family());
        QGuiApplication::setFont(usable);
    }
#endif

    // Qt's own texts (dialog buttons, the font, colour and print dialogs) in the desktop's
    // language; without a translation for it they stay in English.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(),
                          QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTranslator);

    SheetPrinter printer;
    QtDialogs dialogs;
    KeptSettings kept(KeptSettings::defaultPath());
    MainWindow form(dialogs, printer);
    dialogs.setParentWindow(&form);
    form.setKeptSettings(&kept);
    form.load();
    // Once the window is up, so that a message about the file stands over it.
    if (!sheetPath.isEmpty())
        QMetaObject::invokeMethod(
                &form, [&form, sheetPath] { form.openSheetFile(sheetPath); }, Qt::QueuedConnection);
    return app.exec();
}
