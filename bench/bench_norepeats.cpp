// A press of 問題作成 with 同じ問題を出さない on, for every kind: how many fractions it draws
// and how long it takes, beside the plain press. The grid is 10 × 20, all 200 entries
// printed; the choice fills all 200 entries without repeats on any grid, so this is the
// most it costs. Also a mixed sheet of four kinds, shuffled, without repeats. Target: a
// press below a millisecond for every kind.
#include "bench/summaryreporter.h"
#include "core/enginerandomsource.h"
#include "core/kindcatalogue.h"
#include "core/mixplan.h"
#include "core/sheetfill.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>

namespace {
// The program's engine, counting every fraction it hands out; one at a time, so the count
// is exact (only for counting, never timed).
class CountingSource : public EngineRandomSource
{
public:
    using EngineRandomSource::EngineRandomSource;
    long long drawn() const { return m_drawn; }

protected:
    int fill(double *out, int) override
    {
        ++m_drawn;
        return EngineRandomSource::fill(out, 1);
    }

private:
    long long m_drawn = 0;
};

WorksheetSettings pressOf(int grade, int row, bool noRepeats)
{
    WorksheetSettings s;
    s.Grade = grade;
    s.KindIndex = row;
    s.Columns = 10;
    s.Rows = 20;
    s.NoRepeats = noRepeats;
    return s;
}

// Fractions per press, the mean over `presses` seeded presses.
double drawsPerPress(const WorksheetSettings &settings, int presses)
{
    CountingSource source(1);
    ProblemSet set;
    for (int i = 0; i < presses; ++i)
        SheetFill(settings).fill(source, set); // made afresh, as every press makes it
    return double(source.drawn()) / presses;
}

void press(benchmark::State &state, WorksheetSettings settings)
{
    EngineRandomSource source;
    ProblemSet set;
    for (auto _ : state) {
        // As the window's press: the settings read afresh, the source reseeded.
        SheetFill fill(settings);
        source.reseedFromClock();
        fill.fill(source, set);
        benchmark::DoNotOptimize(set.AnswerTexts[200].size());
    }
}
} // namespace

int main(int argc, char **argv)
{
    std::map<std::string, std::pair<double, double>> draws; // plain, without repeats
    std::vector<std::pair<std::string, WorksheetSettings>> presses;
    for (const ProblemKind &kind : AllKinds()) {
        char name[40];
        std::snprintf(name, sizeof name, "norepeats/y%d_r%02d", kind.Grade, kind.KindIndex);
        const WorksheetSettings on = pressOf(kind.Grade, kind.KindIndex, true);
        draws[name] = {drawsPerPress(pressOf(kind.Grade, kind.KindIndex, false), 50),
                       drawsPerPress(on, 50)};
        presses.emplace_back(name, on);
    }
    WorksheetSettings mixed = pressOf(3, -1, true);
    StoreMix(mixed, {{12, 50}, {14, 50}, {22, 50}, {29, 50}}, true);
    mixed.NoRepeats = true;
    draws["norepeats/mixed_y3_12_14_22_29"] = {0, drawsPerPress(mixed, 50)};
    presses.emplace_back("norepeats/mixed_y3_12_14_22_29", mixed);

    for (const auto &[name, settings] : presses)
        benchmark::RegisterBenchmark(name.c_str(), press, settings)
                ->Unit(benchmark::kMicrosecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    std::vector<SummaryReporter::Row> rows = reporter.rows();
    if (rows.empty())
        return 1;
    const auto key = [](const std::string &name) {
        return name.substr(0, name.find("_median"));
    };
    std::sort(rows.begin(), rows.end(), [&](const auto &a, const auto &b) {
        return draws[key(a.name)].second > draws[key(b.name)].second;
    });
    std::printf("\n| press without repeats | draws (plain) | time | target | met |\n"
                "|---|---|---|---|---|\n");
    double slowest = 0;
    std::string slowestName;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].medianMicroseconds > slowest) {
            slowest = rows[i].medianMicroseconds;
            slowestName = key(rows[i].name);
        }
        if (i >= 8)
            continue;
        const auto &[plain, on] = draws[key(rows[i].name)];
        // The mixed sheet has no plain press to set beside it.
        std::printf("| %s | %.0f (%.0f) | %.1f µs | < 1000 µs | %s |\n",
                    key(rows[i].name).c_str(),
                    on,
                    plain,
                    rows[i].medianMicroseconds,
                    rows[i].medianMicroseconds < 1000 ? "yes" : "no");
    }
    const std::string most = key(rows.front().name);
    std::printf("| no repeats, most draws (%s) | %.0f draws a press (plain %.0f), %.1f µs | "
                "< 1 ms | %s |\n",
                most.c_str(),
                draws[most].second,
                draws[most].first,
                rows.front().medianMicroseconds,
                rows.front().medianMicroseconds < 1000 ? "yes" : "no");
    std::printf("| no repeats, slowest press (%s) | %.1f µs (%.0f draws) | < 1 ms | %s |\n",
                slowestName.c_str(),
                slowest,
                draws[slowestName].second,
                slowest < 1000 ? "yes" : "no");
    return 0;
}
