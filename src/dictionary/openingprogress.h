#pragma once

#include <atomic>
#include <stdexcept>

// The opening was stopped from outside (another dictionary, Esc, the window closing) before it
// ended: the dictionary is not open, and what it had built in part is built again by the next.
class OpeningStopped : public std::runtime_error
{
public:
    OpeningStopped() : std::runtime_error("the opening was stopped") {}
};

// How far an opening on another thread has come in building what its dictionary lacks, and the
// flag that stops it: the opening writes the one and reads the other as it goes.
class OpeningProgress
{
public:
    static constexpr int whole = 1000;

    void requestStop() { m_stop.store(true, std::memory_order_relaxed); }
    // Throws OpeningStopped once a stop is requested.
    void throwIfStopped() const
    {
        if (m_stop.load(std::memory_order_relaxed))
            throw OpeningStopped();
    }
    // In thousandths of the whole.
    int done() const { return m_done.load(std::memory_order_relaxed); }
    void setDone(int thousandths) { m_done.store(thousandths, std::memory_order_relaxed); }

    // An opening may build in parts (the page index, then the backward lists): the next part
    // goes from what is done to `to` thousandths of the whole, and tells how far it has come in
    // thousandths of its own. On the opening's thread only.
    void beginPart(int to)
    {
        m_partFrom = done();
        m_partTo = to;
    }
    void setPartDone(int thousandths)
    {
        setDone(m_partFrom + (m_partTo - m_partFrom) * thousandths / whole);
    }

private:
    int m_partFrom = 0;
    int m_partTo = whole;
    std::atomic_bool m_stop{false};
    std::atomic_int m_done{0};
};
