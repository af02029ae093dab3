/*
 * Takes a first reading, then a thread keeps the largest reading taken every 100 ms until the
 * destructor sets m_stop and joins the thread.
 */
#include "common/treememorymeter.h"

#include "common/processprobe.h"

#include <chrono>

TreeMemoryMeter::TreeMemoryMeter()
    : m_peakKB(ProcessProbe::treeMemoryKB()), m_thread([this] {
          while (!m_stop) {
              std::this_thread::sleep_for(std::chrono::milliseconds(100));
              m_peakKB = qMax(m_peakKB.load(), ProcessProbe::treeMemoryKB());
          }
      })
{
}

TreeMemoryMeter::~TreeMemoryMeter()
{
    m_stop = true;
    m_thread.join();
}
