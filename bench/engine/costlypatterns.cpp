/*
 * Times regular-expression searches over four line lists, with one benchmark case per row of the
 * row table. BM_CostlyPattern runs LineMatcher, which may throw SearchTooCostly and so give up.
 * BM_PlainPcre2 runs QRegularExpression line by line with only a wall-clock cap. Both register
 * their cases through DenseRange over rows() during static initialisation. Each reports its hit
 * count beside a flag for giving up or being capped. The HeadWords rows read whatever setHeadWords
 * stored, so it must run before the benchmarks.
 */
#include "costlypatterns.h"

#include "dictionary/linematcher.h"
#include "dictionary/searchtoocostly.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <QRegularExpression>

namespace CostlyPatterns {

namespace {

// The plain matching is stopped here: some rows take it minutes.
constexpr std::chrono::seconds plainCap{10};

// Filled by setHeadWords; every row on the HeadWords list reads it.
HeadWordList headWordList;

// All copies hold the same line.
HeadWordList repeatedLine(int lines, const QString &line)
{
    HeadWordList list;
    for (int i = 0; i < lines; ++i)
        list.append(line);
    return list;
}

// Lines of letters without the letter the costly patterns end in.
QString letters(int count)
{
    // The alphabet is repeated and cut to count: 20,000 gives 769 full alphabets followed by
    // "abcdef".
    return QString("abcdefghijklmnopqrstuvwxyz").repeated(count / 26 + 1).left(count);
}

// Lines of words with accents and tabs, as a dictionary of long text entries has them.
QString words(int count)
{
    const QString text = QStringLiteral("lorem ipsum d\u00E9j\u00E0 vu longa via\tmaris "
                                        "\u00E9t\u00E9 \u03BB\u03CC\u03B3\u03BF\u03C2 ");
    // Repeated past count and then cut, which can split a word at the end.
    return text.repeated(count / int(text.size()) + 1).left(count);
}

const HeadWordList &listOf(List list)
{
    // These lists are built once, on first use, before the timing loop of whichever benchmark asks
    // first, so their construction is never timed.
    static const HeadWordList longLines = repeatedLine(64, letters(20000));
    static const HeadWordList oneLongerLine = repeatedLine(1, letters(100000));
    static const HeadWordList longWordLines = repeatedLine(64, words(20000));
    switch (list) {
    case List::LongLines:
        return longLines;
    case List::OneLongerLine:
        return oneLongerLine;
    case List::LongWordLines:
        return longWordLines;
    // Any other value, HeadWords included, falls to the shared headword list.
    default:
        return headWordList;
    }
}

void BM_CostlyPattern(benchmark::State &state)
{
    // range(0) is the row index that DenseRange registered.
    const Row &row = rows().at(size_t(state.range(0)));
    const HeadWordList &list = listOf(row.list);
    qsizetype hits = 0;
    bool gaveUp = false;
    for (auto _ : state) {
        try {
            // Only the last iteration's hit count survives into the counter.
            hits = LineMatcher(row.pattern).matchingLines(list).size();
        } catch (const SearchTooCostly &) {
            // A give-up in any iteration sets the flag for the whole benchmark.
            gaveUp = true;
        }
    }
    state.counters["hits"] = double(hits);
    state.counters["gave_up"] = gaveUp ? 1 : 0;
}

// Each decoded line matched on its own, as the decoded engine of 9b7239b did, without its
// bounds or its clock.
void BM_PlainPcre2(benchmark::State &state)
{
    const Row &row = rows().at(size_t(state.range(0)));
    const HeadWordList &list = listOf(row.list);
    // Compiled once outside the loop, so the timing covers matching alone.
    const QRegularExpression regex(row.pattern, QRegularExpression::CaseInsensitiveOption);
    qsizetype hits = 0;
    bool capped = false;
    for (auto _ : state) {
        hits = 0;
        const auto cap = std::chrono::steady_clock::now() + plainCap;
        // capped is not reset between iterations; Iterations(1) keeps there being only one.
        for (qsizetype i = 0; i < list.size() && !capped; ++i) {
            hits += regex.match(list.at(i)).hasMatch() ? 1 : 0;
            // The clock is read after each line, so one slow line can overrun the cap by its whole
            // duration, and hits then counts only the lines tried.
            capped = std::chrono::steady_clock::now() > cap;
        }
    }
    state.counters["hits"] = double(hits);
    state.counters["capped"] = capped ? 1 : 0;
}

BENCHMARK(BM_CostlyPattern)
    ->DenseRange(0, int(rows().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
// One iteration each, since some rows run up to the 10-second cap.
BENCHMARK(BM_PlainPcre2)
    ->DenseRange(0, int(rows().size()) - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace

const std::vector<Row> &rows()
{
    // The row order sets the benchmark argument: row 0 is /0, so inserting a row renumbers every
    // later benchmark name.
    static const std::vector<Row> table{
        {List::LongWordLines, QStringLiteral("\u00E9\\t"), true, "-"},
        {List::LongWordLines, QStringLiteral("[aeiou]{3}"), true, "-"},
        {List::LongWordLines, QStringLiteral("(*UCP)longa"), true, "-"},
        {List::LongWordLines, QStringLiteral("\\w++\\t"), true, "-"},
        {List::LongWordLines, QStringLiteral("(\\w)+"), true, "-"},
        {List::LongWordLines,
         QStringLiteral("[\u00E0-\u00FF]+(?=(?-i:d{2}+|\\p{Xwd}[a-z]{2}+(?i:\u00F1{2}?)\u00E7)?"
                        "\\Z[[:space:]]{1,3})"),
         true, "-"},
        {List::LongWordLines, QStringLiteral("\\D+?(a)?\\1q"), false, "-"},
        {List::HeadWords, QStringLiteral("marin"), true, "-"},
        {List::HeadWords, QStringLiteral("ri.*us"), true, "-"},
        {List::LongLines, QStringLiteral("(?>.+)+\u00E9"), false, "70-140 ms"},
        {List::LongLines, QStringLiteral("(?>.*)+\u00E9"), false, "70-140 ms"},
        {List::LongLines, QStringLiteral("(.++)+\u00E9"), false, "70-140 ms"},
        {List::LongLines, QStringLiteral("(?>.+)+\\d"), false, "-"},
        {List::OneLongerLine, QStringLiteral("(?>.+)+\u03C3"), false, "-"},
        {List::HeadWords, QStringLiteral("(?:.*)+\u0436"), false, "250-350 ms"},
        {List::HeadWords, QStringLiteral("(.+)+\u0436"), false, "250-350 ms"},
        {List::HeadWords, QStringLiteral("(?:\\w*)*\u0436"), false, "250-350 ms"},
        {List::HeadWords, QStringLiteral("(?:.*)+\u00FF"), false, "250-350 ms"},
        {List::HeadWords, QStringLiteral("(.*)(.*)\u00E9"), false, "1070 ms, gave up 4 runs in 5"},
        {List::HeadWords, QStringLiteral("(?:.|\u00E9)+q\\t"), false, "-"},
        {List::HeadWords, QStringLiteral("\\w*\\w*\\w*\\d{4}"), false, "-"},
    };
    return table;
}

const char *listName(List list)
{
    switch (list) {
    case List::LongLines:
        // These texts restate listOf's sizes; changing a list there needs the matching text here.
        return "64 lines of 20,000 letters";
    case List::OneLongerLine:
        return "one line of 100,000 letters";
    case List::LongWordLines:
        return "64 lines of 20,000 letters of words";
    default:
        // This is only a label; the real size is whatever setHeadWords was given.
        return "500,000 headwords";
    }
}

void setHeadWords(const HeadWordList &headWords)
{
    headWordList = headWords;
}

} // namespace CostlyPatterns
