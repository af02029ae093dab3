#pragma once

#include <memory>
#include <QString>

class SearchBudget;

// A case-insensitive, multi-line pattern matched by PCRE2 over UTF-8 or UTF-16 text, its work
// charged to a search budget from the engine's own count, so that the same search costs the
// same on any machine, under any load and at any share of the processor. Every call to the
// engine is charged for what it may have spent, and none runs long between two looks at the
// budget, where a stop is seen.
//
// find: the engine bounds each attempt (each starting point) by its match limit. A run is made
// under a small limit and charged that limit's worth of steps at every place it passed: when no
// attempt passes the limit, that is all it may have done. Otherwise the run is made again with
// its attempts counted by a call back that every attempt meets (after a leading repeat of one
// character, where the engine's shortcut past attempts within what an earlier one passed over
// needs the repeat first; else at the pattern's start), each charged that limit's worth. An
// attempt that passes the limit is run again from where it started, under a limit doubled until
// it ends, and is charged every limit it was tried under before it is run: at most four times
// its real steps, each step at stepUnits. That run goes on as the engine would, past what its
// shortcuts skip, to the next attempt, where the search goes on. Where going on after it could
// change the answer (a verb that ends the search or picks the next starting point, "\G", a start
// where an empty match is refused), the whole run is made again under the doubled limit and
// every attempt is charged that limit. No attempt is tried past mostLimit (less on a long
// subject): find then gives up, and the matcher counts that subject item by item.
//
// A step the engine counts may pass over the whole subject (a repeat that runs to its end, a
// back-reference compared), so a long subject is matched by findItemByItem instead: the engine
// calls back before every item it tries, which is charged itemUnits and the bytes it moved
// forward since the last one. That is several times slower, and needs no limit per attempt.
class CountedRegex
{
public:
    enum class Text { Utf8, Utf16 };
    // GaveUp: a bound the engine cannot pass: one the pattern sets itself, its memory, or, for
    // find, an attempt past mostLimit. Spent: the budget is spent or the search was stopped.
    enum class Outcome { Match, NoMatch, GaveUp, Spent };

    CountedRegex(const QString &pattern, Text text);
    ~CountedRegex();
    CountedRegex(const CountedRegex &) = delete;
    CountedRegex &operator=(const CountedRegex &) = delete;

    bool isValid() const;
    QString errorString() const;
    // The first match in subject (code units of the text kind) from offset on. The subject must
    // be well formed and short enough that a step passing over it costs little.
    Outcome find(const void *subject, qsizetype length, qsizetype offset,
                 SearchBudget &budget) const;
    // Whether the pattern matches the subject, every item the engine tries counted.
    Outcome findItemByItem(const void *subject, qsizetype length, SearchBudget &budget) const;
    // Code-unit positions of the last match found.
    qsizetype capturedStart() const;
    qsizetype capturedEnd() const;

    // A step the engine counts.
    static constexpr qint64 stepUnits = 4;
    // The limit of the first run over a text: each place it passes is charged the limit's
    // steps.
    static constexpr quint32 firstLimit = 16;
    static constexpr qint64 attemptUnits = firstLimit * stepUnits;
    // find tries no attempt past this limit on a subject of up to shortSubject code units, nor
    // past that share of it on a longer one, where a step may pass over more: a run under it
    // stays far below the time a stop may take.
    static constexpr quint32 mostLimit = quint32{1} << 20;
    static constexpr qsizetype shortSubject = 4096;
    // An item tried where every item is counted: a call back costs about as much as passing over
    // this many bytes.
    static constexpr qint64 itemUnits = 16;

    class Engine;

private:
    std::unique_ptr<Engine> m_engine;
};
