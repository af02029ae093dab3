#include "platform/tooljob.h"

ToolJob::ToolJob(const QString &program, const QStringList &arguments, int timeoutMs,
                 QObject *parent)
    : QObject(parent)
{
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { end({}); });
    connect(&m_process, &QProcess::finished, this, &ToolJob::takeExit);
    connect(&m_process, &QProcess::errorOccurred, this, &ToolJob::takeError);
    // Reported from the event loop, so that a caller is never called back before it has the job.
    QMetaObject::invokeMethod(
        this,
        [this, program, arguments, timeoutMs] {
            if (program.isEmpty()) {
                end({});
                return;
            }
            m_timeout.start(timeoutMs);
            m_process.setStandardInputFile(QProcess::nullDevice());
            m_process.start(program, arguments, QIODevice::ReadOnly);
        },
        Qt::QueuedConnection);
}

ToolJob::~ToolJob()
{
    m_ended = true;
    m_process.disconnect(this);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

void ToolJob::takeExit()
{
    end(ToolRunner::resultOf(m_process));
}

// A crash also ends in `finished`; only a start that failed ends here.
void ToolJob::takeError(QProcess::ProcessError error)
{
    if (error == QProcess::FailedToStart)
        end({});
}

void ToolJob::end(const ToolRunner::Result &result)
{
    if (m_ended)
        return;
    m_ended = true;
    m_timeout.stop();
    if (m_process.state() != QProcess::NotRunning) {
        m_process.disconnect(this);
        m_process.kill();
    }
    emit finished(result);
}
