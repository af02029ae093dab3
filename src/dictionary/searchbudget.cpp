#include "dictionary/searchbudget.h"

SearchBudget::SearchBudget(const SearchLimits &limits)
    : m_work(limits.work), m_clock(limits.clock), m_deadline(m_clock() + limits.time)
{
}

bool SearchBudget::spend(qint64 units)
{
    m_work -= units;
    return m_work >= 0;
}

bool SearchBudget::pace(qsizetype bytes)
{
    m_bytes += bytes;
    if (++m_steps >= stepsBetweenLooks || m_bytes >= bytesBetweenLooks) {
        m_steps = 0;
        m_bytes = 0;
        m_timedOut = m_timedOut || m_clock() >= m_deadline;
    }
    return !m_timedOut;
}
