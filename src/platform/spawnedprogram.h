#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QSocketNotifier;
class QTimer;

// An outside program started directly with an argument list (never through a shell), with
// standard input closed and in a process group of its own, so that Ctrl+C in this program's
// terminal does not reach it. Its end is waited for without blocking, but it is never
// stopped: destroyed while the program runs, this object lets it go on, and it outlives this
// program.
class SpawnedProgram : public QObject
{
    Q_OBJECT

public:
    // Null, with nothing started, when the program cannot be run.
    static SpawnedProgram *start(const QString &program, const QStringList &arguments,
                                 QObject *parent);
    ~SpawnedProgram() override;
    SpawnedProgram(const SpawnedProgram &) = delete;
    SpawnedProgram &operator=(const SpawnedProgram &) = delete;

    qint64 processId() const { return m_pid; }

signals:
    // Once, when the program has ended: succeeded is true for exit status 0.
    void finished(bool succeeded);

private:
    SpawnedProgram(qint64 pid, int pidFd, QObject *parent);
    void takeEnd();
    void lookForEnd();
    void tellEnd(bool waited, int status);

    qint64 m_pid;
    int m_pidFd;
    QSocketNotifier *m_notifier = nullptr;
    // Without a descriptor to watch.
    QTimer *m_endCheck = nullptr;
};
