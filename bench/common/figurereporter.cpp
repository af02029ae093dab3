/*
 * Collects each successful iteration run's adjusted real time, the slowest time per function and
 * its user counters. They are kept in maps keyed both by bare function name and by name plus
 * arguments, and the runs are then passed on to the console table. Subclasses read these figures
 * back when they print summaries, getting NAN for any name never recorded. verdict turns that NAN
 * into "not run".
 */
#include "figurereporter.h"

#include <algorithm>
#include <cmath>

void FigureReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        // Aggregate rows and failed runs are skipped, so an errored benchmark stays absent and
        // reads as NAN.
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        const std::string &name = run.run_name.function_name;
        const double time = run.GetAdjustedRealTime();
        // The bare name is overwritten by each later argument, so it ends up holding the last
        // run's time.
        m_realTimes[name] = time;
        m_realTimes[name + '/' + run.run_name.args] = time;
        // A missing entry starts at 0.0 through operator[], so the first recorded time replaces
        // it.
        m_worstTimes[name] = std::max(m_worstTimes[name], time);
        m_counters[name] = run.counters;
        m_counters[name + '/' + run.run_name.args] = run.counters;
    }
    ConsoleReporter::ReportRuns(runs);
}

double FigureReporter::realTime(const std::string &benchmark) const
{
    const auto found = m_realTimes.find(benchmark);
    return found == m_realTimes.end() ? NAN : found->second;
}

double FigureReporter::worstTime(const std::string &benchmark) const
{
    const auto found = m_worstTimes.find(benchmark);
    return found == m_worstTimes.end() ? NAN : found->second;
}

double FigureReporter::ratio(const std::string &figure, const std::string &reference) const
{
    const double referenceTime = realTime(reference);
    // A reference of zero or NAN fails the test and gives NAN instead of a division; 30 ms against
    // 10 ms gives 3.
    return referenceTime > 0 ? realTime(figure) / referenceTime : NAN;
}

double FigureReporter::counter(const std::string &benchmark, const std::string &name) const
{
    const auto run = m_counters.find(benchmark);
    if (run == m_counters.end())
        return NAN;
    const auto value = run->second.find(name);
    return value == run->second.end() ? NAN : double(value->second);
}

const char *FigureReporter::verdict(double ratio, double target)
{
    if (!std::isfinite(ratio))
        return "not run";
    return ratio <= target ? "met" : "MISSED";
}
