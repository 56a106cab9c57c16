// One press of 問題作成 for each of the 68 kinds: reseed, then 200 entries, on the
// production random source. Targets: median below 30 µs over all kinds, slowest below 100 µs.
#include "bench/summaryreporter.h"
#include "core/enginerandomsource.h"
#include "core/generationdriver.h"
#include "core/kindcatalogue.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {
void pressGenerate(benchmark::State &state, int grade, int row)
{
    EngineRandomSource source;
    ProblemSet set;
    for (auto _ : state) {
        source.ReseedFromClock();
        RunKind(grade, row, source, set);
        benchmark::DoNotOptimize(set.AnswerTexts[200].size());
    }
}
} // namespace

int main(int argc, char **argv)
{
    for (const ProblemKind &kind : AllKinds()) {
        char name[32];
        std::snprintf(name, sizeof name, "generate/y%d_r%02d", kind.Grade, kind.KindIndex);
        benchmark::RegisterBenchmark(name, pressGenerate, kind.Grade, kind.KindIndex)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    }
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<double> times;
    std::string slowest;
    double slowestTime = 0;
    for (const SummaryReporter::Row &row : reporter.rows()) {
        times.push_back(row.medianMicroseconds);
        if (row.medianMicroseconds > slowestTime) {
            slowestTime = row.medianMicroseconds;
            slowest = row.name;
        }
    }
    if (times.empty())
        return 1;
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("\n| measure | figure | target | met |\n|---|---|---|---|\n");
    std::printf("| generation, median over %zu kinds | %.1f µs | < 30 µs | %s |\n",
                times.size(),
                median,
                median < 30 ? "yes" : "no");
    std::printf("| generation, slowest kind (%s) | %.1f µs | < 100 µs | %s |\n",
                slowest.c_str(),
                slowestTime,
                slowestTime < 100 ? "yes" : "no");
    return 0;
}
