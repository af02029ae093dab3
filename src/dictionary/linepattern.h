#pragma once

#include <optional>
#include <QByteArray>
#include <QString>

// What a search pattern holds, read as far as the matching needs it, and the guards that keep a
// one-pass scan over many lines inside each line, kept apart from the matching so that they can
// be checked on their own.
namespace LinePattern {

// Where the options the engine takes only at the very start of a pattern ("(*UTF)",
// "(*LIMIT_MATCH=10)") end.
qsizetype startOptionsEnd(const QString &pattern);

// False where an attempt that failed can change where the engine tries next, or what the next
// attempt means: a verb that ends the search or picks the next starting point, "\G", or a start
// where an empty match is refused.
bool resumesAfterAnAttempt(const QString &pattern);

// False when the pattern holds anything that looks beyond its own match (look-around, \K),
// anchors at the subject's ends (\A, \Z, \z, \G), changes options or the newline convention,
// quotes (\Q), holds a line end, or cannot give back what it took (possessive and atomic
// parts). Also false where it refers back to a group: it then backtracks, and the engine's own
// shortcuts (a letter the match needs) spare far more attempts on one line at a time.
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

// Where the pattern opens with one character, class or class escape repeated from none or once
// on, and has no alternative at its top level, the end of that repeat: every attempt that gets
// past its first character passes there.
std::optional<qsizetype> leadingRepeatEnd(const QString &pattern);

// True when the pattern may hold a backtracking verb ("(*" past its start-of-pattern options).
bool hasVerb(const QString &pattern);

} // namespace LinePattern
