// Engine figures beside reference tools on the same generated dictionary:
//   anchored searches beside grep -i -c '^word' over the same list file,
//   the normal search beside grep -i -c over all FW files,
//   the first opening (backward lists and page index built) beside LC_ALL=C sort -f,
//   the memory of HeadWords_All beside the size of the FW files,
//   the worst of a table of catastrophic patterns in every mode beside the 2 s it may take,
//   the first opening at 10,000 backward-list files beside the same lines at 5,000,
//   searches as a whole process (start-up taken out) beside grep over the same list files, and
//   the memory the lists take in that process beside their files, at 500,000 and 1,000,000, and
//   ordinary and costly patterns on long lines and headwords beside plain PCRE2 line by line, and
//   the patterns an automaton answers beside RE2 alone and grep -E.
// Run from a Release build without sanitizers.

#include "benchdictionary.h"
#include "coldsearches.h"
#include "costlypatterns.h"
#include "dictionary/dicitem.h"
#include "dictionary/searchtoocostly.h"
#include "dictionary/vectorwordlistsink.h"
#include "endingsdictionary.h"
#include "headwordtwin.h"
#include "platform/codepoints.h"
#include "platform/toolrunner.h"
#include "ratioreporter.h"
#include "regularpatterns.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <QCoreApplication>
#include <string>
#include <unistd.h>

namespace {

constexpr int headWordCount = 500000;
constexpr int endingsHeadWordCount = 100000;
constexpr int largeHeadWordCount = 1000000;

// Each gives the engine exponential work on ordinary headwords; the "c" picks a large list in
// the anchored modes.
const QStringList catastrophicPatterns{
    QStringLiteral("c(\\w+\\s?)+$"), QStringLiteral("c(\\w+)*$"),   QStringLiteral("c(.*)*x$"),
    QStringLiteral("c(.*a){12}"),    QStringLiteral("c([a-z]+)*="), QStringLiteral("c(a+)+$"),
};

BenchDictionary *dictionary = nullptr;

// Page files are empty stand-ins: the opening is measured, not the PDF library.
class FixedPageCounter : public PdfPageCounter
{
public:
    int pageCount(const QString &) const override { return BenchDictionary::pagesPerFile; }
};

std::unique_ptr<DicItem> openDictionary(const QString &folder)
{
    auto dic = std::make_unique<DicItem>(std::make_shared<FixedPageCounter>());
    dic->Make(FsItem(folder));
    return dic;
}

std::unique_ptr<DicItem> openDictionary()
{
    return openDictionary(dictionary->folderPath());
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

// The word that makes the mode's pattern the one in the table: backward reverses it.
void BM_CatastrophicPattern(benchmark::State &state)
{
    const QString pattern = catastrophicPatterns.at(state.range(0));
    const auto mode = SearchMode(state.range(1));
    const auto dic = openDictionary();
    dic->Search_MakeHeadWordsAll(); // the list a repeated search finds loaded
    VectorWordListSink rows;
    bool gaveUp = false;
    for (auto _ : state) {
        dic->SearchWord = mode == SearchMode::Backward ? CodePoints::reversed(pattern) : pattern;
        try {
            dic->Search(mode, -1, rows);
        } catch (const SearchTooCostly &) {
            gaveUp = true;
        }
    }
    state.counters["gave_up"] = gaveUp ? 1 : 0;
    state.counters["hits"] = double(rows.rowCount());
}

// The whole search, rows included, as the main window runs it.
void BM_RegularPattern(benchmark::State &state)
{
    const auto dic = openDictionary();
    dic->Search_MakeHeadWordsAll();
    VectorWordListSink rows;
    for (auto _ : state) {
        dic->SearchWord = RegularPatterns::rows().at(size_t(state.range(0))).pattern;
        dic->Search(SearchMode::Normal, -1, rows);
    }
    state.counters["hits"] = double(rows.rowCount());
}

void BM_FirstOpeningFiles(benchmark::State &state)
{
    const EndingsDictionary endings(endingsHeadWordCount, int(state.range(0)));
    if (!endings.isValid()) {
        state.SkipWithError("cannot write the dictionary");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!endings.removeGeneratedFiles()) {
            state.SkipWithError("cannot reset the dictionary");
            return;
        }
        // The removal's own disk work is not the next opening's.
        ::sync();
        state.ResumeTiming();
        auto dic = std::make_unique<DicItem>(std::make_shared<FixedPageCounter>());
        dic->Make(FsItem(endings.folderPath()));
        benchmark::DoNotOptimize(dic);
    }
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
BENCHMARK(BM_CatastrophicPattern)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(catastrophicPatterns.size()) - 1, 1),
                   benchmark::CreateDenseRange(0, 4, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_RegularPattern)
    ->DenseRange(0, int(RegularPatterns::rows().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FirstOpeningFiles)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(5);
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
    {
        const auto opened = openDictionary(); // the searches need the backward lists
        opened->Search_MakeHeadWordsAll();
        CostlyPatterns::setHeadWords(opened->HeadWords_All);
        RegularPatterns::setHeadWords(opened->HeadWords_All, generated.allLinesPath());
    }
    const HeadWordTwin twin(generated);
    BenchDictionary large(largeHeadWordCount);
    if (!large.isValid() || !twin.isValid()) {
        std::fprintf(stderr, "bench_engine: cannot write the dictionary\n");
        return 1;
    }
    openDictionary(large.folderPath());
    const HeadWordTwin largeTwin(large);
    if (!largeTwin.isValid()) {
        std::fprintf(stderr, "bench_engine: cannot write the dictionary\n");
        return 1;
    }
    for (const HeadWordTwin *made : {&twin, &largeTwin})
        openDictionary(made->folderPath());
    const std::string headWords = std::to_string(headWordCount);
    const std::string largeHeadWords = std::to_string(largeHeadWordCount);
    ColdSearches::registerEveryMode(headWords, generated, twin);
    ColdSearches::registerNormal(largeHeadWords, large, largeTwin);
    RatioReporter reporter(headWords, double(generated.forwardListBytes()), largeHeadWords,
                           double(large.forwardListBytes()));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
