#include "startupreporter.h"

#include <cstdio>

namespace {

constexpr double target = 1.1;

const char *yesOrNo(double flag)
{
    return flag > 0 ? "YES" : "no";
}

} // namespace

void StartupReporter::Finalize()
{
    ConsoleReporter::Finalize();
    const std::string run = "BM_PdfOnlyStartup";
    const double windowRatio = counter(run, "window_ms") / counter(run, "reference_window_ms");
    const double cpuRatio = counter(run, "cpu_ms") / counter(run, "reference_cpu_ms");
    const double pssRatio = counter(run, "pss_MB") / counter(run, "reference_pss_MB");
    std::printf("SUMMARY start-up of a PDF-only session, beside the reference program (medians): "
                "first window %.0f ms beside %.0f ms, %.2fx (target %.1f: %s) | processor time "
                "%.0f ms beside %.0f ms, %.2fx (%s) | memory of all its processes %.0f MB in %.0f "
                "beside %.0f MB in %.0f, %.2fx (%s)\n",
                counter(run, "window_ms"), counter(run, "reference_window_ms"), windowRatio, target,
                verdict(windowRatio, target), counter(run, "cpu_ms"),
                counter(run, "reference_cpu_ms"), cpuRatio, verdict(cpuRatio, target),
                counter(run, "pss_MB"), counter(run, "processes"), counter(run, "reference_pss_MB"),
                counter(run, "reference_processes"), pssRatio, verdict(pssRatio, target));
    std::printf("SUMMARY web engine libraries mapped in a PDF-only session: %s (reference: %s)\n",
                yesOrNo(counter(run, "engine_mapped")),
                yesOrNo(counter(run, "reference_engine_mapped")));
}
