/*
 * The search runs on the thread pool through QtConcurrent, and a QFutureWatcher reports its end on
 * the owner's thread. Each start makes a new Run holding the stop flag and the result. m_running
 * points only at the latest Run, so end() ignores a run that has been overtaken or stopped.
 */
#include "mainwindow/searchtask.h"

#include "dictionary/dicitem.h"

#include <QFutureWatcher>
#include <QtConcurrent>

// Shared by the worker and the window: the worker holds nothing of the window.
struct SearchTask::Run
{
    std::atomic_bool stop{false};
    Ended ended;
};

SearchTask::SearchTask(EndHandler onEnd, QObject *parent)
    : QObject(parent), m_onEnd(std::move(onEnd))
{
}

SearchTask::~SearchTask()
{
    if (m_running)
        m_running->stop = true;
}

void SearchTask::start(std::shared_ptr<DicItem> dic, HeadWordSearch search)
{
    const bool wasRunning = isRunning();
    if (wasRunning)
        m_running->stop = true;
    auto run = std::make_shared<Run>();
    m_running = run;
    m_dic = std::move(dic);
    auto *watcher = new QFutureWatcher<void>(this);
    // Capturing run, not reading m_running later, lets end() tell an overtaken run from the
    // current one.
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, run] {
        watcher->deleteLater();
        end(run);
    });
    watcher->setFuture(QtConcurrent::run([run, search = std::move(search)] {
        try {
            run->ended.outcome = search.run(&run->stop);
            // Rows overtaken at the last moment are let go here, not on the window's thread.
            if (run->stop)
                run->ended.outcome = {};
        } catch (...) {
            run->ended.failure = std::current_exception();
        }
    }));
    // runningChanged(true) is raised only when going from idle to running; a restart raises
    // nothing.
    if (!wasRunning)
        emit runningChanged(true);
}

void SearchTask::stop()
{
    if (!m_running)
        return;
    m_running->stop = true;
    m_running.reset();
    m_dic.reset();
    emit runningChanged(false);
}

void SearchTask::end(const std::shared_ptr<Run> &run)
{
    if (run != m_running)
        return;
    m_running.reset();
    const std::shared_ptr<DicItem> dic = std::exchange(m_dic, nullptr);
    emit runningChanged(false);
    m_onEnd(dic, run->ended);
}
