/*
 * Starts a program on a given X display, polls xdotool until one of its windows is visible,
 * replays the user actions on that window, waits for the settle time, measures the process tree
 * and then closes the program. windowMs runs from start until a window appears, the program exits
 * or 60 seconds pass. ok is set only when every action succeeded and the program was still running
 * after settling, and only then are the memory, CPU and engine figures filled.
 */
#include "startupprobe.h"

#include "common/processprobe.h"

#include <optional>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace {

constexpr int windowTimeoutMs = 60'000;
constexpr int pollMs = 10;
const QByteArray engineLibrary = "libQt6WebEngineCore";

// xdotool with the arguments; its output, none when it failed.
std::optional<QByteArray> xdotool(const QString &display, const QStringList &arguments)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral("xdotool"), arguments);
    // A timeout or a nonzero exit gives nullopt, which visibleWindow reads as no window yet.
    if (!tool.waitForFinished(30'000) || tool.exitCode() != 0)
        return std::nullopt;
    return tool.readAllStandardOutput();
}

// The first of the program's windows that is on the screen; "" while there is none.
QString visibleWindow(qint64 pid, const QString &display)
{
    const std::optional<QByteArray> found =
        xdotool(display, {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                          QStringLiteral("--pid"), QString::number(pid)});
    // Takes the first line of the output: for "123\n456\n" the window is "123".
    return QString::fromLatin1(found.value_or(QByteArray()).split('\n').value(0).trimmed());
}

bool act(const QString &window, const QString &display, const QList<QStringList> &actions)
{
    // Each action is a copy, so replacing %1 leaves the caller's list unchanged. The first failing
    // action stops the rest.
    for (QStringList action : actions) {
        action.replaceInStrings(QStringLiteral("%1"), window);
        if (!xdotool(display, action))
            return false;
    }
    return true;
}

void waitWhileRunning(const QProcess &program, int ms)
{
    QElapsedTimer clock;
    clock.start();
    // Returns early if the program exits, and run then sees it is not running and leaves ok false.
    while (program.state() == QProcess::Running && clock.elapsed() < ms)
        QThread::msleep(pollMs);
}

void measureTree(StartupProbe &probe, qint64 pid)
{
    const QList<qint64> tree = ProcessProbe::processTree(pid);
    probe.processes = int(tree.size());
    probe.pssKB = ProcessProbe::treePssKB(pid);
    probe.residentKB = ProcessProbe::residentMemoryKB(pid);
    probe.cpuMs = ProcessProbe::cpuSeconds(pid) * 1000;
    for (qint64 each : tree)
        probe.engineMapped = probe.engineMapped || ProcessProbe::mapsFile(each, engineLibrary);
}

// As Quit does; a program that does not close in time is killed.
void close(QProcess &program)
{
    program.terminate();
    if (!program.waitForFinished(10'000))
        program.kill();
    // Waits again after kill so the process has ended before the QProcess is destroyed.
    program.waitForFinished();
}

} // namespace

StartupProbe StartupProbe::run(const QString &program, const QProcessEnvironment &environment,
                               const QList<QStringList> &userActions, int settleMs)
{
    StartupProbe probe;
    const QString display = environment.value(QStringLiteral("DISPLAY"));
    QProcess started;
    started.setProcessEnvironment(environment);
    started.setStandardOutputFile(QProcess::nullDevice());
    started.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    started.start(program, {});
    if (!started.waitForStarted())
        return probe;
    const qint64 pid = started.processId();
    QString window;
    while (window.isEmpty() && started.state() == QProcess::Running &&
           clock.elapsed() < windowTimeoutMs) {
        window = visibleWindow(pid, display);
        if (window.isEmpty())
            QThread::msleep(pollMs);
    }
    // Set even when no window appeared; it then holds the time until exit or timeout, with ok
    // false.
    probe.windowMs = double(clock.nsecsElapsed()) / 1e6;
    const bool acted = !window.isEmpty() && act(window, display, userActions);
    waitWhileRunning(started, settleMs);
    probe.ok = acted && started.state() == QProcess::Running;
    if (probe.ok)
        measureTree(probe, pid);
    close(started);
    return probe;
}
