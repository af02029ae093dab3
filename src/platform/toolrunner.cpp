#include "platform/toolrunner.h"

#include <QProcess>
#include <QStandardPaths>

ToolRunner::Result ToolRunner::run(const QString &program, const QStringList &arguments,
                                   int timeoutMs)
{
    Result result;
    if (program.isEmpty())
        return result;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(timeoutMs))
        return result;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    return resultOf(process);
}

ToolRunner::Result ToolRunner::resultOf(QProcess &finished)
{
    Result result;
    result.exitCode = finished.exitCode();
    result.output = finished.readAllStandardOutput();
    result.errorOutput = finished.readAllStandardError();
    result.ok = finished.exitStatus() == QProcess::NormalExit && result.exitCode == 0;
    return result;
}

QString ToolRunner::find(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}
