// The PDF a class set makes: 30 sheets of 200 problems, each with its answer page (60
// pages), drawn and written through the same functions as まとめて作る and the command line.
// Target: below 1 s. One sheet, as PDFに保存 writes it, for comparison.
#include "bench/summaryreporter.h"
#include "core/classset.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "sheet/fonttable.h"
#include "sheet/sheetpdf.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {
// Grade 2 and kind 13 are written again in the calls that generate the problems below; a change to
// one needs the same change in the others.
WorksheetSettings fullSheet()
{
    WorksheetSettings settings;
    settings.Grade = 2;
    settings.KindIndex = 13;
    settings.Columns = 10;
    settings.Rows = 20;
    settings.NumberingMode = QStringLiteral("あり");
    settings.AnswerColor = 0x0000FF;
    return settings;
}

// In KiB, carried from classSet to main's table. Each repetition overwrites it, so the last one
// counts.
double lastClassSetKiB = 0;

// Generating the 30 sets and building the page list are timed along with writing the file, since
// all three are inside the loop.
void classSet(benchmark::State &state)
{
    const WorksheetSettings settings = fullSheet();
    SheetTexts texts;
    texts.TitleText = QStringLiteral("二桁の引き算の筆算(繰り下がる）");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("class.pdf"));
    // Made once per repetition and not reseeded, so successive iterations get different sets,
    // while every repetition starts from the same sequence.
    EngineRandomSource source(2026);
    for (auto _ : state) {
        // A SheetPage is given its problem set by pointer, as in oneSheet, so the sets are kept in
        // a variable that outlives the pages.
        const std::vector<ProblemSet> sets = GenerateClassSet(2, 13, 30, source);
        const std::vector<SheetPage> pages
                = ClassSetPages(settings, texts, sets, AnswerPages::Each);
        if (!SaveSheetPdf(file, texts.TitleText, pages).done())
            state.SkipWithError("the class set's PDF was not written");
    }
    // Has to happen while dir exists, as its destructor removes the file.
    lastClassSetKiB = QFileInfo(file).size() / 1024.0;
    state.counters["KiB"] = lastClassSetKiB;
}

// The problems are generated before the loop, so this times the saving alone, unlike classSet.
void oneSheet(benchmark::State &state)
{
    const WorksheetSettings settings = fullSheet();
    const SheetTexts texts;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheet.pdf"));
    EngineRandomSource source(2026);
    ProblemSet set;
    RunKind(2, 13, source, set);
    for (auto _ : state) {
        // The inner braces build a list of one page, which holds the address of set; set therefore
        // has to live through the call.
        if (!SaveSheetPdf(file, texts.TitleText, {{settings, texts, &set, 0}}).done())
            state.SkipWithError("the sheet's PDF was not written");
    }
}
} // namespace

// No widgets are created, so QGuiApplication is enough for fonts and painting. It sees the
// arguments before the benchmark library does.
int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    InstallFontSubstitutions();

    benchmark::RegisterBenchmark("pdf/class_set", classSet)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("pdf/one_sheet", oneSheet)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::printf("\n| measure | figure | target | met |\n|---|---|---|---|\n");
    for (const SummaryReporter::Row &row : reporter.rows()) {
        const double ms = row.medianMicroseconds / 1000;
        // A size in KiB times 1.024 is in KB of 1000 bytes: 1000 KiB print as 1024 KB.
        if (row.name.find("class_set") != std::string::npos)
            std::printf("| PDF, class set of 30 sheets with answer pages (60 pages, %.0f KB) "
                        "| %.0f ms | < 1 s | %s |\n",
                        lastClassSetKiB * 1.024,
                        ms,
                        ms < 1000 ? "yes" : "no");
        else
            std::printf(
                    "| PDF, one sheet as PDFに保存 writes it | %.1f ms | (for comparison) | |\n",
                    ms);
    }
    return 0;
}
