#pragma once

#include <QElapsedTimer>
#include <QTimer>

// How long the event loop went without turning while the meter lived: the largest gap between
// the turns of a timer that asks to run every 10 ms. On a busy machine the loop's thread may
// wait for a processor though it has nothing left to do: that wait is not the window's, and
// the blocked gap leaves it out.
class LoopGapMeter
{
public:
    LoopGapMeter();

    qint64 largestGapMs() const { return m_largest; }
    qint64 largestBlockedGapMs() const { return m_largestBlocked; }
    // While the test itself works in the loop's place; its time is not counted.
    void pause();
    void resume();

private:
    void tick();

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_lastWaitNs = 0;
    qint64 m_largest = 0;
    qint64 m_largestBlocked = 0;
};
