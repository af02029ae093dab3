#pragma once

#include "platform/toolrunner.h"

#include <QObject>
#include <QProcess>
#include <QTimer>

// One run of an outside program that leaves the event loop free: the program is started with
// an argument list (never through a shell), standard input closed, and `finished` reports its
// result once, also when it fails to start or overruns its time limit (then it is killed).
// Destroying the job kills a program still running and reports nothing.
class ToolJob : public QObject
{
    Q_OBJECT

public:
    ToolJob(const QString &program, const QStringList &arguments, int timeoutMs,
            QObject *parent = nullptr);
    ~ToolJob() override;

signals:
    void finished(const ToolRunner::Result &result);

private:
    void end(const ToolRunner::Result &result);
    void takeExit();
    void takeError(QProcess::ProcessError error);

    QProcess m_process;
    QTimer m_timeout;
    bool m_ended = false;
};
