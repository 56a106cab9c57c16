// windowshot [--year Y] [--kind ROW] OUT.png
//
// Opens the main window offscreen as the program opens it, chooses a year and a kind as a
// teacher clicks them, and writes the window's picture, menu bar and all. The window pictures of
// the guides come from here, so that they show the window as it is.
#include "app/mainwindow.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QListWidget>
#include <QPixmap>
#include <QTextStream>

namespace {
int fail(int code, const QString &message)
{
    QTextStream(stderr) << "windowshot: " << message << Qt::endl;
    return code;
}

bool readInt(const QString &text, int low, int high, int &value)
{
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// The option button of a group by its place in it, as the window names them.
QAbstractButton *optionButton(QWidget *form, const char *group, int index)
{
    for (auto *button : form->findChildren<QAbstractButton *>(QLatin1String(group))) {
        if (button->property("index").toInt() == index)
            return button;
    }
    return nullptr;
}
} // namespace

int main(int argc, char *argv[])
{
    // A tool for machines without a display as much as with one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("OUT.png"), QStringLiteral("the image to write"));
    const QCommandLineOption year(QStringLiteral("year"),
                                  QStringLiteral("the school year to click, 1 to 3 (as it opens)"),
                                  QStringLiteral("Y"));
    const QCommandLineOption kind(QStringLiteral("kind"),
                                  QStringLiteral("the row of the kind list to click"),
                                  QStringLiteral("ROW"));
    parser.addOptions({year, kind});
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(QApplication::arguments()))
        return fail(2, parser.errorText());
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return fail(2, QStringLiteral("usage: windowshot [--year Y] [--kind ROW] OUT.png"));

    SheetPrinter printer;
    QtDialogs dialogs;
    MainWindow form(dialogs, printer);
    dialogs.setParentWindow(&form);
    form.load();

    int value = 0;
    if (parser.isSet(year)) {
        QAbstractButton *button = nullptr;
        if (!readInt(parser.value(year), 1, 3, value)
            || !(button = optionButton(&form, "Option1", value - 1)))
            return fail(2, QStringLiteral("--year takes 1 to 3"));
        button->click();
    }
    if (parser.isSet(kind)) {
        auto *list = form.findChild<QListWidget *>(QStringLiteral("List1"));
        if (!list || !readInt(parser.value(kind), 0, list->count() - 1, value))
            return fail(2, QStringLiteral("--kind takes a row of the kind list"));
        list->setCurrentRow(value);
        list->setFocus(Qt::MouseFocusReason); // where the teacher's click leaves it
    }
    QCoreApplication::processEvents();

    if (!form.grab().save(args[0], "PNG"))
        return fail(1, QStringLiteral("cannot write %1").arg(args[0]));
    return 0;
}
