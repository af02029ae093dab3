/*
 * Prints the console report, then one SUMMARY line for the PDF view and the canvas, then the HTML
 * viewer's lines. The PDF figures are "ratio" counters, already taken beside pdftocairo. The HTML
 * lines compare the viewer with the text browser per page kind, and loop gaps against a 100 ms
 * target. Every figure is read by run name and counter name through counter() and realTime().
 */
#include "viewersreporter.h"

#include "htmlpagekinds.h"

#include <cstdio>

void ViewersReporter::Finalize()
{
    ConsoleReporter::Finalize();
    // The run suffixes follow the printed labels: /1 is fit width, /2 is whole page, and for the
    // canvas /0 is the same file and /1 a new file.
    const double fitWidth = counter("BM_PdfViewGoToPage/1", "ratio");
    const double wholePage = counter("BM_PdfViewGoToPage/2", "ratio");
    const double canvasSameFile = counter("BM_CanvasGetPageFromFi/0", "ratio");
    const double canvasNewFile = counter("BM_CanvasGetPageFromFi/1", "ratio");
    // Only fit width is held against a target; the other three ratios are printed bare.
    std::printf("SUMMARY page 1000 of 1,700, beside pdftocairo alone: PDF view fit width %.3fx "
                "(target 0.1: %s), whole page %.3fx | canvas, file shown before %.2fx, new file "
                "%.2fx\n",
                fitWidth, verdict(fitWidth, 0.1), wholePage, canvasSameFile, canvasNewFile);
    reportHtml();
}

void ViewersReporter::reportHtml()
{
    // The divisor of the last figure on the line; for example, 600 MB shown beside 200 MB before
    // gives 3.00x.
    const double beforeMB = counter("BM_HtmlViewerFirstPage", "before_MB");
    std::printf(
        "SUMMARY HTML viewer, first page of the session (engine start): %.0f ms (settled at "
        "%.0f), loop gap %.0f ms | memory of all processes with it shown %.0f MB in %.0f "
        "processes, "
        "beside %.0f MB before any HTML (%.2fx)\n",
        realTime("BM_HtmlViewerFirstPage"), counter("BM_HtmlViewerFirstPage", "settled_ms"),
        counter("BM_HtmlViewerFirstPage", "gap_ms"), counter("BM_HtmlViewerFirstPage", "shown_MB"),
        counter("BM_HtmlViewerFirstPage", "processes"), beforeMB,
        counter("BM_HtmlViewerFirstPage", "shown_MB") / beforeMB);
    // Each kind's run is named with the kind's integer value as its suffix, so that value must
    // match the benchmark's argument.
    for (HtmlPageKinds::Kind kind : HtmlPageKinds::all) {
        const std::string run = "BM_HtmlViewerPage/" + std::to_string(int(kind));
        const double ratio = counter(run, "ratio");
        const double gapMs = counter(run, "viewer_gap_ms");
        std::printf("SUMMARY HTML %s: viewer %.0f ms (settled at %.0f) beside QTextBrowser %.0f "
                    "ms, %.2fx",
                    HtmlPageKinds::label(kind), counter(run, "viewer_ms"),
                    counter(run, "viewer_settled_ms"), counter(run, "textbrowser_ms"), ratio);
        // Only the documentation page carries the 0.3 speed target.
        if (kind == HtmlPageKinds::Kind::Documentation)
            std::printf(" (target 0.3: %s)", verdict(ratio, 0.3));
        // Dividing by 100 lets verdict() test against 1, so a 150 ms gap becomes 1.5 against a 100
        // ms target.
        std::printf(" | longest loop gap %.0f ms (target 100 ms: %s) beside %.0f ms\n", gapMs,
                    verdict(gapMs / 100, 1), counter(run, "textbrowser_gap_ms"));
    }
    // Four hostile-page runs, /0 to /3, each printed beside the gap of the ordinary documentation
    // page from the same run.
    for (int page = 0; page < 4; ++page) {
        const std::string run = "BM_HtmlViewerHostilePageGap/" + std::to_string(page);
        const double gapMs = counter(run, "hostile_gap_ms");
        std::printf("SUMMARY HTML hostile page %d: longest loop gap not waiting for a processor "
                    "%.0f ms (target 100 ms: %s) beside %.0f ms for the documentation page\n",
                    page, gapMs, verdict(gapMs / 100, 1), counter(run, "ordinary_gap_ms"));
    }
}
