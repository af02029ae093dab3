#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <QtGlobal>

// What one search may spend. Every bound that decides an answer counts work, so that a search
// answers alike on an idle and on a loaded machine; only its time differs. The clock is a far
// backstop for work that escapes the count, which no search of the tests comes near.
struct SearchLimits
{
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Units are about the bytes the engine passes over or the steps it takes: the costliest
    // search spends about two seconds of processor time on it.
    static constexpr qint64 defaultWork = 1'500'000'000;
    static constexpr std::chrono::seconds defaultBackstop{30};

    qint64 work = defaultWork;
    std::chrono::milliseconds backstop = defaultBackstop;
    Clock clock = [] { return std::chrono::steady_clock::now(); };
    // Set from another thread to stop the search: the matcher then throws SearchStopped.
    const std::atomic_bool *stop = nullptr;
};

class SearchBudget
{
public:
    explicit SearchBudget(const SearchLimits &limits);

    // Takes counted work and now and then looks at the backstop: false once more has been taken
    // than there was, or the backstop is passed.
    bool spend(qint64 units);
    bool isSpent() const { return m_work < 0 || m_pastBackstop || isStopped(); }
    bool isStopped() const { return m_stop && m_stop->load(std::memory_order_relaxed); }

private:
    // The clock is read after this much work, so that reading it costs nothing next to the work.
    static constexpr qint64 unitsBetweenLooks = 1 << 24;

    qint64 m_work;
    SearchLimits::Clock m_clock;
    const std::atomic_bool *m_stop;
    std::chrono::steady_clock::time_point m_backstop;
    qint64 m_unitsToNextLook = 0; // the first spending looks
    bool m_pastBackstop = false;
};
