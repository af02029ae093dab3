/*
 * Registers one benchmark per search mode. Each iteration runs three separate processes measured
 * by ProcessProbe: the query tool on the dictionary, the same tool on the twin, and grep. The
 * reported iteration time is the full search's processor time. The counters come from
 * per-iteration differences and peaks that runProcesses gathers into medians and maxima. The
 * argument lists for all three processes are built once, at registration.
 */
#include "coldsearches.h"

#include "dictionary/searchmode.h"
#include "platform/codepoints.h"
#include "processprobe.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace ColdSearches {

namespace {

// An odd count gives median one true middle value: 51 sorted runs give index 25.
constexpr int runs = 51;

struct Mode
{
    std::string name;
    SearchMode mode;
};

const std::vector<Mode> everyMode{{"Exact", SearchMode::Exact},
                                  {"Forward", SearchMode::Forward},
                                  {"Backward", SearchMode::Backward},
                                  {"Normal", SearchMode::Normal}};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // For even sizes this takes the upper middle element; an empty list gives 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

// What the query tool printed with --peak-memory ("peak memory: 1234 kB"), 0 when nothing.
double peakMiB(const QByteArray &errorOutput)
{
    const QByteArray mark("peak memory: ");
    // lastIndexOf takes the final report if several were printed.
    const qsizetype at = errorOutput.lastIndexOf(mark);
    if (at < 0)
        return 0;
    const QByteArray rest = errorOutput.mid(at + mark.size());
    // The number runs up to the next space: "peak memory: 2048 kB" gives 2048 / 1024 = 2 MiB. Text
    // that is not a number gives 0.
    return rest.left(rest.indexOf(' ')).toDouble() / 1024;
}

ProcessProbe probe(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    const ProcessProbe probe = ProcessProbe::run(program, arguments);
    if (!probe.ok)
        state.SkipWithError("a process failed");
    return probe;
}

// The three processes run in turn, so that a change in the machine's load meets them alike.
void runProcesses(benchmark::State &state, const QStringList &search, const QStringList &twin,
                  const QStringList &grep)
{
    const QString dicquery = QStringLiteral(DICQUERY_PATH);
    std::vector<double> searchSeconds;
    std::vector<double> grepSeconds;
    double searchPeak = 0;
    double twinPeak = 0;
    for (auto _ : state) {
        const ProcessProbe searched = probe(state, dicquery, search);
        const ProcessProbe started = probe(state, dicquery, twin);
        const ProcessProbe grepped = probe(state, "grep", grep);
        // Returning before the counters are set keeps a failed benchmark from reporting partial
        // medians.
        if (state.error_occurred())
            return;
        // The manual time includes start-up; only the counters below subtract the twin's.
        state.SetIterationTime(searched.cpuSeconds);
        // The twin's time stands for start-up and opening alone, so noise larger than the search
        // work can make this difference negative.
        searchSeconds.push_back(searched.cpuSeconds - started.cpuSeconds);
        grepSeconds.push_back(grepped.cpuSeconds);
        searchPeak = std::max(searchPeak, peakMiB(searched.errorOutput));
        twinPeak = std::max(twinPeak, peakMiB(started.errorOutput));
    }
    state.counters["search_ms"] = median(searchSeconds) * 1e3;
    state.counters["grep_ms"] = median(grepSeconds) * 1e3;
    // The ratio of the two medians, not the median of per-run ratios.
    state.counters["ratio"] = median(searchSeconds) / median(grepSeconds);
    // Each peak is the largest seen across runs, so this compares worst cases.
    state.counters["grown_MiB"] = searchPeak - twinPeak;
}

QStringList dicqueryArguments(const QString &folder, SearchMode mode)
{
    // The mode is passed as its numeric value.
    return {"--peak-memory", folder, QString::number(qint64(mode)), BenchDictionary::plantedWord};
}

// grep -i -c with the pattern the mode makes, over the list files the mode reads.
QStringList grepArguments(const BenchDictionary &dictionary, SearchMode mode)
{
    const QString word = BenchDictionary::plantedWord;
    const QString forwardList = dictionary.listFilePath("FW", CodePoints::first(word));
    switch (mode) {
    case SearchMode::Exact:
        // Exact needs the tab after the word, since a headword line starts with key then tab.
        return {"-i", "-c", u'^' + word + u'\t', forwardList};
    case SearchMode::Forward:
        return {"-i", "-c", u'^' + word, forwardList};
    case SearchMode::Backward:
        // The reversed word is anchored in the BW list named by the word's last letter.
        return {"-i", "-c", u'^' + CodePoints::reversed(word),
                dictionary.listFilePath("BW", CodePoints::last(word))};
    default:
        // Normal is the default case here: the word anywhere, over every forward list.
        return QStringList{"-i", "-c", word} + dictionary.forwardListPaths();
    }
}

void registerMode(const std::string &label, const Mode &mode, const BenchDictionary &dictionary,
                  const HeadWordTwin &twin)
{
    // The name becomes, for example, BM_ColdExact/<label>; the three argument lists follow as
    // extra arguments to runProcesses.
    benchmark::RegisterBenchmark(("BM_Cold" + mode.name + '/' + label).c_str(), runProcesses,
                                 dicqueryArguments(dictionary.folderPath(), mode.mode),
                                 dicqueryArguments(twin.folderPath(), mode.mode),
                                 grepArguments(dictionary, mode.mode))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);
}

} // namespace

void registerEveryMode(const std::string &label, const BenchDictionary &dictionary,
                       const HeadWordTwin &twin)
{
    for (const Mode &mode : everyMode)
        registerMode(label, mode, dictionary, twin);
}

void registerNormal(const std::string &label, const BenchDictionary &dictionary,
                    const HeadWordTwin &twin)
{
    // Normal is last in everyMode, so back() picks it; reordering that table changes what this
    // registers.
    registerMode(label, everyMode.back(), dictionary, twin);
}

} // namespace ColdSearches
