// Hostile patterns that go to the backtracking engine, each on lines of one length, timed in
// processor seconds beside plain PCRE2 (the same options, no limits) on the same lines, in a
// child process stopped after plainCapSeconds. The summary sets the costliest search beside the
// 10 s it may take, and counts the rows that gave up where plain PCRE2 answered within 1 s.
// Run from a Release build without sanitizers.

#include "dictionary/headwordlist.h"
#include "dictionary/linematcher.h"
#include "dictionary/searchtoocostly.h"
#include "plainpcre2.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <QString>
#include <QStringList>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The child gets equal soft and hard processor-time limits, so the system ends any row that plain
// matching cannot finish in time.
constexpr int plainCapSeconds = 30;
// It is only printed beside the costliest search; nothing in the run is stopped by it.
constexpr double mostSeconds = 10;
// A row that gave up counts against the engine only when plain PCRE2 took at most this many
// processor seconds.
constexpr double plainAnswersWithin = 1;

// About this many bytes a list: the costlier the line, the fewer lines.
constexpr int listBytes = 400'000;

enum class Line { Letters, LettersTabX, LettersSpaceXb, Words };

struct Row
{
    const char *name;
    QString pattern;
    Line line;
    int length;
    int lines; // 0: as many as listBytes holds
};

QString wordsOfLength(int length)
{
    const QString text = QStringLiteral("lorem ipsum d\u00E9j\u00E0 vu longa via maris "
                                        "\u00E9t\u00E9 \u03BB\u03CC\u03B3\u03BF\u03C2 aaab ");
    // text is 51 UTF-16 units long. For length 100 it is repeated 100 / 51 + 1 = 2 times, giving
    // 102 units, then cut to 100. Its accented and Greek letters make the line longer in UTF-8.
    return text.repeated(length / int(text.size()) + 1).left(length);
}

// length is the run of letters only; the tab and space kinds add their suffix after it.
QString lineOf(Line kind, int length)
{
    switch (kind) {
    case Line::Letters:
        return QString(length, u'a');
    case Line::LettersTabX:
        return QString(length, u'a') + QStringLiteral("\tx\t01.pdf#0001");
    case Line::LettersSpaceXb:
        return QString(length, u'a') + QStringLiteral(" xb");
    default:
        return wordsOfLength(length);
    }
}

QStringList linesOf(const Row &row)
{
    // Every line is the same copy. At length 100 the list holds 400,000 / 100 = 4,000 lines, at
    // 40,960 it holds 9, and it never holds fewer than 1.
    const int count = row.lines > 0 ? row.lines : std::max(1, listBytes / row.length);
    return QStringList(count, lineOf(row.line, row.length));
}

// There are six fixed rows, then each of the twelve families at five lengths, 66 rows in all.
std::vector<Row> rows()
{
    std::vector<Row> table{
        {"possessive run in a repeated group", QStringLiteral("(?:a|[^\\t]*+b)*c\\t"),
         Line::LettersTabX, 3000, 1},
        {"the same at line starts", QStringLiteral("^(?:a|[^\\t]*+b)*\\t01"), Line::LettersTabX,
         16000, 30},
        {"the same anywhere", QStringLiteral("(?:a|[^\\t]*+b)*\\t01"), Line::LettersTabX, 16000,
         30},
        {"group referred back to", QStringLiteral("(a+)\\1b"), Line::LettersSpaceXb, 1500, 20},
        {"leading run, line separator", QStringLiteral("..{2,}\\K\\p{Zl}"), Line::Letters, 17000,
         1},
        // Past the stack of the engine's fast code: the interpreter takes over.
        {"caught group repeated, a million letters", QStringLiteral("(a|b)+(?=[cd])"),
         Line::Letters, 1'000'000, 1},
    };
    const struct
    {
        const char *name;
        const char *pattern;
        Line line;
    } families[] = {
        {"possessive run looked ahead", R"((?=[^\t]*+b))", Line::Letters},
        {"possessive runs repeated", R"((?:[^\t]*+a?)++b)", Line::Letters},
        {"run referred back to", R"((.*)\1x)", Line::Letters},
        {"runs referred back to twice", R"((a*)(a*)\2\1b)", Line::Letters},
        {"look-ahead in a repeated group", R"((?:(?=a*)a)+b)", Line::Letters},
        {"runs looked behind", R"(.*.*(?<=b))", Line::Words},
        {"nested repeat, look-ahead", R"((?:a+)+(?=b))", Line::Letters},
        {"alternatives referred back to", R"((a|a)+\1b)", Line::Words},
        {"caught group repeated, look-ahead", R"((a|b)+(?=[cd]))", Line::Letters},
        {"thirty groups caught, then a repeat",
         R"(()()()()()()()()()()()()()()()()()()()()()()()()()()()()()()(a)+(?=b))", Line::Letters},
        {"the pattern called within itself", R"(a(?R)?b)", Line::Letters},
        {"run tried again in a caught group", R"(((?m:x|.*?e))(?=\d))", Line::Words},
    };
    for (const auto &family : families) {
        for (const int length : {100, 1500, 4096, 16384, 40960})
            table.push_back(
                {family.name, QString::fromUtf8(family.pattern), family.line, length, 0});
    }
    return table;
}

// This is the calling thread's processor time only, so other work on the machine changes it
// little.
double processorSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
}

double childSeconds(const rusage &usage)
{
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 +
           double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
}

struct Plain
{
    double seconds = NAN; // NAN: stopped at the cap, or failed
    // It stays -1 whenever seconds is NAN.
    int hits = -1;
};

// In a child, so that a row that takes plain PCRE2 hours is stopped by the system.
Plain plainRun(const QString &pattern, const QStringList &lines)
{
    int pipeEnds[2] = {-1, -1};
    if (pipe(pipeEnds) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        // At the soft limit the system sends SIGXCPU, whose default action ends the child.
        const rlimit cap{plainCapSeconds, plainCapSeconds};
        setrlimit(RLIMIT_CPU, &cap);
        const PlainPcre2 plain(pattern);
        const auto found =
            plain.isValid() ? plain.matchingLines(lines, std::chrono::hours(1)) : std::nullopt;
        const int hits = found ? int(found->size()) : -1;
        const ssize_t written = write(pipeEnds[1], &hits, sizeof hits);
        // _exit skips the exit handlers and stdio flushing that the forked copy inherited; status
        // 1 marks a short write.
        _exit(written == sizeof hits ? 0 : 1);
    }
    // With this write end closed, a child killed at the cap makes read return 0 instead of
    // blocking, so told is false.
    close(pipeEnds[1]);
    int hits = -1;
    const bool told = read(pipeEnds[0], &hits, sizeof hits) == sizeof hits;
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    // The child's usage covers compiling the pattern and everything else it did, not only the
    // matching.
    wait4(child, &status, 0, &usage);
    // A child ended by a signal, the processor-time cap included, is not WIFEXITED and gives the
    // NAN result.
    if (!told || hits < 0 || !WIFEXITED(status))
        return {};
    return {childSeconds(usage), hits};
}

struct Summary
{
    double costliest = 0;
    int gaveUpWherePlainAnswered = 0;
};
// runRow fills it across all rows, and main reads it only after every benchmark has run.
Summary summary;

void runRow(benchmark::State &state, const Row &row)
{
    const QStringList lines = linesOf(row);
    HeadWordList list;
    for (const QString &line : lines)
        list.append(line);
    double seconds = 0;
    bool gaveUp = false;
    qsizetype hits = 0;
    // Registered with Iterations(1), so this body runs once.
    for (auto _ : state) {
        const double start = processorSeconds();
        // LineMatcher is built inside the timed span, so compiling the pattern counts too. On
        // SearchTooCostly, hits keeps its earlier value, 0.
        try {
            hits = LineMatcher(row.pattern).matchingLines(list).size();
        } catch (const SearchTooCostly &) {
            gaveUp = true;
        }
        seconds = processorSeconds() - start;
    }
    // It runs after the timed loop, so the child's time stays out of the benchmark's own figure.
    const Plain plain = plainRun(row.pattern, lines);
    summary.costliest = std::max(summary.costliest, seconds);
    // NAN compares false, so a row where plain PCRE2 was stopped or failed is never counted here.
    if (gaveUp && plain.seconds <= plainAnswersWithin)
        ++summary.gaveUpWherePlainAnswered;
    state.counters["cpu_s"] = seconds;
    state.counters["gave_up"] = gaveUp ? 1 : 0;
    state.counters["hits"] = double(hits);
    state.counters["plain_cpu_s"] = std::isnan(plain.seconds) ? -1 : plain.seconds;
    state.counters["plain_hits"] = plain.hits;
}

} // namespace

int main(int argc, char **argv)
{
    for (const Row &row : rows()) {
        const std::string name = std::string(row.name) + " [" + row.pattern.toStdString() + "] " +
                                 std::to_string(row.length) + " B";
        // The lambda copies row, because the vector returned by rows() is gone once the loop ends.
        benchmark::RegisterBenchmark(name.c_str(),
                                     [row](benchmark::State &state) { runRow(state, row); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    std::printf("plain_cpu_s -1: plain PCRE2 did not answer within %d s of processor time\n",
                plainCapSeconds);
    std::printf("costliest search: %.2f s of processor time (may take %.0f s)\n", summary.costliest,
                mostSeconds);
    std::printf("gave up where plain PCRE2 answered within %.0f s: %d rows (may be 0)\n",
                plainAnswersWithin, summary.gaveUpWherePlainAnswered);
    benchmark::Shutdown();
    return 0;
}
