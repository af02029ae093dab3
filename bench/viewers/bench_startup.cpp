// Sessions as a user sees them: the program started under an X server of the benchmark's own
// until its first window is on the screen; then the group chosen and a word looked up, which
// shows its page; a few seconds later, the processor time it used, the memory of all its
// processes and whether the web engine's libraries are mapped in any of them. A session whose
// only dictionary is a PDF one must not map them; one that shows an HTML page (a documentation
// page of 700 KB and its 400-rule style sheet) tells what showing it costs. Each iteration
// starts this build's program and a reference build of it (another version, such as the main
// line's), in turns, each with a fresh home folder.
//
//   bench_startup --reference=PATH [--program=PATH] [benchmark flags]
//
// The program is this build's by default. Run from a Release build.
#include "fixtures/dictionaryfixture.h"
#include "fixtures/webpages.h"
#include "startupprobe.h"
#include "startupreporter.h"
#include "virtualscreen.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

enum class Session { PdfOnly, HtmlPage };
// The engine starts with the first HTML page; the text widget of older builds may hold the
// window for seconds on a large one.
constexpr int pdfSettleMs = 3000;
constexpr int htmlSettleMs = 8000;

QString program = QStringLiteral(LEXVANE_PROGRAM);
QString reference;
VirtualScreen *screen = nullptr;

// One group of one dictionary in the data folder of a fresh home; "amo" is on its first page.
void writeHome(const QString &home, Session session)
{
    const QString dictionary =
        home + QStringLiteral("/.local/share/Lexvane2/DictionaryGroupFolder/01 Group/Lexicon");
    QDir().mkpath(dictionary);
    DictionaryFixture fixture(dictionary);
    if (session == Session::PdfOnly) {
        fixture.headWords(QStringLiteral("a"), {QStringLiteral("amo\tamo\t01.pdf#1")})
            .pdf(QStringLiteral("01.pdf"), 3);
        return;
    }
    fixture.headWords(QStringLiteral("a"), {QStringLiteral("amo\tamo\t0001.html")})
        .bytes(QStringLiteral("mImg/manual.css"), WebPages::documentationStyleSheet())
        .bytes(QStringLiteral("mImg/0001.html"),
               WebPages::documentationPage(qsizetype(700) * 1024, "manual.css"))
        .pageIndex({});
}

// The group pop-up, first in the bar above the page, opens the group's first dictionary; the
// word field then has the focus.
QList<QStringList> lookUpInFirstGroup()
{
    QList<QStringList> actions;
    // xdotool's "type" takes every argument after it as text.
    for (const char *action : {"mousemove --window %1 400 35 click 1 sleep 0.5 key Down Return "
                               "sleep 1",
                               "type amo", "key Return"})
        actions.append(QString::fromLatin1(action).split(u' '));
    return actions;
}

StartupProbe start(const QString &startedProgram, Session session)
{
    const QTemporaryDir home;
    writeHome(home.path(), session);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(QStringLiteral("DISPLAY"), screen->display());
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkdir(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    return StartupProbe::run(startedProgram, environment, lookUpInFirstGroup(),
                             session == Session::PdfOnly ? pdfSettleMs : htmlSettleMs);
}

double median(std::vector<double> values)
{
    if (values.empty())
        return NAN;
    std::nth_element(values.begin(), values.begin() + qsizetype(values.size() / 2), values.end());
    return values.at(values.size() / 2);
}

// Medians, so that one start slowed by the machine's other work does not decide.
class Figures
{
public:
    void add(const StartupProbe &probe)
    {
        m_windowMs.push_back(probe.windowMs);
        m_cpuMs.push_back(probe.cpuMs);
        m_pssMB.push_back(double(probe.pssKB) / 1024);
        m_residentMB.push_back(double(probe.residentKB) / 1024);
        m_processes = std::max(m_processes, probe.processes);
        m_engineMapped = m_engineMapped || probe.engineMapped;
    }
    void report(benchmark::State &state, const std::string &prefix) const
    {
        state.counters[prefix + "window_ms"] = median(m_windowMs);
        state.counters[prefix + "cpu_ms"] = median(m_cpuMs);
        state.counters[prefix + "pss_MB"] = median(m_pssMB);
        state.counters[prefix + "resident_MB"] = median(m_residentMB);
        state.counters[prefix + "processes"] = m_processes;
        state.counters[prefix + "engine_mapped"] = m_engineMapped ? 1 : 0;
    }

private:
    std::vector<double> m_windowMs;
    std::vector<double> m_cpuMs;
    std::vector<double> m_pssMB;
    std::vector<double> m_residentMB;
    int m_processes = 0;
    bool m_engineMapped = false;
};

// state.range(0): the session (Session). This build's program first on even rounds, the
// reference first on odd ones.
void BM_Session(benchmark::State &state)
{
    const auto session = Session(state.range(0));
    Figures measured;
    Figures referenceFigures;
    bool programFirst = true;
    for (auto _ : state) {
        const StartupProbe referenceBefore =
            programFirst ? StartupProbe{} : start(reference, session);
        const StartupProbe probe = start(program, session);
        const StartupProbe referenceProbe =
            programFirst ? start(reference, session) : referenceBefore;
        programFirst = !programFirst;
        if (!probe.ok || !referenceProbe.ok) {
            state.SkipWithError(probe.ok ? "the reference showed no window"
                                         : "the program showed no window");
            return;
        }
        state.SetIterationTime(probe.windowMs / 1000);
        measured.add(probe);
        referenceFigures.add(referenceProbe);
    }
    measured.report(state, "");
    referenceFigures.report(state, "reference_");
}

// Takes --program= and --reference= out of the arguments left by the benchmark library.
bool readPaths(int argc, char **argv)
{
    for (int n = 1; n < argc; ++n) {
        const QString argument = QString::fromLocal8Bit(argv[n]);
        if (argument.startsWith(u"--program="))
            program = argument.section(u'=', 1);
        else if (argument.startsWith(u"--reference="))
            reference = argument.section(u'=', 1);
        else
            return false;
    }
    return !reference.isEmpty();
}

} // namespace

BENCHMARK(BM_Session)
    ->Arg(int(Session::PdfOnly))
    ->Arg(int(Session::HtmlPage))
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // The benchmark draws its fixture's pages without a screen; the programs get the X server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!readPaths(argc, argv)) {
        std::fprintf(stderr, "usage: bench_startup --reference=PATH [--program=PATH]\n");
        return 2;
    }
    VirtualScreen virtualScreen;
    if (virtualScreen.display().isEmpty()) {
        std::fprintf(stderr, "could not start Xvfb\n");
        return 1;
    }
    screen = &virtualScreen;
    StartupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
