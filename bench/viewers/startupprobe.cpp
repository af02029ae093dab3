#include "startupprobe.h"

#include "common/processprobe.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

namespace {

constexpr int windowTimeoutMs = 60'000;
constexpr int pollMs = 10;
const QByteArray engineLibrary = "libQt6WebEngineCore";

bool windowShown(qint64 pid, const QString &display)
{
    QProcess search;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    search.setProcessEnvironment(environment);
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--pid"), QString::number(pid)});
    return search.waitForFinished() && search.exitCode() == 0 &&
           !search.readAllStandardOutput().trimmed().isEmpty();
}

void waitWhileRunning(const QProcess &program, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (program.state() == QProcess::Running && clock.elapsed() < ms)
        QThread::msleep(pollMs);
}

void measureTree(StartupProbe &probe, qint64 pid)
{
    const QList<qint64> tree = ProcessProbe::processTree(pid);
    probe.processes = int(tree.size());
    probe.pssKB = ProcessProbe::treePssKB(pid);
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
    program.waitForFinished();
}

} // namespace

StartupProbe StartupProbe::run(const QString &program, const QProcessEnvironment &environment,
                               int settleMs)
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
    bool shown = false;
    while (!shown && started.state() == QProcess::Running && clock.elapsed() < windowTimeoutMs) {
        shown = windowShown(pid, display);
        if (!shown)
            QThread::msleep(pollMs);
    }
    probe.windowMs = double(clock.nsecsElapsed()) / 1e6;
    waitWhileRunning(started, settleMs);
    probe.ok = shown && started.state() == QProcess::Running;
    if (probe.ok)
        measureTree(probe, pid);
    close(started);
    return probe;
}
