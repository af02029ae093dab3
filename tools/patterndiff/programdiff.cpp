#include "programdiff.h"

#include "dictionary/searchtoocostly.h"
#include "platform/toolrunner.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace ProgramDiff {

namespace {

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
    Run run{ToolRunner::run(program, {folder, grepMode, pattern}, mostMs), 0};
    run.ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now() - start)
                 .count();
    return run;
}

bool gaveUp(const Run &run)
{
    return run.result.errorOutput.contains(SearchTooCostly::message().toUtf8());
}

QString outcome(const Run &run)
{
    if (gaveUp(run))
        return QStringLiteral("gave-up");
    if (!run.result.ok)
        return QStringLiteral("failed");
    if (!run.result.errorOutput.isEmpty())
        return QString::fromUtf8(run.result.errorOutput.trimmed());
    // The status line, then one line per row.
    return QString::number(qMax(0, int(run.result.output.count('\n')) - 1));
}

struct Pair
{
    Run reference;
    Run ours;
};

} // namespace

Totals run(const Programs &programs, const QStringList &patterns, int threads, QTextStream &out)
{
    std::vector<Pair> pairs(size_t(patterns.size()));
    std::atomic<qsizetype> next = 0;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            for (qsizetype i = next++; i < patterns.size(); i = next++) {
                pairs[size_t(i)] = {query(programs.reference, programs.folder, patterns.at(i)),
                                    query(programs.ours, programs.folder, patterns.at(i))};
            }
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    Totals totals;
    out << "reference\tours\tsame\treference_ms\tours_ms\tpattern\n";
    for (qsizetype i = 0; i < patterns.size(); ++i) {
        const Pair &pair = pairs[size_t(i)];
        // A give-up has no rows to compare; any answer must be the other's.
        const bool same = gaveUp(pair.reference) || gaveUp(pair.ours) ||
                          (pair.reference.result.output == pair.ours.result.output &&
                           pair.reference.result.errorOutput == pair.ours.result.errorOutput);
        ++totals.patterns;
        totals.different += same ? 0 : 1;
        totals.referenceGaveUp += gaveUp(pair.reference) ? 1 : 0;
        totals.gaveUp += gaveUp(pair.ours) ? 1 : 0;
        out << QStringList{outcome(pair.reference),
                           outcome(pair.ours),
                           same ? QStringLiteral("same") : QStringLiteral("DIFFERENT"),
                           QString::number(pair.reference.ms),
                           QString::number(pair.ours.ms),
                           patterns.at(i)}
                   .join(u'\t')
            << '\n';
    }
    return totals;
}

} // namespace ProgramDiff
