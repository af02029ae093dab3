#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs each pattern through the search matcher and through plain PCRE2 over the same lines,
// on several threads, and writes one row per pattern: its route (RE2, PCRE2 or invalid), both
// hit counts or what stopped them, whether the hit lists are the same, and both times.
namespace MatcherDiff {

struct Totals
{
    int patterns = 0;
    int automaton = 0;
    int backtracking = 0;
    int invalid = 0;
    int different = 0;
    int gaveUp = 0;
    int gaveUpOnAutomaton = 0;
    int referenceUnfinished = 0;
};

Totals run(const QStringList &lines, const QStringList &patterns, int threads, QTextStream &out);

} // namespace MatcherDiff
