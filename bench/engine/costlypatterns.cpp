#include "costlypatterns.h"

#include "dictionary/linematcher.h"
#include "dictionary/searchpatternerror.h"

#include <benchmark/benchmark.h>

namespace CostlyPatterns {

namespace {

HeadWordList headWordList;

// Lines of letters without the letter the patterns end in.
HeadWordList lettersOnly(int lines, int letters)
{
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    QString line;
    for (int i = 0; i < letters; ++i)
        line += alphabet[i % alphabet.size()];
    HeadWordList list;
    for (int i = 0; i < lines; ++i)
        list.append(line);
    return list;
}

const HeadWordList &listOf(List list)
{
    static const HeadWordList longLines = lettersOnly(64, 20000);
    static const HeadWordList oneLongerLine = lettersOnly(1, 100000);
    switch (list) {
    case List::LongLines:
        return longLines;
    case List::OneLongerLine:
        return oneLongerLine;
    default:
        return headWordList;
    }
}

void BM_CostlyPattern(benchmark::State &state)
{
    const Row &row = rows().at(size_t(state.range(0)));
    const HeadWordList &list = listOf(row.list);
    qsizetype hits = 0;
    bool gaveUp = false;
    for (auto _ : state) {
        try {
            hits = LineMatcher(row.pattern).matchingLines(list).size();
        } catch (const SearchPatternError &) {
            gaveUp = true;
        }
    }
    state.counters["hits"] = double(hits);
    state.counters["gave_up"] = gaveUp ? 1 : 0;
}

BENCHMARK(BM_CostlyPattern)
    ->DenseRange(0, ordinaryRow())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

const std::vector<Row> &rows()
{
    static const std::vector<Row> table{
        {List::LongLines, QStringLiteral("(?>.+)+\u00E9"), "70-140 ms"},
        {List::LongLines, QStringLiteral("(?>.*)+\u00E9"), "70-140 ms"},
        {List::LongLines, QStringLiteral("(.++)+\u00E9"), "70-140 ms"},
        {List::OneLongerLine, QStringLiteral("(?>.+)+\u03C3"), "-"},
        {List::HeadWords, QStringLiteral("(?:.*)+\u0436"), "250-350 ms"},
        {List::HeadWords, QStringLiteral("(.+)+\u0436"), "250-350 ms"},
        {List::HeadWords, QStringLiteral("(?:\\w*)*\u0436"), "250-350 ms"},
        {List::HeadWords, QStringLiteral("(?:.*)+\u00FF"), "250-350 ms"},
        {List::HeadWords, QStringLiteral("(.*)(.*)\u00E9"), "1070 ms, gave up 4 runs in 5"},
        {List::HeadWords, QStringLiteral("marin"), "-"},
    };
    return table;
}

int ordinaryRow()
{
    return int(rows().size()) - 1;
}

void setHeadWords(const HeadWordList &headWords)
{
    headWordList = headWords;
}

} // namespace CostlyPatterns
