#pragma once

#include "figurereporter.h"

#include <map>
#include <string>

// The console report, then one line with each viewer figure beside pdftocairo alone rendering
// the same page, timed in the same iterations.
class ViewersReporter : public FigureReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override;
    void Finalize() override;

private:
    // The ratio counter of one run, named with its argument ("BM_X/1"); NAN when it did not run.
    double ratioOf(const std::string &run) const;

    std::map<std::string, double> m_ratios;
};
