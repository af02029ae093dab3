#pragma once

#include <atomic>
#include <QtGlobal>

// What one search may spend. The bound counts work, never time, so that a search answers alike
// on an idle and on a loaded machine, and at any share of the processor; only its time differs.
struct SearchLimits
{
    // A unit is about a byte the engine passes over (CountedRegex): the costliest search spends
    // about six seconds of processor time on it, the bench of hostile rows measures.
    static constexpr qint64 defaultWork = 6'000'000'000;

    qint64 work = defaultWork;
    // Set from another thread to stop the search: the matcher then throws SearchStopped.
    const std::atomic_bool *stop = nullptr;
};

class SearchBudget
{
public:
    explicit SearchBudget(const SearchLimits &limits);

    // Takes counted work: false once more has been taken than there was, or the search was
    // stopped.
    bool spend(qint64 units);
    bool isSpent() const { return m_work < 0 || isStopped(); }
    bool isStopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

private:
    qint64 m_work;
    const std::atomic_bool *m_stop;
};
