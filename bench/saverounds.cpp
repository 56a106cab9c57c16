// Memory over many PDFに保存: rounds of 問題作成 and PDFに保存 in the main window, the save
// dialog answered by script, each into the same file. Run it under heaptrack or massif and
// compare the heap after a few hundred rounds with the heap after a few thousand:
//   heaptrack build-bench/bench/saverounds 3000
// It prints the resident memory every 500 rounds as well.
#include "app/mainwindow.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {
long residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    }
    return -1;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 1000;
    InstallFontSubstitutions();
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    SheetPrinter printer;
    MainWindow form(dialogs, printer);
    form.load();
    form.findChild<QListWidget *>(QStringLiteral("List1"))->setCurrentRow(3);
    const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
    for (int round = 1; round <= rounds; ++round) {
        form.generate();
        dialogs.pdfPaths = {path};
        form.savePdf();
        // The script's own record of every suggestion would grow by one a round.
        dialogs.pdfSuggestions.clear();
        QCoreApplication::processEvents();
        if (round % 500 == 0)
            std::printf("%d rounds: %ld KiB resident\n", round, residentKiB());
    }
    if (!dialogs.messages.isEmpty()) {
        std::fprintf(stderr, "a save failed: %s\n", qPrintable(dialogs.messages.first()));
        return 1;
    }
    return 0;
}
