// Memory over many PDFに保存: rounds of 問題作成 and PDFに保存 in the main window, the save
// dialog answered by script, each into the same file. Run it under heaptrack or massif and
// compare the heap after a few hundred rounds with the heap after a few thousand:
//   heaptrack build-bench/bench/saverounds 3000
// It prints the resident memory every 500 rounds as well.
//
// With --dialogs it opens the program's own save dialog (Qt's, through QtDialogs) and
// cancels it, round after round, and prints glibc's in-use heap every 100 rounds:
//   build-bench/bench/saverounds --dialogs 1000
#include "app/mainwindow.h"
#include "app/qtdialogs.h"
#include "app/sheetprinter.h"
#include "sheet/fonttable.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstring>

#include <malloc.h>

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

// What the program has taken from the heap and not given back: small blocks and mapped ones.
double inUseHeapMiB()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1024 * 1024);
}

// Rounds of the PDF save dialog opened on a folder of sheets, shown a while (its list
// filled and drawn, with the files' icons) and cancelled, as the user would.
int dialogRounds(int rounds)
{
    QTemporaryDir folder;
    for (int i = 0; i < 40; ++i) {
        QFile sheet(folder.filePath(QStringLiteral("sheet%1.%2")
                                            .arg(i)
                                            .arg(QLatin1String(i % 2 ? "pdf" : "nukaporu"))));
        if (!sheet.open(QIODevice::WriteOnly))
            return 1;
    }
    QWidget window;
    window.show();
    QtDialogs dialogs;
    dialogs.setParentWindow(&window);
    QTimer cancel;
    cancel.setInterval(20);
    int seen = 0;
    QObject::connect(&cancel, &QTimer::timeout, [&seen] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (dialog && ++seen >= 2) {
            seen = 0;
            dialog->reject();
        }
    });
    cancel.start();
    const QString suggested = folder.filePath(QStringLiteral("sheet.pdf"));
    // The first hundred fill what Qt keeps once (the icon theme, the fonts, the folder's
    // list); the growth after them is what each further dialog holds.
    constexpr int Settled = 100;
    double settledMiB = 0;
    for (int round = 1; round <= rounds; ++round) {
        if (!dialogs.choosePdfPath(suggested).isEmpty()) {
            std::fprintf(stderr, "the save dialog was not cancelled\n");
            return 1;
        }
        if (round == Settled)
            settledMiB = inUseHeapMiB();
        if (round == 1 || round % 100 == 0)
            std::printf("%d dialogs: %.2f MiB heap in use, %ld KiB resident\n",
                        round,
                        inUseHeapMiB(),
                        residentKiB());
    }
    if (rounds > Settled) {
        const double perDialogKiB = (inUseHeapMiB() - settledMiB) * 1024 / (rounds - Settled);
        std::printf("\n| measure | figure | target | met |\n|---|---|---|---|\n");
        std::printf("| memory, %d save dialogs opened and cancelled | %.2f MiB heap in use "
                    "after %d, %.2f MiB after %d (%.2f KiB a dialog) | < 2 KiB a dialog | %s |\n",
                    rounds,
                    settledMiB,
                    Settled,
                    inUseHeapMiB(),
                    rounds,
                    perDialogKiB,
                    perDialogKiB < 2 ? "yes" : "no");
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // Offscreen unless told otherwise: the save dialog's icons come from the desktop's icon
    // theme, which an X display (Xvfb) shows as the user sees them.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform warns of every window it cannot size by its hints.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication app(argc, argv);
    const bool withDialogs = argc > 1 && std::strcmp(argv[1], "--dialogs") == 0;
    const int given = withDialogs ? 2 : 1;
    const int rounds = argc > given ? std::atoi(argv[given]) : 1000;
    InstallFontSubstitutions();
    if (withDialogs)
        return dialogRounds(rounds);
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
