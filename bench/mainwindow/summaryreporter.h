#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, then one line with each figure of the main road beside its reference
// measured in the same run, and the target of the ratio.
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    double time(const std::string &benchmark) const;
    double counter(const std::string &benchmark, const std::string &name) const;

    std::map<std::string, double> m_realTimes;
    std::map<std::string, benchmark::UserCounters> m_counters;
};
