#include "mainwindow/backgroundwork.h"

#include <QDebug>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QThreadPool>
#include <QTimer>

namespace {

// A search and the freeing of the list it replaces, with room for one stopped job ending.
constexpr int workerCount = 3;

} // namespace

BackgroundWork::BackgroundWork(QObject *parent)
    : QObject(parent), m_ticks(new QTimer(this)), m_pool(new QThreadPool(this))
{
    m_pool->setMaxThreadCount(workerCount);
    m_ticks->setInterval(100);
    connect(m_ticks, &QTimer::timeout, this, [this] {
        if (m_running && m_running->tick)
            m_running->tick();
    });
}

// Without a word to the window, which is going.
BackgroundWork::~BackgroundWork()
{
    if (m_running)
        std::exchange(m_running, nullptr)->requestStop();
    if (m_pool->waitForDone(stopWaitMs))
        return;
    // A worker deaf to its stop must not hold the window's going, nor the program's end: the
    // pool is left to it, and ends with the process.
    qWarning("A window's work did not stop within %d ms; it is left to end alone.", stopWaitMs);
    m_pool->setParent(nullptr);
}

void BackgroundWork::start(Job job)
{
    const bool wasRunning = isRunning();
    if (wasRunning)
        std::exchange(m_running, nullptr)->requestStop();
    auto running = std::make_shared<Job>(std::move(job));
    m_running = running;
    auto *watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, running] {
        watcher->deleteLater();
        end(running);
    });
    // The worker is given the work alone, not the handlers that reach the window.
    watcher->setFuture(QtConcurrent::run(m_pool, std::move(running->work)));
    m_ticks->start();
    if (!wasRunning)
        emit runningChanged(true);
}

void BackgroundWork::stop()
{
    if (!m_running)
        return;
    m_ticks->stop();
    std::exchange(m_running, nullptr)->requestStop();
    emit runningChanged(false);
}

bool BackgroundWork::stopAndWait(int boundMs)
{
    stop();
    return m_pool->waitForDone(boundMs);
}

void BackgroundWork::end(const std::shared_ptr<Job> &job)
{
    if (job != m_running)
        return;
    m_ticks->stop();
    m_running.reset();
    emit runningChanged(false);
    job->ended();
}
