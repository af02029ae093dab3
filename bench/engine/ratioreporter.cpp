#include "ratioreporter.h"

#include <algorithm>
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

void RatioReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        if (run.run_type != Run::RT_Iteration || run.error_occurred)
            continue;
        const std::string &name = run.run_name.function_name;
        const double time = run.GetAdjustedRealTime();
        m_realTimes[name] = time;
        m_realTimes[name + '/' + run.run_name.args] = time;
        m_worstTimes[name] = std::max(m_worstTimes[name], time);
        m_counters[name] = run.counters;
    }
    ConsoleReporter::ReportRuns(runs);
}

double RatioReporter::ratio(const std::string &figure, const std::string &reference) const
{
    const auto f = m_realTimes.find(figure);
    const auto r = m_realTimes.find(reference);
    if (f == m_realTimes.end() || r == m_realTimes.end() || r->second <= 0)
        return NAN;
    return f->second / r->second;
}

double RatioReporter::counter(const std::string &benchmark, const std::string &name) const
{
    const auto run = m_counters.find(benchmark);
    if (run == m_counters.end())
        return NAN;
    const auto value = run->second.find(name);
    return value == run->second.end() ? NAN : double(value->second);
}

void RatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const double exact = ratio("BM_ExactSearch", "BM_GrepExact");
    const double forward = ratio("BM_ForwardSearch", "BM_GrepForward");
    const double backward = ratio("BM_BackwardSearch", "BM_GrepBackward");
    const double anchored = std::max({exact, forward, backward});
    const double normalFirst = ratio("BM_NormalSearchFirst", "BM_GrepAllFW");
    const double normal = ratio("BM_NormalSearchRepeated", "BM_GrepAllFW");
    const double opening = ratio("BM_FirstOpening", "BM_SortAllLines");
    const double memory = counter("BM_HeadWordsAllMemory", "ratio");
    const auto worst = m_worstTimes.find("BM_CatastrophicPattern");
    const double catastrophic = worst == m_worstTimes.end() ? NAN : worst->second;
    const double files = ratio("BM_FirstOpeningFiles/10000", "BM_FirstOpeningFiles/5000");
    std::printf("SUMMARY anchored/grep %.2fx (exact %.2f, forward %.2f, backward %.2f; target 1.5: "
                "%s) | normal repeated/grep %.2fx (first %.2fx; target 1.5: %s) | first "
                "opening/sort %.2fx (target 2: %s) | HeadWords_All/FW bytes %.2fx (target 2.5: "
                "%s) | worst catastrophic pattern %.0f ms (every mode; target 2000: %s) | first "
                "opening 10,000/5,000 list files %.2fx (target 2: %s)\n",
                anchored, exact, forward, backward, verdict(anchored, 1.5), normal, normalFirst,
                verdict(normal, 1.5), opening, verdict(opening, 2.0), memory, verdict(memory, 2.5),
                catastrophic, verdict(catastrophic, 2000.0), files, verdict(files, 2.0));
}
