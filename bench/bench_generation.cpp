// One press of 問題作成 for each of the 68 kinds: reseed, then 200 entries, on the
// production random source, and on the Mersenne Twister it replaced, in the same run and
// alternating kind by kind so that both see the same machine. Targets: median below 30 µs
// over all kinds, slowest below 100 µs. Also the cost of one draw of each engine alone.
#include "bench/mersennerandomsource.h"
#include "bench/summaryreporter.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {
// The engine is a template argument, so both engines go through the same press code; grade and row
// arrive as the extra arguments given at registration.
template<typename Source>
void pressGenerate(benchmark::State &state, int grade, int row)
{
    // Built once outside the timed loop, so construction stays out of the figure while each reseed
    // counts towards it.
    Source source;
    ProblemSet set;
    for (auto _ : state) {
        source.reseedFromClock();
        RunKind(grade, row, source, set);
        // Using a result keeps the compiler from dropping work whose outcome nobody reads.
        benchmark::DoNotOptimize(set.AnswerTexts[200].size());
    }
}

// The draws of the slowest kind's press, about 19,000, without the kind around them.
template<typename Source>
void draws(benchmark::State &state)
{
    Source source;
    for (auto _ : state) {
        double sum = 0;
        // The same 19000 divides the measured time at the end of main, so the two must change
        // together.
        for (int i = 0; i < 19000; ++i)
            sum += source.randomFraction();
        benchmark::DoNotOptimize(sum);
    }
}

// Ties an engine's names to its two template instances, so that main can loop over engines at run
// time.
struct Engine
{
    // Also the key by which summarise and main find the engine's rows again, so it must differ
    // between engines.
    const char *Name;  // in the benchmark's name
    const char *Label; // in the table
    void (*Press)(benchmark::State &, int, int);
    void (*Draws)(benchmark::State &);
};
const Engine Production{
        "xoshiro", "xoshiro256++", pressGenerate<EngineRandomSource>, draws<EngineRandomSource>};
const Engine Old{"mt19937",
                 "Mersenne Twister",
                 pressGenerate<MersenneRandomSource>,
                 draws<MersenneRandomSource>};

// Times are in microseconds. An empty SlowestKind means that no matching row had a time above 0.
struct Summary
{
    double Median = 0;
    double Slowest = 0;
    std::string SlowestKind;
};

// The rows of one engine's presses, by their names "generate/ENGINE/yG_rNN".
Summary summarise(const std::vector<SummaryReporter::Row> &rows, const Engine &engine)
{
    // The closing slash keeps a longer engine name with the same beginning from matching.
    const std::string prefix = std::string("generate/") + engine.Name + "/";
    std::vector<double> times;
    Summary summary;
    for (const SummaryReporter::Row &row : rows) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test, and the "draws/" rows drop out here.
        if (row.name.rfind(prefix, 0) != 0)
            continue;
        times.push_back(row.medianMicroseconds);
        if (row.medianMicroseconds > summary.Slowest) {
            summary.Slowest = row.medianMicroseconds;
            // Kept without the engine's prefix, so that main can put the other engine's prefix
            // before it.
            summary.SlowestKind = row.name.substr(prefix.size());
        }
    }
    // Without this, the median below would index an empty vector.
    if (times.empty())
        return summary;
    std::sort(times.begin(), times.end());
    // For an even count this is the upper of the two middle values: of 68 times, index 34, the
    // 35th smallest.
    summary.Median = times[times.size() / 2];
    return summary;
}

// "y3_r14" as "year 3 row 14".
std::string kindWords(const std::string &kind)
{
    int grade = 0;
    int row = 0;
    // Both numbers must be read, otherwise the text comes back unchanged; %d reads decimal, so
    // "r08" gives 8.
    if (std::sscanf(kind.c_str(), "y%d_r%d", &grade, &row) != 2)
        return kind;
    return "year " + std::to_string(grade) + " row " + std::to_string(row);
}

// The name must match in full; 0 stands for no such row.
double microsecondsOf(const std::vector<SummaryReporter::Row> &rows, const std::string &name)
{
    for (const SummaryReporter::Row &row : rows)
        if (row.name == name)
            return row.medianMicroseconds;
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    for (const ProblemKind &kind : AllKinds()) {
        // The engines are the inner loop because benchmarks run by default in the order they are
        // registered, which gives the alternation.
        for (const Engine &engine : {Production, Old}) {
            char name[48];
            std::snprintf(name,
                          sizeof name,
                          "generate/%s/y%d_r%02d",
                          engine.Name,
                          kind.Grade,
                          kind.KindIndex);
            benchmark::RegisterBenchmark(name, engine.Press, kind.Grade, kind.KindIndex)
                    ->Unit(benchmark::kMicrosecond)
                    ->Repetitions(5)
                    ->ReportAggregatesOnly(true);
        }
    }
    for (const Engine &engine : {Production, Old})
        benchmark::RegisterBenchmark((std::string("draws/") + engine.Name).c_str(), engine.Draws)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const Summary ours = summarise(reporter.rows(), Production);
    const Summary old = summarise(reporter.rows(), Old);
    // A benchmark filter on the command line can leave out every production press; then there is
    // nothing to tabulate.
    if (ours.SlowestKind.empty())
        return 1;
    // The old engine's time for the kind slowest on the production engine, so that the table
    // compares like with like.
    const double oldOfSlowest = microsecondsOf(
            reporter.rows(), std::string("generate/") + Old.Name + "/" + ours.SlowestKind);
    std::printf("\n| measure | figure | target | met |\n|---|---|---|---|\n");
    // The verdict uses the unrounded median: 29.96 prints as 30.0 and still counts as met.
    std::printf("| generation, median over %d kinds | %.1f µs (%s in the same run: %.1f µs) | "
                "< 30 µs | %s |\n",
                int(AllKinds().size()),
                ours.Median,
                Old.Label,
                old.Median,
                ours.Median < 30 ? "yes" : "no");
    const std::string oldSlowest = old.SlowestKind == ours.SlowestKind
                                           ? std::string()
                                           : ", its slowest " + kindWords(old.SlowestKind);
    std::printf("| generation, slowest kind (%s) | %.1f µs (%s in the same run: %.1f µs%s) | "
                "< 100 µs | %s |\n",
                kindWords(ours.SlowestKind).c_str(),
                ours.Slowest,
                Old.Label,
                oldOfSlowest,
                oldSlowest.c_str(),
                ours.Slowest < 100 ? "yes" : "no");
    const double oursDraw
            = microsecondsOf(reporter.rows(), std::string("draws/") + Production.Name);
    const double oldDraw = microsecondsOf(reporter.rows(), std::string("draws/") + Old.Name);
    // From microseconds per 19000 draws to nanoseconds per draw: 38 µs gives 38 * 1000 / 19000 =
    // 2.00 ns.
    std::printf("| generation, one draw alone | %.2f ns (%s: %.2f ns) | – | – |\n",
                oursDraw * 1000 / 19000,
                Old.Label,
                oldDraw * 1000 / 19000);
    return 0;
}
