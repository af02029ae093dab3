// What the look-up window costs on what a hostile source hands it: from the search to the
// result shown, and the longest time the window does not answer until its text has been
// shown to the end, against the target of about a second and beside an ordinary answer's.
// Beside them, a long text set into the text area with spelling on, beside the same text in a
// text area without spelling, and texts pasted into it beside an ordinary page pasted.
// Run from a Release build without sanitizers.
#include "common/scripteddictserver.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "companions/dictserversetting.h"
#include "figurereporter.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

namespace {

constexpr double targetMs = 1000;
constexpr int settleMs = 300;
constexpr qint64 resultWaitMs = 120000;

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

// The longest time between two turns of the event loop while it is watched.
class StallWatch
{
public:
    StallWatch()
    {
        m_tick.setInterval(2);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { noteTurn(); });
        m_clock.start();
        m_last = 0;
        m_tick.start();
    }
    // Runs the event loop until the condition holds or the time is up.
    template <typename Condition> bool runUntil(Condition done, qint64 limitMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!done() && waited.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        return done();
    }
    void settle()
    {
        runUntil([] { return false; }, settleMs);
    }
    // A call that holds the loop up counts as a stall of its own.
    template <typename Call> void timed(Call call)
    {
        noteTurn();
        call();
        noteTurn();
    }
    double longestMs() const { return double(m_longest); }

private:
    void noteTurn()
    {
        const qint64 now = m_clock.elapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
    }

    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// A scripted DICT server on a thread of its own, so that its writing is not the window's.
class ServerThread
{
public:
    ServerThread(ScriptedDictServer::Answer answer, qsizetype hugeLineBytes)
    {
        m_thread.start();
        m_home.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_home,
            [this, answer, hugeLineBytes] {
                m_server = std::make_unique<ScriptedDictServer>(answer, hugeLineBytes);
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(
            &m_home, [this] { m_server.reset(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ServerThread(const ServerThread &) = delete;
    ServerThread &operator=(const ServerThread &) = delete;
    quint16 port() const { return m_server->port(); }

private:
    QThread m_thread;
    QObject m_home;
    std::unique_ptr<ScriptedDictServer> m_server;
};

// The analyser that the window finds first on the PATH.
void installAnalyser(const QByteArray &script)
{
    const QString path = folder().filePath(QStringLiteral("bin/whitakers-words"));
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(script);
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void useServer(quint16 port)
{
    QFile setting(folder().filePath(DictServerSetting::fileName()));
    setting.open(QIODevice::WriteOnly | QIODevice::Truncate);
    setting.write("127.0.0.1\n" + QByteArray::number(port) + '\n');
}

// One search, its result shown, then the text area taken to its end.
void measureSearch(benchmark::State &state, bool latin, const QString &text = QStringLiteral("amo"))
{
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    window->LatinWordCB()->setChecked(latin);
    double shownMs = 0;
    double stallMs = 0;
    for (auto _ : state) {
        window->TA()->setPlainText(QString());
        bool finished = false;
        const QMetaObject::Connection connection = QObject::connect(
            window, &DictionaryAppWindow::searchFinished, [&finished] { finished = true; });
        QElapsedTimer clock;
        clock.start();
        StallWatch watch;
        window->TF()->setText(text);
        window->Search();
        const bool shown = watch.runUntil([&finished] { return finished; }, resultWaitMs);
        const double ms = double(clock.elapsed());
        QObject::disconnect(connection);
        if (!shown) {
            state.SkipWithError("no result shown");
            break;
        }
        watch.settle();
        watch.timed([window] {
            window->TA()->moveCursor(QTextCursor::End);
            window->TA()->viewport()->repaint();
        });
        watch.settle();
        state.SetIterationTime(ms / 1000);
        shownMs += ms;
        stallMs += watch.longestMs();
    }
    const double iterations = double(state.iterations());
    state.counters["shown_ms"] = shownMs / iterations;
    state.counters["stall_ms"] = stallMs / iterations;
    state.counters["chars"] = double(window->TA()->document()->characterCount());
}

// A line just short of the longest the DICT client takes.
constexpr qsizetype hugeLineBytes = 60000;

void BM_DictAnswer(benchmark::State &state, ScriptedDictServer::Answer answer,
                   qsizetype lineBytes = hugeLineBytes)
{
    const ServerThread server(answer, lineBytes);
    useServer(server.port());
    measureSearch(state, false);
}

// The longest text the look-up field takes, asked of a server that knows no word.
void BM_LookupText(benchmark::State &state)
{
    const ServerThread server(ScriptedDictServer::Answer::NoMatch, 0);
    useServer(server.port());
    measureSearch(state, false, QString(32766, u'a'));
}

void BM_Analysis(benchmark::State &state, const std::string &script)
{
    installAnalyser(QByteArray::fromStdString(script));
    measureSearch(state, true);
}

QString prose(qsizetype characters)
{
    const QString line = QStringLiteral(
        "love, like; fall in love with; be fond of; have a tendency to; teh quick brwn fox\n");
    return line.repeated(characters / line.size() + 1).first(characters);
}

// The text area emptied, then given a text by `put`, shown, and taken to its end, at every run.
template <typename Put> void putAndShowToTheEnd(benchmark::State &state, QTextEdit &area, Put put)
{
    double stallMs = 0;
    for (auto _ : state) {
        area.clear();
        QElapsedTimer clock;
        clock.start();
        StallWatch watch;
        watch.timed([&area, &put] {
            put();
            area.viewport()->repaint();
        });
        watch.settle();
        watch.timed([&area] {
            area.moveCursor(QTextCursor::End);
            area.viewport()->repaint();
        });
        watch.settle();
        state.SetIterationTime(double(clock.elapsed() - 2 * settleMs) / 1000);
        stallMs += watch.longestMs();
    }
    state.counters["stall_ms"] = stallMs / double(state.iterations());
}

void setAndShowToTheEnd(benchmark::State &state, QTextEdit &area)
{
    const QString text = prose(state.range(0));
    putAndShowToTheEnd(state, area, [&area, &text] { area.setPlainText(text); });
}

// Pasted into the look-up window's text area, spelling on; what is shown is checked while the
// text area settles.
void BM_Paste(benchmark::State &state, const QString &text)
{
    QTextEdit &area = *DictionaryAppWindow::instance()->TA();
    area.setFocus();
    QGuiApplication::clipboard()->setText(text);
    putAndShowToTheEnd(state, area,
                       [&area] { QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier); });
    state.counters["chars"] = double(area.document()->characterCount());
}

// The look-up window's text area, spelling on.
void BM_SpellingOn(benchmark::State &state)
{
    setAndShowToTheEnd(state, *DictionaryAppWindow::instance()->TA());
}

void BM_SpellingOff(benchmark::State &state)
{
    QTextEdit area;
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.resize(DictionaryAppWindow::instance()->TA()->size());
    area.show();
    setAndShowToTheEnd(state, area);
}

class LookupReporter : public FigureReporter
{
public:
    void Finalize() override
    {
        std::printf("\nSummary: the longest time the look-up window did not answer, target "
                    "%.0f ms\n",
                    targetMs);
        const double ordinaryAnswer = counter("BM_DictAnswer/ordinary", "stall_ms");
        const double ordinaryPaste = counter("BM_Paste/page", "stall_ms");
        std::printf("  %-36s %8.0f ms\n", "BM_DictAnswer/ordinary", ordinaryAnswer);
        std::printf("  %-36s %8.0f ms\n", "BM_Paste/page", ordinaryPaste);
        for (const char *input :
             {"BM_DictAnswer/endless_lines", "BM_DictAnswer/endless_letters",
              "BM_DictAnswer/huge_line", "BM_DictAnswer/accented_letters", "BM_LookupText",
              "BM_Analysis/one_long_line", "BM_Analysis/unbroken_lines", "BM_Analysis/short_lines",
              "BM_Analysis/accented_letters", "BM_SpellingOn/200000", "BM_SpellingOn/2000000",
              "BM_Paste/paragraph_3MB", "BM_Paste/unbroken_lines", "BM_Paste/short_lines_70000"}) {
            const double stall = counter(input, "stall_ms");
            const bool pasted = std::string(input).starts_with("BM_Paste");
            std::printf("  %-36s %8.0f ms  %-7s  %5.1f x the ordinary %s\n", input, stall,
                        verdict(stall / targetMs, 1),
                        stall / (pasted ? ordinaryPaste : ordinaryAnswer),
                        pasted ? "paste" : "answer");
        }
        std::printf("  spelling on beside off, 2 MB: %.2f\n",
                    ratio("BM_SpellingOn/2000000", "BM_SpellingOff/2000000"));
        FigureReporter::Finalize();
    }
};

} // namespace

BENCHMARK_CAPTURE(BM_DictAnswer, ordinary, ScriptedDictServer::Answer::HugeLine, 60)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_DictAnswer, endless_lines, ScriptedDictServer::Answer::EndlessLines)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_DictAnswer, endless_letters, ScriptedDictServer::Answer::EndlessLetters)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_DictAnswer, huge_line, ScriptedDictServer::Answer::HugeLine)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_DictAnswer, accented_letters, ScriptedDictServer::Answer::CombiningMarks)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_LookupText)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(BM_Analysis, one_long_line,
                  "#!/bin/sh\nhead -c 100000000 /dev/zero | tr '\\0' x\n")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Analysis, unbroken_lines,
                  "#!/bin/sh\nyes \"$(head -c 999 /dev/zero | tr '\\0' x)\" | head -c 4000000\n")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Analysis, short_lines, "#!/bin/sh\nyes 'amo amas amat' | head -c 4000000\n")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Analysis, accented_letters,
                  "#!/bin/sh\nyes '" + ScriptedDictServer::accentedLetter().toStdString() +
                      "' | head -n 1000\n")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Paste, page,
                  QStringLiteral("amo, amare, amavi, amatus; love, like. ").repeated(100))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Paste, paragraph_3MB,
                  QStringLiteral("love, like; fall in love with; be fond of; teh quick brwn fox ")
                      .repeated(50000))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
// As many lines with nowhere to wrap, each as long as a pasted line may be, as a paste may hold.
BENCHMARK_CAPTURE(BM_Paste, unbroken_lines, (QString(8192, u'x') + u'\n').repeated(8))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_Paste, short_lines_70000, QStringLiteral("teh fox\n").repeated(70000))
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_SpellingOn)
    ->Arg(200000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);
BENCHMARK(BM_SpellingOff)
    ->Arg(200000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!folder().isValid() || !QDir().mkpath(folder().filePath(QStringLiteral("bin")))) {
        std::fprintf(stderr, "bench_lookupwindow: cannot make its folder\n");
        return 1;
    }
    qputenv("PATH",
            QFile::encodeName(folder().filePath(QStringLiteral("bin"))) + ':' + qgetenv("PATH"));
    CompanionShell::setPreferencesFolder(folder().path());
    DictionaryAppWindow::instance();
    LookupReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
