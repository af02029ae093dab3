#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>

// The console report, keeping each benchmark's figures, so that a summary line can set a figure
// beside its reference measured in the same run.
class FigureReporter : public benchmark::ConsoleReporter
{
public:
    FigureReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run> &runs) override;

protected:
    // NAN for a benchmark that did not run. A benchmark is named alone (its last run) or with
    // its arguments ("BM_X/5000").
    double realTime(const std::string &benchmark) const;
    // The slowest of a benchmark's runs over all its arguments.
    double worstTime(const std::string &benchmark) const;
    double ratio(const std::string &figure, const std::string &reference) const;
    // NAN when the benchmark did not run or has no such counter; named as for realTime.
    double counter(const std::string &benchmark, const std::string &name) const;
    // "met", "MISSED", or "not run" when the ratio is no number.
    static const char *verdict(double ratio, double target);

private:
    std::map<std::string, double> m_realTimes;
    std::map<std::string, double> m_worstTimes;
    std::map<std::string, benchmark::UserCounters> m_counters;
};
