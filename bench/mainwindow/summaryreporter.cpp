#include "summaryreporter.h"

#include <cmath>
#include <cstdio>

namespace {

const char *verdict(double ratio, double target)
{
    if (!std::isfinite(ratio))
        return "not run";
    return ratio <= target ? "met" : "MISSED";
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        m_realTimes[run.run_name.function_name] = run.GetAdjustedRealTime();
        m_counters[run.run_name.function_name] = run.counters;
    }
    ConsoleReporter::ReportRuns(runs);
}

double SummaryReporter::time(const std::string &benchmark) const
{
    const auto found = m_realTimes.find(benchmark);
    return found == m_realTimes.end() ? NAN : found->second;
}

double SummaryReporter::counter(const std::string &benchmark, const std::string &name) const
{
    const auto run = m_counters.find(benchmark);
    if (run == m_counters.end())
        return NAN;
    const auto value = run->second.find(name);
    return value == run->second.end() ? NAN : double(value->second);
}

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const double toPage =
        time("BM_ReturnToPageShown") / (time("BM_EngineSearch") + time("BM_PdfViewPageChange"));
    const double toList = time("BM_ReturnToListShown") / time("BM_EngineSearchManyHits");
    std::printf("SUMMARY Return to page shown / (engine search + PDF view page change) %.2fx "
                "(target 1.3: %s) | one-letter Normal search, Return to list shown / engine "
                "search %.2fx, %.0f rows (target 1.5: %s)\n",
                toPage, verdict(toPage, 1.3), toList,
                counter("BM_ReturnToListShown", "rows"), verdict(toList, 1.5));
}
