#pragma once

#include <atomic>
#include <QtGlobal>
#include <thread>

// The most memory this process and all its descendants held together while the meter lived
// (see ProcessProbe::treeMemoryKB), sampled ten times a second from a thread of its own.
class TreeMemoryMeter
{
public:
    TreeMemoryMeter();
    ~TreeMemoryMeter();
    TreeMemoryMeter(const TreeMemoryMeter &) = delete;
    TreeMemoryMeter &operator=(const TreeMemoryMeter &) = delete;

    qint64 peakKB() const { return m_peakKB; }

private:
    std::atomic<qint64> m_peakKB = 0;
    std::atomic<bool> m_stop = false;
    std::thread m_thread;
};
