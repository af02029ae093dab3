/*
 * Counts down a work allowance, spent once it goes negative or the search is stopped.
 */
#include "dictionary/searchbudget.h"

SearchBudget::SearchBudget(const SearchLimits &limits) : m_work(limits.work), m_stop(limits.stop) {}

bool SearchBudget::spend(qint64 units)
{
    m_work -= units;
    return !isSpent();
}
