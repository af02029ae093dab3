#include "viewersreporter.h"

#include <cmath>
#include <cstdio>

void ViewersReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        const auto ratio = run.counters.find("ratio");
        if (run.run_type == Run::RT_Iteration && !run.error_occurred && ratio != run.counters.end())
            m_ratios[run.run_name.function_name + '/' + run.run_name.args] = ratio->second;
    }
    FigureReporter::ReportRuns(runs);
}

double ViewersReporter::ratioOf(const std::string &run) const
{
    const auto found = m_ratios.find(run);
    return found == m_ratios.end() ? NAN : found->second;
}

void ViewersReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const double fitWidth = ratioOf("BM_PdfViewGoToPage/1");
    const double wholePage = ratioOf("BM_PdfViewGoToPage/2");
    const double canvasSameFile = ratioOf("BM_CanvasGetPageFromFi/0");
    const double canvasNewFile = ratioOf("BM_CanvasGetPageFromFi/1");
    std::printf("SUMMARY page 1000 of 1,700, beside pdftocairo alone: PDF view fit width %.3fx "
                "(target 0.1: %s), whole page %.3fx | canvas, file shown before %.2fx, new file "
                "%.2fx\n",
                fitWidth, verdict(fitWidth, 0.1), wholePage, canvasSameFile, canvasNewFile);
}
