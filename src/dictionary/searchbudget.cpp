#include "dictionary/searchbudget.h"

SearchBudget::SearchBudget(const SearchLimits &limits)
    : m_work(limits.work), m_clock(limits.clock), m_stop(limits.stop),
      m_backstop(m_clock() + limits.backstop)
{
}

bool SearchBudget::spend(qint64 units)
{
    m_work -= units;
    m_unitsToNextLook -= units;
    if (m_unitsToNextLook <= 0) {
        m_unitsToNextLook = unitsBetweenLooks;
        m_pastBackstop = m_pastBackstop || m_clock() >= m_backstop;
    }
    return !isSpent();
}
