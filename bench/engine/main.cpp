// Engine figures beside reference tools on the same generated dictionary:
//   anchored searches beside grep -i -c '^word' over the same list file,
//   the normal search beside grep -i -c over all FW files,
//   the first opening (backward lists and page index built) beside LC_ALL=C sort -f,
//   the memory of HeadWords_All beside the size of the FW files.
// Run from a Release build without sanitizers.

#include "benchdictionary.h"
#include "dictionary/dicitem.h"
#include "dictionary/vectorwordlistsink.h"
#include "platform/codepoints.h"
#include "platform/toolrunner.h"
#include "ratioreporter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>

namespace {

constexpr int headWordCount = 500000;

BenchDictionary *dictionary = nullptr;

// Page files are empty stand-ins: the opening is measured, not the PDF library.
class FixedPageCounter : public PdfPageCounter
{
public:
    int pageCount(const QString &) const override { return BenchDictionary::pagesPerFile; }
};

std::unique_ptr<DicItem> openDictionary()
{
    auto dic = std::make_unique<DicItem>(std::make_shared<FixedPageCounter>());
    dic->Make(FsItem(dictionary->folderPath()));
    return dic;
}

// The sum of the counts that grep -c prints, one per file ("path:count" or "count").
double countedLines(const QByteArray &output)
{
    double sum = 0;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.isEmpty())
            sum += line.mid(line.lastIndexOf(':') + 1).toDouble();
    }
    return sum;
}

void runTool(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    ToolRunner::Result result;
    for (auto _ : state) {
        result = ToolRunner::run(program, arguments);
        if (result.exitCode != 0) {
            state.SkipWithError("the reference tool failed");
            return;
        }
    }
    if (program == u"grep")
        state.counters["hits"] = countedLines(result.output);
}

void search(benchmark::State &state, SearchMode mode,
            const QString &word = BenchDictionary::plantedWord)
{
    const auto dic = openDictionary();
    VectorWordListSink rows;
    for (auto _ : state) {
        dic->SearchWord = word;
        dic->Search(mode, -1, rows);
    }
    state.counters["hits"] = double(rows.rowCount());
}

void BM_FirstOpening(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        if (!dictionary->removeGeneratedFiles()) {
            state.SkipWithError("cannot reset the dictionary");
            return;
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(openDictionary());
    }
}

void BM_SortAllLines(benchmark::State &state)
{
    runTool(state, "env",
            {"LC_ALL=C", "sort", "-f", "-o", dictionary->scratchPath("sorted"),
             dictionary->allLinesPath()});
}

// sort uses several threads on a large input; the opening uses one.
void BM_SortAllLinesOneThread(benchmark::State &state)
{
    runTool(state, "env",
            {"LC_ALL=C", "sort", "-f", "--parallel=1", "-o", dictionary->scratchPath("sorted"),
             dictionary->allLinesPath()});
}

void BM_ExactSearch(benchmark::State &state)
{
    search(state, SearchMode::Exact);
}
void BM_ForwardSearch(benchmark::State &state)
{
    search(state, SearchMode::Forward);
}
void BM_BackwardSearch(benchmark::State &state)
{
    search(state, SearchMode::Backward);
}

void BM_GrepExact(benchmark::State &state)
{
    const QString word = BenchDictionary::plantedWord;
    runTool(
        state, "grep",
        {"-i", "-c", u'^' + word + u'\t', dictionary->listFilePath("FW", CodePoints::first(word))});
}

void BM_GrepForward(benchmark::State &state)
{
    const QString word = BenchDictionary::plantedWord;
    runTool(state, "grep",
            {"-i", "-c", u'^' + word, dictionary->listFilePath("FW", CodePoints::first(word))});
}

void BM_GrepBackward(benchmark::State &state)
{
    const QString word = BenchDictionary::plantedWord;
    runTool(state, "grep",
            {"-i", "-c", u'^' + CodePoints::reversed(word),
             dictionary->listFilePath("BW", CodePoints::last(word))});
}

void BM_NormalSearchFirst(benchmark::State &state)
{
    VectorWordListSink rows;
    for (auto _ : state) {
        state.PauseTiming();
        auto dic = openDictionary();
        dic->SearchWord = BenchDictionary::plantedWord;
        state.ResumeTiming();
        dic->Search(SearchMode::Normal, -1, rows);
        state.PauseTiming();
        dic.reset();
        state.ResumeTiming();
    }
    state.counters["hits"] = double(rows.rowCount());
}

void BM_NormalSearchRepeated(benchmark::State &state)
{
    search(state, SearchMode::Normal);
}

// A one-letter word: what filling the list with a large share of the dictionary costs.
void BM_NormalSearchManyHits(benchmark::State &state)
{
    search(state, SearchMode::Normal, "e");
}

void BM_GrepAllFW(benchmark::State &state)
{
    runTool(state, "grep",
            QStringList{"-i", "-c", BenchDictionary::plantedWord} + dictionary->forwardListPaths());
}

// What starting any program costs, to read the grep figures by.
void BM_StartProcess(benchmark::State &state)
{
    runTool(state, "true", {});
}

void BM_HeadWordsAllMemory(benchmark::State &state)
{
    const auto dic = openDictionary();
    for (auto _ : state)
        dic->Search_MakeHeadWordsAll();
    const double held = double(dic->HeadWords_All.memoryUsed());
    const double onDisk = double(dictionary->forwardListBytes());
    state.counters["held_MB"] = held / 1e6;
    state.counters["fw_MB"] = onDisk / 1e6;
    state.counters["ratio"] = held / onDisk;
}

} // namespace

BENCHMARK(BM_FirstOpening)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SortAllLines)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_SortAllLinesOneThread)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExactSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepExact)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ForwardSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepForward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackwardSearch)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepBackward)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NormalSearchFirst)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_NormalSearchRepeated)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NormalSearchManyHits)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GrepAllFW)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartProcess)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HeadWordsAllMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    BenchDictionary generated(headWordCount);
    if (!generated.isValid()) {
        std::fprintf(stderr, "bench_engine: cannot write the dictionary\n");
        return 1;
    }
    dictionary = &generated;
    openDictionary(); // the searches need the backward lists
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
