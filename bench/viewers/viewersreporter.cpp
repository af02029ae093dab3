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
    std::printf("SUMMARY HTML viewer, worst 5 MB text cut at its bound: text entry %.0f ms, page "
                "%.0f ms (target 1000 ms: %s, %s)\n",
                entryMs, pageMs, verdict(entryMs / 1000, 1), verdict(pageMs / 1000, 1));
}
