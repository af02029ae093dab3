// Counting the pages of PDFs whose page tree lists one page object N times, beside pdfinfo
// reading the same file. The summary gives the time per page at each size: equal times per
// page mean a count that grows in step with the pages.
#include "figurereporter.h"
#include "fixtures/pagefiles.h"
#include "platform/pdfpagecounter.h"
#include "platform/toolrunner.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// These are the two sizes the summary compares. The 50,000-page run registered below shows only in
// the console report.
constexpr int smallCount = 20000;
constexpr int largeCount = 200000;

QString repeatedPagePdf(int pages)
{
    // The static directory lasts the whole run, and each size's file is written once, on first
    // use. Both benchmarks and every iteration therefore read the same file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("repeated-%1.pdf").arg(pages));
    if (!QFile::exists(path))
        PageFiles::writeRepeatedPagePdf(path, pages, pages);
    return path;
}

void BM_PageCount(benchmark::State &state)
{
    const int pages = int(state.range(0));
    const QString path = repeatedPagePdf(pages);
    const QtPdfPageCounter counter;
    for (auto _ : state) {
        // A wrong count skips the run rather than reporting a time for a count that failed.
        if (counter.pageCount(path) != pages) {
            state.SkipWithError("wrong page count");
            break;
        }
    }
}

// pdfinfo parses the same page tree; it refuses the file once it has read it.
void BM_PdfinfoSameFile(benchmark::State &state)
{
    const QString path = repeatedPagePdf(int(state.range(0)));
    // pdfinfo is looked up once for all runs. Without it the run is skipped rather than timed.
    static const QString pdfinfo = ToolRunner::find(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty()) {
        state.SkipWithError("pdfinfo is not installed");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ToolRunner::run(pdfinfo, {path}).exitCode);
}

class PageCountReporter : public FigureReporter
{
public:
    void Finalize() override
    {
        // These figures are milliseconds per page, multiplied by 1000 below to give microseconds.
        // 200 ms at 20,000 pages and 2,000 ms at 200,000 pages both give 10 us, so the growth is
        // 1.00. A count growing with the square would take 100 times as long at ten times the
        // pages, so the growth would be 10.
        const double small = realTime(name("BM_PageCount", smallCount)) / smallCount;
        const double large = realTime(name("BM_PageCount", largeCount)) / largeCount;
        std::printf("\nSummary: %d pages counted in %.0f ms (pdfinfo on the same file %.0f ms, "
                    "ratio %.1f); per page %.1f us at %d pages and %.1f us at %d pages: growth "
                    "%.2f (1 = linear; counting page by page grew with the square)\n",
                    largeCount, realTime(name("BM_PageCount", largeCount)),
                    realTime(name("BM_PdfinfoSameFile", largeCount)),
                    ratio(name("BM_PageCount", largeCount), name("BM_PdfinfoSameFile", largeCount)),
                    small * 1000, smallCount, large * 1000, largeCount, large / small);
        // The summary line is printed before the base class finishes its report.
        FigureReporter::Finalize();
    }

private:
    // name("BM_PageCount", 20000) gives "BM_PageCount/20000", the name of the run with that
    // argument.
    static std::string name(const char *benchmark, int pages)
    {
        return std::string(benchmark) + '/' + std::to_string(pages);
    }
};

} // namespace

BENCHMARK(BM_PageCount)
    ->Arg(smallCount)
    ->Arg(50000)
    ->Arg(largeCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);
BENCHMARK(BM_PdfinfoSameFile)
    ->Arg(smallCount)
    ->Arg(largeCount)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(1.0);

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the caller chose one, so the bench runs without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    PageCountReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
