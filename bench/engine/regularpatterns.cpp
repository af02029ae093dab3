/*
 * Times two references beside the program's automaton on the same patterns: RE2 matching each
 * headword line caseless in this process, and grep -E run as a separate process over the file of
 * all lines. Both read the file-level list and path that setHeadWords fills, so it must be called
 * before the benchmarks run. Each benchmark takes its row from state.range(0).
 */
#include "regularpatterns.h"

#include "platform/toolrunner.h"

#include <benchmark/benchmark.h>
#include <re2/re2.h>

namespace RegularPatterns {

namespace {

HeadWordList headWordList;
QString allLines;

void BM_Re2Alone(benchmark::State &state)
{
    const Row &row = rows().at(size_t(state.range(0)));
    RE2::Options options;
    options.set_case_sensitive(false);
    const RE2 regex(row.pattern.toStdString(), options);
    if (!regex.ok()) {
        state.SkipWithError("RE2 refuses the pattern");
        return;
    }
    qsizetype hits = 0;
    for (auto _ : state) {
        // hits is reset on each pass, so the counter holds the count of one pass over the lines,
        // not a sum over iterations.
        hits = 0;
        for (qsizetype i = 0; i < headWordList.size(); ++i) {
            const QByteArrayView line = headWordList.bytesAt(i);
            hits += RE2::PartialMatch(re2::StringPiece(line.data(), size_t(line.size())), regex)
                        ? 1
                        : 0;
        }
    }
    state.counters["hits"] = double(hits);
}

// A process with an argument list, in a UTF-8 locale so that its classes take letters outside
// ASCII.
void BM_GrepExtended(benchmark::State &state)
{
    const Row &row = rows().at(size_t(state.range(0)));
    ToolRunner::Result result;
    for (auto _ : state) {
        result = ToolRunner::run(
            "env", {"LC_ALL=C.UTF-8", "grep", "-E", "-i", "-c", row.grepPattern, allLines});
        // grep answers 1 when it finds no line.
        if (result.exitCode != 0 && result.exitCode != 1) {
            state.SkipWithError("grep failed");
            return;
        }
    }
    state.counters["hits"] = result.output.trimmed().toDouble();
}

// rows() is a function-local static, so the table is built on its first call here, during static
// initialisation. DenseRange over its 8 rows registers the arguments 0 to 7.
BENCHMARK(BM_Re2Alone)
    ->DenseRange(0, int(rows().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GrepExtended)
    ->DenseRange(0, int(rows().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

const std::vector<Row> &rows()
{
    // The grep column drops (?:) and the lazy quantifiers, which extended syntax lacks. Laziness
    // changes which text matches, not whether a line matches, so both columns count the same
    // lines. In the fifth row the grep pattern holds a real tab where RE2 reads the escape.
    static const std::vector<Row> table{
        {QStringLiteral(".*.*.*zz"), QStringLiteral(".*.*.*zz")},
        {QStringLiteral("\\w*\\w*\\w*\\d{4}"), QStringLiteral("\\w*\\w*\\w*[0-9]{4}")},
        {QStringLiteral("(?:[a-z]|[a-z])*x"), QStringLiteral("([a-z]|[a-z])*x")},
        {QStringLiteral("(.+?)+?b"), QStringLiteral("(.+)+b")},
        {QStringLiteral("(.*?e){4}\\t"), QStringLiteral("(.*e){4}\t")},
        {QStringLiteral("(\\p{L}|\\p{L}\\p{L})+b"),
         QStringLiteral("([[:alpha:]]|[[:alpha:]][[:alpha:]])+b")},
        {QStringLiteral("(\\w*)*x"), QStringLiteral("(\\w*)*x")},
        {QStringLiteral("(.*[aeiou]){5}"), QStringLiteral("(.*[aeiou]){5}")},
    };
    return table;
}

void setHeadWords(const HeadWordList &headWords, const QString &allLinesPath)
{
    headWordList = headWords;
    allLines = allLinesPath;
}

} // namespace RegularPatterns
