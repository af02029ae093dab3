#pragma once

#include <chrono>
#include <functional>
#include <QtGlobal>

// What one search may spend. Work is counted where the engine lets it be counted, so that the
// answer does not hang on the machine's load; a time limit stands behind it for the work that
// cannot be counted (many attempts that each stay below the engine's own bounds).
struct SearchLimits
{
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Units are about the bytes the engine passes over: under a second of its work, counted.
    static constexpr qint64 defaultWork = 1'000'000'000;
    static constexpr std::chrono::milliseconds defaultTime{1500};

    qint64 work = defaultWork;
    std::chrono::milliseconds time = defaultTime;
    Clock clock = [] { return std::chrono::steady_clock::now(); };
};

class SearchBudget
{
public:
    explicit SearchBudget(const SearchLimits &limits);

    // Takes counted work; false once more has been taken than there was.
    bool spend(qint64 units);
    // Notes a step over so many bytes and now and then looks at the clock: false once the time
    // is out.
    bool pace(qsizetype bytes);
    bool isSpent() const { return m_work < 0 || m_timedOut; }

private:
    static constexpr int stepsBetweenLooks = 64;
    static constexpr qsizetype bytesBetweenLooks = qsizetype{16} * 1024;

    qint64 m_work;
    SearchLimits::Clock m_clock;
    std::chrono::steady_clock::time_point m_deadline;
    int m_steps = stepsBetweenLooks - 1; // the first step looks
    qsizetype m_bytes = 0;
    bool m_timedOut = false;
};
