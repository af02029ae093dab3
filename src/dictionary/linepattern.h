#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// Rewrites of a search pattern, kept apart from the matching so that they can be checked on
// their own: the bounds put on the engine's work, and the guards that keep a one-pass scan
// over many lines inside each line.
namespace LinePattern {

// The engine's bounds on one match attempt: backtracking steps and nesting depth.
constexpr int matchLimit = 10000;
constexpr int depthLimit = 10000;

// The pattern with the bounds put after its own start-of-pattern options: the last setting
// of a bound wins, so a pattern cannot raise them again. A bound the pattern sets lower itself
// is left to it.
QString bounded(const QString &pattern);

// False when the pattern holds anything that looks beyond its own match (look-around, \K),
// anchors at the subject's ends (\A, \Z, \z, \G), changes options or the newline convention,
// quotes (\Q), holds a line end, or cannot give back what it took (possessive and atomic
// parts).
bool canScanWholeText(const QString &pattern);

// The pattern with every class and class escape that could match "\n" guarded by (?!\n).
// Within one line this changes nothing.
QString lineBound(const QString &pattern);

// The word of a pattern that is "^" and a word of ASCII characters with no special meaning,
// "\t" standing for a TAB; std::nullopt for any other pattern.
std::optional<QByteArray> anchoredAsciiWord(const QString &pattern);

// False when no attempt can pass over more than a few characters: the pattern repeats nothing
// without a small bound, and refers back to no group.
bool mayRepeat(const QString &pattern);

// True when a group that holds a repeat may itself repeat, a look-around holds a repeat, or the
// pattern refers back to a group or calls one: each attempt on a long line may then pass over
// the rest of the line again and again, which the engine's own bounds do not count.
bool nestsRepeats(const QString &pattern);

// True when the pattern may hold a backtracking verb ("(*" past its start-of-pattern options).
bool hasVerb(const QString &pattern);

} // namespace LinePattern
