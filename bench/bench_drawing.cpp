// DrawSheet of a full 200-cell sheet (10 × 20, answers inline, numbering on): into an
// image the size of the B5 preview at half size, and to the printer at full size as a PDF
// job through QPrinter. Targets: preview below 8 ms, PDF job below 100 ms and 200 KB.
#include "app/sheetprinter.h"
#include "bench/summaryreporter.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "sheet/drawsheet.h"
#include "sheet/fonttable.h"
#include "sheet/paintersurface.h"
#include "support/scripteddialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// The settings, problems and titles that DrawSheet and printSheet take together; both benchmarks
// here draw the same content.
struct Sheet
{
    WorksheetSettings settings;
    ProblemSet set;
    SheetTexts texts;
};

// The fixed seed 2026 makes the problems the same in every run, so differences in time or file
// size do not come from different numbers on the sheet.
Sheet fullSheet()
{
    Sheet sheet;
    sheet.settings.Columns = 10;
    sheet.settings.Rows = 20;
    sheet.settings.AnswerMode = QStringLiteral("あり");
    sheet.settings.NumberingMode = QStringLiteral("あり");
    sheet.settings.AnswerColor = 0x0000FF;
    EngineRandomSource source(2026);
    RunKind(2, 7, source, sheet.set);
    sheet.texts.TitleText = QStringLiteral("二桁の足し算の筆算(繰り上がらない）");
    return sheet;
}

// The preview window of B5 portrait: 5159.7 × 7541.1 twips at 96 dpi.
constexpr int PreviewWidth = 344;
// A twip is 1/1440 inch, so 15 twips make one pixel at 96 dpi: 5159.7 / 15 = 343.98 and 7541.1 /
// 15 = 502.74, each rounded up to a whole pixel.
constexpr int PreviewHeight = 503;

// In KiB. Set by pdfJob at the end of each repetition and read by main after the run, so the table
// shows the last repetition's file; it stays 0 if pdfJob is filtered out.
double lastPdfKiB = 0;

// The sheet and image are made before the timed loop. The painter is made and destroyed inside it,
// so the time includes starting and ending the painting.
void preview(benchmark::State &state)
{
    const Sheet sheet = fullSheet();
    QImage image(PreviewWidth, PreviewHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The image is reused, so without this each drawing would land on top of the one before.
        image.fill(Qt::white);
        QPainter painter(&image);
        PainterSurface surface = PainterSurface::InMillimetres(painter);
        DrawSheet(surface, PreviewScale, sheet.settings, sheet.set, sheet.texts);
    }
}

// Every iteration prints to the same file name, so the size read afterwards is that of one job and
// not a sum.
void pdfJob(benchmark::State &state)
{
    const Sheet sheet = fullSheet();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    SheetPrinter printer;
    printer.printer().setOutputFormat(QPrinter::PdfFormat);
    printer.printer().setOutputFileName(file);
    printer.printer().setPageSize(QPageSize(QPageSize::JisB5));
    ScriptedDialogs dialogs;
    for (auto _ : state) {
        if (!printer.printSheet(sheet.settings, sheet.set, sheet.texts, dialogs).done())
            state.SkipWithError("the PDF job failed");
    }
    // Read before the function returns, because QTemporaryDir then deletes the directory with the
    // file in it.
    lastPdfKiB = QFileInfo(file).size() / 1024.0;
    state.counters["KiB"] = lastPdfKiB;
}
} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform name while the application object is constructed, so this has to come
    // first; no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InstallFontSubstitutions();

    benchmark::RegisterBenchmark("draw/preview_image", preview)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("draw/pdf_job", pdfJob)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n| measure | figure | target | met |\n|---|---|---|---|\n");
    for (const SummaryReporter::Row &row : reporter.rows()) {
        const double ms = row.medianMicroseconds / 1000;
        if (row.name.find("preview") != std::string::npos)
            std::printf("| drawing, preview at s = 0.5 | %.2f ms | < 8 ms | %s |\n",
                        ms,
                        ms < 8 ? "yes" : "no");
        else
            std::printf("| drawing, PDF job at s = 1 | %.1f ms | < 100 ms | %s |\n",
                        ms,
                        ms < 100 ? "yes" : "no");
    }
    // From KiB to units of 1000 bytes: 100 KiB becomes 102.4 KB, and the limit of 200 KB is about
    // 195.3 KiB.
    std::printf("| drawing, PDF file size | %.0f KB | < 200 KB | %s |\n",
                lastPdfKiB * 1.024,
                lastPdfKiB * 1.024 < 200 ? "yes" : "no");
    return 0;
}
