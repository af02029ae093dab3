/*
 * Prints the console report, then four SUMMARY lines that set the main-window figures beside their
 * references from the same run. Real times and counters are looked up by benchmark and counter
 * name, so a name changed in main.cpp must be changed here too.
 */
#include "summaryreporter.h"

#include <cstdio>

void SummaryReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // Return to page shown is set against the sum of its two parts: 130 ms over 40 ms plus 60 ms
    // gives 1.30x, the 1.3 target.
    const double toPage = realTime("BM_ReturnToPageShown") /
                          (realTime("BM_EngineSearch") + realTime("BM_PdfViewPageChange"));
    const double toList = ratio("BM_ReturnToListShown", "BM_EngineSearchManyHits");
    std::printf("SUMMARY Return to page shown / (engine search + PDF view page change) %.2fx "
                "(target 1.3: %s) | one-letter Normal search, Return to list shown / engine "
                "search %.2fx, %.0f rows (target 1.5: %s)\n",
                toPage, verdict(toPage, 1.3), toList, counter("BM_ReturnToListShown", "rows"),
                verdict(toList, 1.5));
    // The blocked gap, without the loop's waits for a processor, is the one held to 100 ms. The
    // wall gap is printed beside it.
    const double gapMs = counter("BM_LoopGapWhileSearching", "gap_ms");
    std::printf("SUMMARY Grep of every headword, %.0f rows: longest stand of the window's loop "
                "%.0f ms, %.0f ms with its waits for a processor (target 100: %s) | the engine's "
                "search alone %.0f ms | the idle loop's longest stand %.0f ms, %.0f ms with its "
                "waits\n",
                counter("BM_LoopGapWhileSearching", "rows"), gapMs,
                counter("BM_LoopGapWhileSearching", "wall_gap_ms"), gapMs <= 100 ? "met" : "MISSED",
                realTime("BM_EngineSearchEveryLine"), counter("BM_LoopGapIdle", "gap_ms"),
                counter("BM_LoopGapIdle", "wall_gap_ms"));
    std::printf("SUMMARY %.0f searches of %.0f rows: resident %.0f MB after the last | %.0f MB "
                "after the second\n",
                counter("BM_ResidentOverRepeatedSearches", "searches"),
                counter("BM_ResidentOverRepeatedSearches", "rows"),
                counter("BM_ResidentOverRepeatedSearches", "last_MB"),
                counter("BM_ResidentOverRepeatedSearches", "second_MB"));
    // The whole read is divided by the files it read: 600 ms over 300 files gives 2.0 ms per PDF.
    const double perFileMs = realTime("BM_PageIndexWhole") / counter("BM_PageIndexWhole", "files");
    std::printf("SUMMARY page index of %.0f PDFs: a stop taken in %.1f ms (target 100: %s) | "
                "one PDF read in %.1f ms, all in %.0f ms\n",
                counter("BM_PageIndexWhole", "files"), realTime("BM_PageIndexStop"),
                realTime("BM_PageIndexStop") <= 100 ? "met" : "MISSED", perFileMs,
                realTime("BM_PageIndexWhole"));
}
