/*
 * Runs an outside program while blocking the caller until it ends or its time limit passes, then
 * collects its exit code and both output streams.
 */
#include "platform/toolrunner.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

// What a program that has ended left behind.
ToolRunner::Result resultOf(QProcess &finished)
{
    ToolRunner::Result result;
    result.exitCode = finished.exitCode();
    result.output = finished.readAllStandardOutput();
    result.errorOutput = finished.readAllStandardError();
    // A crash is never ok, even if exitCode reads 0.
    result.ok = finished.exitStatus() == QProcess::NormalExit && result.exitCode == 0;
    return result;
}

} // namespace

ToolRunner::Result ToolRunner::run(const QString &program, const QStringList &arguments,
                                   int timeoutMs)
{
    Result result;
    if (program.isEmpty())
        return result;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    // The limit applies to the start and to the run separately, so a call can block for up to
    // twice timeoutMs.
    if (!process.waitForStarted(timeoutMs))
        return result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    return resultOf(process);
}

QString ToolRunner::find(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}
