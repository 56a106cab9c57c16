/*
 * Prints runs through the base console reporter, then adds to m_rows the median of repeated
 * benchmarks and the lone run of unrepeated ones.
 */
#include "bench/summaryreporter.h"

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run &run : runs) {
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        if (!median && !single)
            continue;
        // Times come in the benchmark's own unit; bring them to microseconds.
        const double perUnit = benchmark::GetTimeUnitMultiplier(run.time_unit);
        // 2.5 ms has multiplier 1e3, so 2.5 / 1e3 * 1e6 gives 2500.
        m_rows.push_back(
                {run.run_name.function_name
                         + (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args),
                 run.GetAdjustedRealTime() / perUnit * 1e6});
    }
}
