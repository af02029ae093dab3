#pragma once

#include <memory>
#include <QString>

class CountingPattern;
class SearchBudget;

// A case-insensitive, multi-line pattern matched by PCRE2 over UTF-8 or UTF-16 text, its work
// charged to a search budget as it goes, so that the same search costs the same on any
// machine, under any load and at any share of the processor.
//
// The pattern runs with call backs where the engine's work can grow (CountingPattern). Each
// one is charged a step, the groups it is handed, the distance the engine moved since the one
// before (a repeat that passed over a line is charged the line), and what it stands before may
// pass over unseen (a reference back: the longest group caught). A run is charged its call and
// the bytes it passed over, each as often as the pattern has fixed items an attempt may try
// before a call back; a run in the interpreter, past the fast code's stack, four times. Between
// two call backs the engine does little, so the charge bounds the run's work within a small
// factor on a line of any length, and the budget is looked at, and a stop seen, often. A repeat
// entered again within the reach of an earlier entry, which can end nowhere new, is failed at
// once (CountingPattern::CoveredRepeat).
class CountedRegex
{
public:
    enum class Text { Utf8, Utf16 };
    // GaveUp: a bound the engine cannot pass: one the pattern sets itself, or its memory.
    // Spent: the budget is spent or the search was stopped.
    enum class Outcome { Match, NoMatch, GaveUp, Spent };

    CountedRegex(const CountingPattern &pattern, Text text);
    ~CountedRegex();
    CountedRegex(const CountedRegex &) = delete;
    CountedRegex &operator=(const CountedRegex &) = delete;

    bool isValid() const;
    QString errorString() const;
    // The first match in subject (code units of the text kind) from offset on. The subject must
    // be well formed and one line: it holds no line feed.
    Outcome find(const void *subject, qsizetype length, qsizetype offset,
                 SearchBudget &budget) const;
    // Code-unit positions of the last match found.
    qsizetype capturedStart() const;
    qsizetype capturedEnd() const;

    // A call back: about what the engine does in a step, and the call back itself.
    static constexpr qint64 stepUnits = 16;
    // A call to the engine.
    static constexpr qint64 callUnits = 64;

    class Engine;

private:
    std::unique_ptr<Engine> m_engine;
};
