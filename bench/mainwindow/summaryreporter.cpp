#include "summaryreporter.h"

#include <cstdio>

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const double toPage = realTime("BM_ReturnToPageShown") /
                          (realTime("BM_EngineSearch") + realTime("BM_PdfViewPageChange"));
    const double toList = ratio("BM_ReturnToListShown", "BM_EngineSearchManyHits");
    std::printf("SUMMARY Return to page shown / (engine search + PDF view page change) %.2fx "
                "(target 1.3: %s) | one-letter Normal search, Return to list shown / engine "
                "search %.2fx, %.0f rows (target 1.5: %s)\n",
                toPage, verdict(toPage, 1.3), toList, counter("BM_ReturnToListShown", "rows"),
                verdict(toList, 1.5));
}
