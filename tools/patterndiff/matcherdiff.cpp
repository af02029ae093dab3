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
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

struct Row
{
    QString route;
    std::optional<QList<qsizetype>> reference;
    std::optional<QList<qsizetype>> found; // std::nullopt: gave up
    bool referenceValid = false;
    bool matcherValid = false;
    qint64 referenceMs = 0;
    qint64 foundMs = 0;
};

Row compare(const QStringList &lines, const HeadWordList &list, const QString &pattern)
{
    Row row;
    const PlainPcre2 reference(pattern);
    const LineMatcher matcher(pattern);
    row.referenceValid = reference.isValid();
    row.matcherValid = matcher.isValid();
    if (!row.matcherValid) {
        row.route = QStringLiteral("invalid");
        return row;
    }
    row.route = AutomatonMatcher::of(pattern) ? QStringLiteral("re2") : QStringLiteral("pcre2");
    Clock::time_point start = Clock::now();
    try {
        row.found = matcher.matchingLines(list);
    } catch (const SearchTooCostly &) {
    }
    row.foundMs = millisecondsSince(start);
    start = Clock::now();
    row.reference = reference.matchingLines(lines, referenceMost);
    row.referenceMs = millisecondsSince(start);
    return row;
}

QString countText(const std::optional<QList<qsizetype>> &hits, const QString &otherwise)
{
    return hits ? QString::number(hits->size()) : otherwise;
}

void tally(Totals &totals, const Row &row)
{
    ++totals.patterns;
    if (row.route == u"invalid") {
        ++totals.invalid;
        totals.different += row.referenceValid ? 1 : 0;
        return;
    }
    ++(row.route == u"re2" ? totals.automaton : totals.backtracking);
    if (!row.found) {
        ++totals.gaveUp;
        totals.gaveUpOnAutomaton += row.route == u"re2" ? 1 : 0;
    }
    if (!row.reference)
        ++totals.referenceUnfinished;
    totals.different +=
        !row.referenceValid || (row.found && row.reference && *row.found != *row.reference);
}

QString rowText(const Row &row, const QString &pattern)
{
    if (row.route == u"invalid") {
        return QStringList{row.route,
                           QStringLiteral("-"),
                           QStringLiteral("-"),
                           row.referenceValid ? QStringLiteral("DIFFERENT")
                                              : QStringLiteral("same"),
                           QStringLiteral("0"),
                           QStringLiteral("0"),
                           pattern}
            .join(u'\t');
    }
    const bool same = !row.found || !row.reference || *row.found == *row.reference;
    return QStringList{row.route,
                       countText(row.reference, QStringLiteral("unfinished")),
                       countText(row.found, QStringLiteral("gave-up")),
                       same ? QStringLiteral("same") : QStringLiteral("DIFFERENT"),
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
    std::vector<Row> rows(size_t(patterns.size()));
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (qsizetype i = next++; i < patterns.size(); i = next++)
                rows[size_t(i)] = compare(lines, list, patterns.at(i));
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    Totals totals;
    out << "route\treference\tfound\tsame\treference_ms\tfound_ms\tpattern\n";
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        tally(totals, rows[size_t(i)]);
        out << rowText(rows[size_t(i)], patterns.at(i)) << '\n';
    }
    return totals;
}

} // namespace MatcherDiff
