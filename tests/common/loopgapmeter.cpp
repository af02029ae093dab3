/*
 * Measures how late a 10 ms precise timer fires in the event loop, keeping the largest gap seen.
 * It also keeps a second gap with the thread's time spent waiting for a processor taken out, read
 * from the kernel's scheduler statistics. pause and resume leave out stretches the test spends on
 * its own work.
 */
#include "common/loopgapmeter.h"

#include <fcntl.h>
#include <QByteArray>
#include <unistd.h>

namespace {

// How long the calling thread has waited for a processor while it could run, in ns.
qint64 processorWaitNs()
{
    const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[128] = {};
    const ssize_t length = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    // The second field of schedstat is the time spent waiting on the run queue, in ns. The
    // function gives 0 when the file cannot be opened or read.
    return length > 0 ? QByteArray(text, length).split(' ').value(1).toLongLong() : 0;
}

} // namespace

LoopGapMeter::LoopGapMeter()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    m_clock.start();
    resume();
}

void LoopGapMeter::tick()
{
    const qint64 now = m_clock.elapsed();
    const qint64 waitNs = processorWaitNs();
    const qint64 gap = now - m_last;
    m_largest = qMax(m_largest, gap);
    // With a 40 ms gap during which the wait grew by 30,000,000 ns, that is 30 ms, so the blocked
    // gap is 10 ms.
    m_largestBlocked = qMax(m_largestBlocked, gap - (waitNs - m_lastWaitNs) / 1'000'000);
    m_last = now;
    m_lastWaitNs = waitNs;
}

void LoopGapMeter::pause()
{
    m_timer.stop();
}

void LoopGapMeter::resume()
{
    // Restarting from now means the time spent paused never shows up as a gap.
    m_last = m_clock.elapsed();
    m_lastWaitNs = processorWaitNs();
    m_timer.start();
}
