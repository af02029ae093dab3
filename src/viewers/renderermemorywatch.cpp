/*
 * Polls the resident memory of each distinct renderer behind the watched viewers and kills the
 * largest once their sum passes the bound. The timer runs only while something is watched, at the
 * loading period after pageStarted and back at the settled one once check finds no viewer loading.
 */
#include "viewers/renderermemorywatch.h"

#include "platform/processmemory.h"

#include <csignal>

RendererMemoryWatch::RendererMemoryWatch(qint64 boundKB, Reading reading, Periods periods)
    : m_boundKB(boundKB), m_reading(reading ? std::move(reading) : ProcessMemory::ownResidentKB),
      m_periods(periods)
{
    connect(&m_timer, &QTimer::timeout, this, &RendererMemoryWatch::check);
}

RendererMemoryWatch &RendererMemoryWatch::program()
{
    static RendererMemoryWatch watch;
    return watch;
}

void RendererMemoryWatch::watch(QObject *viewer, Watched watched)
{
    m_watched.emplace(viewer, std::move(watched));
    connect(viewer, &QObject::destroyed, this, [this, viewer] { unwatch(viewer); });
    if (!m_timer.isActive())
        m_timer.start(m_periods.settledMs);
}

void RendererMemoryWatch::unwatch(QObject *viewer)
{
    m_watched.remove(viewer);
    if (m_watched.isEmpty())
        m_timer.stop();
}

void RendererMemoryWatch::pageStarted()
{
    if (m_timer.interval() != m_periods.loadingMs)
        m_timer.start(m_periods.loadingMs);
}

// Viewers may share a renderer: each is counted once, when any of its viewers shows a page
// in it.
void RendererMemoryWatch::check()
{
    QHash<qint64, qint64> renderers;
    bool loading = false;
    for (const Watched &watched : std::as_const(m_watched)) {
        loading = loading || watched.isLoading();
        const qint64 pid = watched.rendererPid();
        // A negative reading, such as -1 for unknown, counts as 0.
        if (pid > 0 && !watched.showsOwnText() && !renderers.contains(pid))
            renderers.insert(pid, qMax<qint64>(0, m_reading(pid)));
    }
    qint64 sum = 0;
    qint64 largest = 0;
    for (auto renderer = renderers.cbegin(); renderer != renderers.cend(); ++renderer) {
        sum += renderer.value();
        // largest holds a pid, 0 meaning none yet: with pid 100 at 921600 KB and pid 200 at 716800
        // KB, the sum 1638400 passes 1572864 and pid 100 is ended.
        if (largest == 0 || renderer.value() > renderers.value(largest))
            largest = renderer.key();
    }
    if (sum > m_boundKB)
        stop(largest);
    const int period = loading ? m_periods.loadingMs : m_periods.settledMs;
    if (m_timer.interval() != period)
        m_timer.setInterval(period);
}

void RendererMemoryWatch::stop(qint64 pid)
{
    for (const Watched &watched : std::as_const(m_watched)) {
        // Every viewer on that renderer is told before the process gets SIGKILL.
        if (watched.rendererPid() == pid)
            watched.stopped();
    }
    ::kill(pid_t(pid), SIGKILL);
}
