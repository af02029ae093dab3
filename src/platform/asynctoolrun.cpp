#include "platform/asynctoolrun.h"

#include <csignal>
#include <unistd.h>
#include <utility>

AsyncToolRun::AsyncToolRun(const QString &program, const QStringList &arguments, int timeoutMs,
                           qsizetype outputLimit, QObject *parent)
    : QObject(parent), m_program(program), m_arguments(arguments), m_timeoutMs(timeoutMs),
      m_outputLimit(outputLimit)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        stopGroup();
        finish(Outcome::TimedOut);
    });
    m_process.setStandardInputFile(QProcess::nullDevice());
    m_process.setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(&m_process, &QProcess::readyReadStandardOutput, this, &AsyncToolRun::readOutput);
    connect(&m_process, &QProcess::readyReadStandardError, this, &AsyncToolRun::readOutput);
    connect(&m_process, &QProcess::finished, this, &AsyncToolRun::processFinished);
    connect(&m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        m_group = 0;
        finish(Outcome::Failed);
    });
}

AsyncToolRun::~AsyncToolRun()
{
    m_done = true;
    if (m_process.state() == QProcess::NotRunning)
        return;
    stopGroup();
    // Killed, it ends at once; waiting here spares the process a zombie's life.
    m_process.waitForFinished(1000);
}

void AsyncToolRun::start()
{
    if (m_program.isEmpty()) {
        finish(Outcome::Failed);
        return;
    }
    m_timer.start(m_timeoutMs);
    m_process.start(m_program, m_arguments, QIODevice::ReadOnly);
    m_group = m_process.processId();
    // Set on both sides of the fork, the group exists before either side goes on.
    if (m_group > 0)
        ::setpgid(pid_t(m_group), pid_t(m_group));
}

void AsyncToolRun::readOutput()
{
    if (m_done)
        return;
    m_result.output += m_process.readAllStandardOutput();
    m_result.errorOutput += m_process.readAllStandardError();
    if (m_result.output.size() + m_result.errorOutput.size() <= m_outputLimit)
        return;
    stopGroup();
    m_result.output.truncate(m_outputLimit);
    m_result.errorOutput.truncate(m_outputLimit - m_result.output.size());
    finish(Outcome::OutputTooLong);
}

void AsyncToolRun::processFinished()
{
    // What the program left running in the background goes with it.
    stopGroup();
    readOutput();
    if (m_done)
        return;
    m_result.exitCode = m_process.exitCode();
    const bool succeeded = m_process.exitStatus() == QProcess::NormalExit && m_result.exitCode == 0;
    finish(succeeded ? Outcome::Succeeded : Outcome::Failed);
}

// The group's id stays its own while one of its processes lives; once the program has been
// waited for and the group is empty, the id is free again, so the group is stopped at once
// and only once.
void AsyncToolRun::stopGroup()
{
    if (m_group > 0)
        ::kill(-pid_t(std::exchange(m_group, 0)), SIGKILL);
}

void AsyncToolRun::finish(Outcome outcome)
{
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    m_result.outcome = outcome;
    emit finished(m_result);
}
