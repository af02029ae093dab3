#pragma once

#include <memory>
#include <QString>

class SearchBudget;

// A case-insensitive, multi-line pattern matched by PCRE2 over UTF-8 or UTF-16 text, its work
// charged to a search budget from the engine's own count, so that the same search costs the
// same on any machine and under any load.
//
// The engine bounds each attempt (each starting point) by its match limit. A run is made under
// a small limit: when no attempt passes it, the run did at most that many steps at each place,
// and is charged the text it passed over. Otherwise the run is made again with its attempts
// counted by a call back that every attempt meets (after a leading repeat of one character, where
// the engine's shortcut past attempts within what an earlier one passed over needs the repeat
// first; else at the pattern's start), each charged that limit's worth. An attempt that passes the
// limit is run again from where it started, under a limit doubled until it ends, and is charged
// every limit it was tried under: at most four times its real steps, each step at stepUnits. That
// run goes on as the engine would, past what its shortcuts skip, to the next attempt, where the
// search goes on. Where going on after it could change the answer (a verb that ends the search or
// picks the next starting point, "\G", a start where an empty match is refused), the whole run is
// made again under the doubled limit and every attempt is charged that limit.
class CountedRegex
{
public:
    enum class Text { Utf8, Utf16 };
    // GaveUp: a bound the engine cannot pass: one the pattern sets itself, its memory, or an
    // attempt far longer than any search may spend on one place. Spent: the budget is spent or
    // the search was stopped.
    enum class Outcome { Match, NoMatch, GaveUp, Spent };

    CountedRegex(const QString &pattern, Text text);
    ~CountedRegex();
    CountedRegex(const CountedRegex &) = delete;
    CountedRegex &operator=(const CountedRegex &) = delete;

    bool isValid() const;
    QString errorString() const;
    // The first match in subject (code units of the text kind) from offset on. The subject must
    // be well formed. A costly attempt's steps are charged the more where a step may pass over
    // much of the subject (stepShare).
    Outcome find(const void *subject, qsizetype length, qsizetype offset, SearchBudget &budget,
                 qint64 stepShare = 1) const;
    // Code-unit positions of the last match found.
    qsizetype capturedStart() const;
    qsizetype capturedEnd() const;

    // The limit of the first run over a text: an attempt that stays under it is charged
    // attemptUnits.
    static constexpr quint32 firstLimit = 64;
    static constexpr qint64 attemptUnits = 32;
    // A step the engine counts under a raised limit, where steps are backtracking ones.
    static constexpr qint64 stepUnits = 4;
    // No attempt is tried past this limit: a run under it stays far below the time a stop may
    // take.
    static constexpr quint32 mostLimit = quint32{1} << 23;

    class Engine;

private:
    std::unique_ptr<Engine> m_engine;
};
