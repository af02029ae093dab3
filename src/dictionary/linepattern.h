#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// What a search pattern holds, read as far as the matching needs it, kept apart from the
// matching so that it can be checked on its own.
namespace LinePattern {

// Where the options the engine takes only at the very start of a pattern ("(*UTF)",
// "(*LIMIT_MATCH=10)") end.
qsizetype startOptionsEnd(const QString &pattern);

// The word of a pattern that is "^" and a word of ASCII characters with no special meaning,
// "\t" standing for a TAB; std::nullopt for any other pattern.
std::optional<QByteArray> anchoredAsciiWord(const QString &pattern);

// False when no attempt can pass over more than a few characters: the pattern repeats nothing
// without a small bound, and refers back to no group.
bool mayRepeat(const QString &pattern);

// True when the pattern may hold a backtracking verb ("(*" past its start-of-pattern options).
bool hasVerb(const QString &pattern);

} // namespace LinePattern
