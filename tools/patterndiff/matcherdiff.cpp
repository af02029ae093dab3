/*
 * Compares, pattern by pattern, the search matcher's hit list over a headword list with plain
 * PCRE2's hit list over the same lines. It writes one tab-separated row per pattern and adds it to
 * the totals. Worker threads take the next pattern index from a shared atomic counter and build a
 * Row through compare. Then, under one mutex, they tally the row and write and flush its line, so
 * rows come out in finishing order, not index order.
 */
#include "matcherdiff.h"

#include "dictionary/automatonmatcher.h"
#include "dictionary/headwordlist.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchtoocostly.h"
#include "plainpcre2.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace MatcherDiff {

namespace {

// Plain PCRE2 takes minutes on some patterns; past this it gives no answer.
constexpr std::chrono::seconds referenceMost{60};

using Clock = std::chrono::steady_clock;

qint64 millisecondsSince(Clock::time_point start)
{
    // Truncated to whole milliseconds: 1999 µs elapsed reads as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// What is kept of a pattern's comparison: a hit list of every line of a large list, kept for
// every pattern, would not fit in memory.
struct Row
{
    QString route;
    std::optional<qsizetype> reference; // hits; std::nullopt: no answer in time
    std::optional<qsizetype> found;     // hits; std::nullopt: gave up
    bool referenceValid = false;
    bool same = true;
    qint64 referenceMs = 0;
    qint64 foundMs = 0;
};

// The route depends only on whether the matcher accepts the pattern. A pattern the matcher rejects
// counts as the same only when plain PCRE2 rejects it too. The matcher is timed first, then the
// reference under its 60-second bound, and either may end with no answer.
Row compare(const QStringList &lines, const HeadWordList &list, const QString &pattern)
{
    Row row;
    const PlainPcre2 reference(pattern);
    const LineMatcher matcher(pattern);
    row.referenceValid = reference.isValid();
    if (!matcher.isValid()) {
        row.route = QStringLiteral("invalid");
        row.same = !row.referenceValid;
        return row;
    }
    row.route = AutomatonMatcher::of(pattern) ? QStringLiteral("re2") : QStringLiteral("pcre2");
    Clock::time_point start = Clock::now();
    std::optional<QList<qsizetype>> found;
    // A SearchTooCostly leaves found empty, so the matcher's give-up is recorded as a give-up and
    // not as a difference.
    try {
        found = matcher.matchingLines(list);
    } catch (const SearchTooCostly &) {
    }
    row.foundMs = millisecondsSince(start);
    start = Clock::now();
    const std::optional<QList<qsizetype>> expected = reference.matchingLines(lines, referenceMost);
    row.referenceMs = millisecondsSince(start);
    if (found)
        row.found = found->size();
    if (expected)
        row.reference = expected->size();
    // A missing answer on either side counts as the same, since there is nothing to compare. A
    // pattern the matcher compiles but the reference rejects is always different. Example: found
    // {3, 9} and reference {3, 9, 12} are different.
    row.same = row.referenceValid && (!found || !expected || *found == *expected);
    return row;
}

QString countText(std::optional<qsizetype> hits, const QString &otherwise)
{
    return hits ? QString::number(*hits) : otherwise;
}

void tally(Totals &totals, const Row &row)
{
    ++totals.patterns;
    totals.different += row.same ? 0 : 1;
    // An invalid row adds only to patterns, invalid and possibly different, and never to the route
    // or give-up counts.
    if (row.route == u"invalid") {
        ++totals.invalid;
        return;
    }
    ++(row.route == u"re2" ? totals.automaton : totals.backtracking);
    if (!row.found) {
        ++totals.gaveUp;
        totals.gaveUpOnAutomaton += row.route == u"re2" ? 1 : 0;
    }
    if (!row.reference)
        ++totals.referenceUnfinished;
}

QString rowText(qsizetype index, const Row &row, const QString &pattern)
{
    const bool invalid = row.route == u"invalid";
    return QStringList{QString::number(index),
                       row.route,
                       invalid ? QStringLiteral("-") : countText(row.reference, "unfinished"),
                       invalid ? QStringLiteral("-") : countText(row.found, "gave-up"),
                       row.same ? QStringLiteral("same") : QStringLiteral("DIFFERENT"),
                       QString::number(row.referenceMs),
                       QString::number(row.foundMs),
                       pattern}
        .join(u'\t');
}

} // namespace

Totals run(const QStringList &lines, const QStringList &patterns, int threads, QTextStream &out)
{
    HeadWordList list;
    for (const QString &line : lines)
        list.append(line);
    Totals totals;
    std::mutex written;
    out << "index\troute\treference\tfound\tsame\treference_ms\tfound_ms\tpattern\n";
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> workers;
    // Each row is written as it is done, so that a run cut short still tells what it found.
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            // Post-incrementing the atomic hands each index to exactly one worker; a worker stops
            // at its first index past the end.
            for (qsizetype i = next++; i < patterns.size(); i = next++) {
                const Row row = compare(lines, list, patterns.at(i));
                // The totals and the stream are shared by all workers; compare runs outside the
                // lock so the comparisons proceed in parallel.
                const std::lock_guard lock(written);
                tally(totals, row);
                out << rowText(i, row, patterns.at(i)) << '\n';
                out.flush();
            }
        });
    }
    // Joining before returning makes the totals complete and keeps the locals that the lambdas
    // capture by reference alive.
    for (std::thread &worker : workers)
        worker.join();
    return totals;
}

} // namespace MatcherDiff
