#include "viewersreporter.h"

#include <cstdio>

void ViewersReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const double fitWidth = counter("BM_PdfViewGoToPage/1", "ratio");
    const double wholePage = counter("BM_PdfViewGoToPage/2", "ratio");
    const double canvasSameFile = counter("BM_CanvasGetPageFromFi/0", "ratio");
    const double canvasNewFile = counter("BM_CanvasGetPageFromFi/1", "ratio");
    std::printf("SUMMARY page 1000 of 1,700, beside pdftocairo alone: PDF view fit width %.3fx "
                "(target 0.1: %s), whole page %.3fx | canvas, file shown before %.2fx, new file "
                "%.2fx\n",
                fitWidth, verdict(fitWidth, 0.1), wholePage, canvasSameFile, canvasNewFile);
    const double entryMs = worstTime("BM_HtmlViewerTextEntry");
    const double pageMs = worstTime("BM_HtmlViewerPage");
    std::printf("SUMMARY HTML viewer, worst text cut at its bound: text entry %.0f ms, page "
                "%.0f ms (target 1000 ms: %s, %s)\n",
                entryMs, pageMs, verdict(entryMs / 1000, 1), verdict(pageMs / 1000, 1));
    static const char *const texts[] = {"5 MB on one line",         "1,000,000 line breaks",
                                        "a table of 170,000 rows",  "tables nested 24 deep",
                                        "8,000 nested lists",       "13,000 nested blocks",
                                        "a sheet importing itself", "a 16 Mpixel picture 50 times"};
    for (const char *viewer : {"BM_HtmlViewerTextEntry", "BM_HtmlViewerPage"}) {
        const double ordinaryMs = realTime(std::string(viewer) + "/0");
        std::printf("SUMMARY %s beside an ordinary OCR page of 2,000 words (%.0f ms):", viewer,
                    ordinaryMs);
        for (int kind = 1; kind <= 8; ++kind)
            std::printf(" %s %.0f ms;", texts[kind - 1],
                        realTime(std::string(viewer) + "/" + std::to_string(kind)));
        std::printf("\n");
    }
}
