#pragma once

#include <functional>
#include <memory>
#include <QObject>

class QThreadPool;
class QTimer;

// The engine work of a window that may take seconds (a search, a first opening), on a thread
// pool of the window's own, one at a time: starting another, or stop(), tells the one running
// to stop and drops what it would hand back. The work holds nothing of the window: what it finds
// waits in state it shares with its job's handlers, which run on the window's thread.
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

    // How long the window's going waits for its workers to stop.
    static constexpr int stopWaitMs = 5000;

    explicit BackgroundWork(QObject *parent);
    // Stops the work and waits for the workers, within the bound.
    ~BackgroundWork() override;

    void start(Job job);
    void stop();
    // Stops the work and waits for every worker to end, within the bound; false when one is
    // still at work after it.
    bool stopAndWait(int boundMs = stopWaitMs);
    bool isRunning() const { return m_running != nullptr; }
    // The window's workers, for what else of the window must be done beside it.
    QThreadPool &pool() const { return *m_pool; }

signals:
    void runningChanged(bool running);

private:
    void end(const std::shared_ptr<Job> &job);

    std::shared_ptr<Job> m_running;
    QTimer *m_ticks;
    QThreadPool *m_pool;
};
