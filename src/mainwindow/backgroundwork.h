#pragma once

#include <functional>
#include <memory>
#include <QObject>

class QTimer;

// The engine work of a window that may take seconds (a search, a first opening), on a worker
// thread, one at a time: starting another, or stop(), stops the one running and drops what it
// would hand back. The work holds nothing of the window: what it finds waits in state it shares
// with its job's handlers, which run on the window's thread.
class BackgroundWork : public QObject
{
    Q_OBJECT

public:
    struct Job
    {
        // On a worker thread.
        std::function<void()> work;
        // On the window's thread, once the work is over, unless it was stopped before.
        std::function<void()> ended;
        // Tells the work to stop; from the window's thread, also as the window goes.
        std::function<void()> requestStop;
        // On the window's thread, a few times a second while the work runs; may be empty.
        std::function<void()> tick;
    };

    explicit BackgroundWork(QObject *parent);
    ~BackgroundWork() override;

    void start(Job job);
    void stop();
    bool isRunning() const { return m_running != nullptr; }

signals:
    void runningChanged(bool running);

private:
    void end(const std::shared_ptr<Job> &job);

    std::shared_ptr<Job> m_running;
    QTimer *m_ticks;
};
