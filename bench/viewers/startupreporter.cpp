/*
 * Prints the console report, then reads the medians of the two session runs through counter() and
 * prints SUMMARY lines. Run "BM_Session/0" is the PDF-only session: each of its figures is divided
 * by the reference program's figure of the same name, and the ratio is given a verdict against one
 * target. Run "BM_Session/1", the HTML page, only puts its figures beside the reference ones, with
 * no ratios or verdicts.
 */
#include "startupreporter.h"

#include <cmath>
#include <cstdio>

namespace {

// The bound passed to verdict() for all three PDF-only ratios; for example, a first window at 660
// ms beside 600 ms gives 1.10.
constexpr double target = 1.1;

// Turns a counter into a word: NaN is printed as "not run", any positive value as "YES", and zero
// or a negative value as "no".
const char *yesOrNo(double flag)
{
    if (std::isnan(flag))
        return "not run";
    return flag > 0 ? "YES" : "no";
}

} // namespace

void StartupReporter::Finalize()
{
    // The base report comes first, so the SUMMARY lines follow the benchmark table.
    ConsoleReporter::Finalize();
    const std::string pdfOnly = "BM_Session/0";
    // Own figure over the reference's; for example, 550 ms beside 500 ms gives 1.10.
    const double windowRatio =
        counter(pdfOnly, "window_ms") / counter(pdfOnly, "reference_window_ms");
    const double cpuRatio = counter(pdfOnly, "cpu_ms") / counter(pdfOnly, "reference_cpu_ms");
    const double pssRatio = counter(pdfOnly, "pss_MB") / counter(pdfOnly, "reference_pss_MB");
    std::printf("SUMMARY PDF-only session, a page looked up, beside the reference program "
                "(medians): first window %.0f ms beside %.0f ms, %.2fx (target %.1f: %s) | "
                "processor time %.0f ms beside %.0f ms, %.2fx (%s) | memory of all its processes "
                "%.0f MB in %.0f beside %.0f MB in %.0f, %.2fx (%s)\n",
                counter(pdfOnly, "window_ms"), counter(pdfOnly, "reference_window_ms"), windowRatio,
                target, verdict(windowRatio, target), counter(pdfOnly, "cpu_ms"),
                counter(pdfOnly, "reference_cpu_ms"), cpuRatio, verdict(cpuRatio, target),
                counter(pdfOnly, "pss_MB"), counter(pdfOnly, "processes"),
                counter(pdfOnly, "reference_pss_MB"), counter(pdfOnly, "reference_processes"),
                pssRatio, verdict(pssRatio, target));
    std::printf("SUMMARY PDF-only session: resident memory of the program's own process %.0f MB "
                "beside %.0f MB\n",
                counter(pdfOnly, "resident_MB"), counter(pdfOnly, "reference_resident_MB"));
    std::printf("SUMMARY web engine libraries mapped in a PDF-only session: %s (reference: %s)\n",
                yesOrNo(counter(pdfOnly, "engine_mapped")),
                yesOrNo(counter(pdfOnly, "reference_engine_mapped")));
    // The HTML session's figures are printed side by side only; no verdict is drawn for them.
    const std::string html = "BM_Session/1";
    std::printf("SUMMARY session showing a 700 KB documentation page: memory of all its processes "
                "%.0f MB in %.0f beside %.0f MB in %.0f, processor time %.0f ms beside %.0f ms; "
                "engine mapped: %s (reference: %s)\n",
                counter(html, "pss_MB"), counter(html, "processes"),
                counter(html, "reference_pss_MB"), counter(html, "reference_processes"),
                counter(html, "cpu_ms"), counter(html, "reference_cpu_ms"),
                yesOrNo(counter(html, "engine_mapped")),
                yesOrNo(counter(html, "reference_engine_mapped")));
}
