#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, followed by one line that sets each figure beside its reference
// measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    double ratio(const std::string &figure, const std::string &reference) const;
    double counter(const std::string &benchmark, const std::string &name) const;

    std::map<std::string, double> m_realTimes; // by name, and by name "/" arguments
    std::map<std::string, double> m_worstTimes;
    std::map<std::string, benchmark::UserCounters> m_counters;
};
