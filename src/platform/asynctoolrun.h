#pragma once

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QStringList>
#include <QTimer>

// Runs an outside program directly with an argument list (never through a shell), with
// standard input closed, without waiting on the caller's thread. The program runs in a
// process group of its own, so that stopping it stops whatever it started as well: when
// it overruns its time, when its output passes the limit, when the run is destroyed, and
// when it ends, for what it left running in the background.
class AsyncToolRun : public QObject
{
    Q_OBJECT

public:
    enum class Outcome { Succeeded, Failed, TimedOut, OutputTooLong };
    Q_ENUM(Outcome)

    struct Result
    {
        Outcome outcome = Outcome::Failed;
        int exitCode = -1;
        // Standard output, then error output; together never more than the limit.
        QByteArray output;
        QByteArray errorOutput;
    };

    AsyncToolRun(const QString &program, const QStringList &arguments, int timeoutMs,
                 qsizetype outputLimit, QObject *parent = nullptr);
    ~AsyncToolRun() override;

    // finished() follows exactly once, perhaps before start() returns, unless the run is
    // destroyed first.
    void start();
    // The program's process id, which is also its process group's; 0 when not running.
    qint64 processId() const { return m_process.processId(); }

signals:
    void finished(const AsyncToolRun::Result &result);

private:
    void readOutput();
    void processFinished();
    void stopGroup();
    void finish(Outcome outcome);

    QString m_program;
    QStringList m_arguments;
    int m_timeoutMs;
    qsizetype m_outputLimit;
    QProcess m_process;
    QTimer m_timer;
    qint64 m_group = 0;
    Result m_result;
    bool m_done = false;
};
