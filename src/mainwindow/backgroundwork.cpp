#include "mainwindow/backgroundwork.h"

#include <QFutureWatcher>
#include <QtConcurrent>
#include <QTimer>

BackgroundWork::BackgroundWork(QObject *parent) : QObject(parent), m_ticks(new QTimer(this))
{
    m_ticks->setInterval(100);
    connect(m_ticks, &QTimer::timeout, this, [this] {
        if (m_running && m_running->tick)
            m_running->tick();
    });
}

BackgroundWork::~BackgroundWork()
{
    if (m_running)
        m_running->requestStop();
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
    watcher->setFuture(QtConcurrent::run(std::move(running->work)));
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

void BackgroundWork::end(const std::shared_ptr<Job> &job)
{
    if (job != m_running)
        return;
    m_ticks->stop();
    m_running.reset();
    emit runningChanged(false);
    job->ended();
}
