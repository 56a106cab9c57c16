// windowshot [--year Y] [--kind ROW] [--preview SEED | --dialog classset|mix] OUT.png
//
// Opens the main window offscreen as the program opens it, chooses a year and a kind as a
// teacher clicks them, and writes the window's picture, menu bar and all; or, with
// --preview, opens 印刷イメージ on the problems of that seed (through a sheet file, as a
// saved sheet brings its problems back) and writes the preview's picture; or, with
// --dialog, the picture of まとめて作る as it first opens, or of 混ぜて作る with the chosen
// kind and the one after it sharing the grid. The window pictures of
// the guides come from here, so that they show the window as it is.
#include "app/classsetdialog.h"
#include "app/mainwindow.h"
#include "app/mixdialog.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "core/kindcatalogue.h"
#include "core/sheetfile.h"
#include "sheet/fonttable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QFile>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTextStream>

#include <memory>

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
    const QCommandLineOption preview(QStringLiteral("preview"),
                                     QStringLiteral("the preview of the problems of this seed"),
                                     QStringLiteral("SEED"));
    const QCommandLineOption dialog(
            QStringLiteral("dialog"),
            QStringLiteral("the dialog まとめて作る (classset) or 混ぜて作る (mix)"),
            QStringLiteral("NAME"));
    parser.addOptions({year, kind, preview, dialog});
    const QCommandLineOption help = parser.addHelpOption();
    if (!parser.parse(QApplication::arguments()))
        return fail(2, parser.errorText());
    if (parser.isSet(help)) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return fail(2,
                    QStringLiteral("usage: windowshot [--year Y] [--kind ROW] [--preview SEED | "
                                   "--dialog classset|mix] OUT.png"));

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
    QWidget *shown = &form;
    if (parser.isSet(preview)) {
        if (!readInt(parser.value(preview), 0, 1 << 30, value))
            return fail(2, QStringLiteral("--preview takes a seed"));
        SheetFile sheet = form.sheetFile();
        sheet.Seed = static_cast<std::uint64_t>(value);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("sheet.nukaporu")));
        if (!dir.isValid() || !file.open(QIODevice::WriteOnly)
            || file.write(SheetFileBytes(sheet)) < 0 || !file.flush())
            return fail(1, QStringLiteral("cannot write a sheet file in the temporary folder"));
        file.close();
        if (!form.openSheetFile(file.fileName()))
            return fail(1, QStringLiteral("the window did not open its own sheet file"));
        form.showPreview();
        shown = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->objectName() == QLatin1String("Form2") && top->isVisible())
                shown = top;
        }
        if (!shown)
            return fail(1, QStringLiteral("印刷イメージ did not open"));
    }
    std::unique_ptr<QDialog> opened;
    if (parser.isSet(dialog)) {
        const SheetFile sheet = form.sheetFile();
        const WorksheetSettings &settings = sheet.Settings;
        const int cells = settings.Columns * settings.Rows;
        if (parser.value(dialog) == QLatin1String("classset")) {
            opened = std::make_unique<ClassSetDialog>(ClassSetChoice(), &form);
        } else if (parser.value(dialog) == QLatin1String("mix")) {
            const int other = (settings.KindIndex + 1) % int(KindLabels(settings.Grade).size());
            MixChoice mix;
            mix.Parts = {{settings.KindIndex, cells - cells / 2}, {other, cells / 2}};
            opened = std::make_unique<MixDialog>(settings.Grade, mix, cells, &form);
        } else {
            return fail(2, QStringLiteral("--dialog takes classset or mix"));
        }
        opened->show();
        shown = opened.get();
    }
    QCoreApplication::processEvents();

    if (!shown->grab().save(args[0], "PNG"))
        return fail(1, QStringLiteral("cannot write %1").arg(args[0]));
    return 0;
}
