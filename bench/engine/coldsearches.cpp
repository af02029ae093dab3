#include "coldsearches.h"

#include "dictionary/searchmode.h"
#include "platform/codepoints.h"
#include "processprobe.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace ColdSearches {

namespace {

constexpr int runs = 15;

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
    return values.empty() ? 0 : values[values.size() / 2];
}

// What the query tool printed with --peak-memory ("peak memory: 1234 kB"), 0 when nothing.
double peakMiB(const QByteArray &errorOutput)
{
    const QByteArray mark("peak memory: ");
    const qsizetype at = errorOutput.lastIndexOf(mark);
    if (at < 0)
        return 0;
    const QByteArray rest = errorOutput.mid(at + mark.size());
    return rest.left(rest.indexOf(' ')).toDouble() / 1024;
}

void runProcess(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    std::vector<double> seconds;
    double peak = 0;
    for (auto _ : state) {
        const ProcessProbe probe = ProcessProbe::run(program, arguments);
        if (!probe.ok) {
            state.SkipWithError("the process failed");
            return;
        }
        state.SetIterationTime(probe.cpuSeconds);
        seconds.push_back(probe.cpuSeconds);
        peak = std::max(peak, peakMiB(probe.errorOutput));
    }
    state.counters["median_ms"] = median(seconds) * 1e3;
    state.counters["peak_MiB"] = peak;
}

QStringList dicqueryArguments(const QString &folder, SearchMode mode)
{
    return {"--peak-memory", folder, QString::number(qint64(mode)), BenchDictionary::plantedWord};
}

// grep -i -c with the pattern the mode makes, over the list files the mode reads.
QStringList grepArguments(const BenchDictionary &dictionary, SearchMode mode)
{
    const QString word = BenchDictionary::plantedWord;
    const QString forwardList = dictionary.listFilePath("FW", CodePoints::first(word));
    switch (mode) {
    case SearchMode::Exact:
        return {"-i", "-c", u'^' + word + u'\t', forwardList};
    case SearchMode::Forward:
        return {"-i", "-c", u'^' + word, forwardList};
    case SearchMode::Backward:
        return {"-i", "-c", u'^' + CodePoints::reversed(word),
                dictionary.listFilePath("BW", CodePoints::last(word))};
    default:
        return QStringList{"-i", "-c", word} + dictionary.forwardListPaths();
    }
}

void registerProcess(const std::string &name, const QString &program, const QStringList &arguments)
{
    benchmark::RegisterBenchmark(name.c_str(), runProcess, program, arguments)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(runs);
}

void registerMode(const std::string &label, const Mode &mode, const BenchDictionary &dictionary,
                  const HeadWordTwin &twin)
{
    const QString dicquery = QStringLiteral(DICQUERY_PATH);
    registerProcess("BM_Cold" + mode.name + '/' + label, dicquery,
                    dicqueryArguments(dictionary.folderPath(), mode.mode));
    registerProcess("BM_ColdTwin" + mode.name + '/' + label, dicquery,
                    dicqueryArguments(twin.folderPath(), mode.mode));
    registerProcess("BM_ColdGrep" + mode.name + '/' + label, "grep",
                    grepArguments(dictionary, mode.mode));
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
    registerMode(label, everyMode.back(), dictionary, twin);
}

} // namespace ColdSearches
