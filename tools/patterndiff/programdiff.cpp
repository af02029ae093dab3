/*
 * Runs each pattern through two programs with ToolRunner over the same folder in the same mode. It
 * compares their standard output and error output byte for byte and writes one tab-separated row
 * per pattern. Worker threads pull indexes from a shared atomic counter. For each pattern the
 * reference runs before ours, and the totals and stream are updated under one mutex, so rows come
 * out in finishing order.
 */
#include "programdiff.h"

#include "dictionary/searchtoocostly.h"
#include "platform/toolrunner.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace ProgramDiff {

namespace {

// Each program run gets at most 300000 ms, five minutes.
constexpr int mostMs = 300000;
const QString grepMode = QStringLiteral("4");

struct Run
{
    ToolRunner::Result result;
    qint64 ms = 0;
};

Run query(const QString &program, const QString &folder, const QString &pattern)
{
    const auto start = std::chrono::steady_clock::now();
    // Arguments are folder, mode "4" and pattern; ms is set after the call, so it covers the whole
    // run including start-up.
    Run run{ToolRunner::run(program, {folder, grepMode, pattern}, mostMs), 0};
    run.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - start)
                 .count();
    return run;
}

bool gaveUp(const Run &run)
{
    // A give-up is recognised by the SearchTooCostly message appearing, as UTF-8 bytes, in the
    // error output.
    return run.result.errorOutput.contains(SearchTooCostly::message().toUtf8());
}

QString outcome(const Run &run)
{
    // The order of checks sets precedence: give-up, then failure, then any other error text, and
    // only a clean run shows a row count. Example: output "status\nA\nB\n" has 3 newlines, giving
    // 2 rows; an empty output gives max(0, -1) = 0.
    if (gaveUp(run))
        return QStringLiteral("gave-up");
    if (!run.result.ok)
        return QStringLiteral("failed");
    if (!run.result.errorOutput.isEmpty())
        return QString::fromUtf8(run.result.errorOutput.trimmed());
    // The status line, then one line per row.
    return QString::number(qMax(0, int(run.result.output.count('\n')) - 1));
}

} // namespace

Totals run(const Programs &programs, const QStringList &patterns, int threads, QTextStream &out)
{
    Totals totals;
    std::mutex written;
    out << "index\treference\tours\tsame\treference_ms\tours_ms\tpattern\n";
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> workers;
    // Only what the row tells is kept: the outputs of a large list are megabytes each.
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (qsizetype i = next++; i < patterns.size(); i = next++) {
                const Run reference = query(programs.reference, programs.folder, patterns.at(i));
                const Run ours = query(programs.ours, programs.folder, patterns.at(i));
                // A give-up has no rows to compare; any answer must be the other's.
                const bool same = gaveUp(reference) || gaveUp(ours) ||
                                  (reference.result.output == ours.result.output &&
                                   reference.result.errorOutput == ours.result.errorOutput);
                // The lock is taken only after both runs, so slow programs on different threads do
                // not wait on each other.
                const std::lock_guard lock(written);
                ++totals.patterns;
                totals.different += same ? 0 : 1;
                totals.referenceGaveUp += gaveUp(reference) ? 1 : 0;
                totals.gaveUp += gaveUp(ours) ? 1 : 0;
                out << QStringList{QString::number(i),
                                   outcome(reference),
                                   outcome(ours),
                                   same ? QStringLiteral("same") : QStringLiteral("DIFFERENT"),
                                   QString::number(reference.ms),
                                   QString::number(ours.ms),
                                   patterns.at(i)}
                           .join(u'\t')
                    << '\n';
                out.flush();
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    return totals;
}

} // namespace ProgramDiff
