#pragma once

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

// Console output as usual, and at the end one table of the median time of every benchmark
// against its target, so a run can be pasted into docs/benchmarks.md as it stands.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    struct Row
    {
        std::string name;
        double medianMicroseconds = 0;
    };

    // Plain text: the output goes to files and docs/benchmarks.md.
    SummaryReporter()
        : ConsoleReporter(OO_Tabular)
    {}

    void ReportRuns(const std::vector<Run> &runs) override;

    const std::vector<Row> &rows() const { return m_rows; }

private:
    std::vector<Row> m_rows;
};
