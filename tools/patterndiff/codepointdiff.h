#pragma once

#include <QString>
#include <QTextStream>

// Matches each pattern that the automaton takes against every code point, each a line of its
// own, beside plain PCRE2, and writes the code points where the two differ, as ranges. A class
// or property is so compared on all of Unicode at once.
namespace CodePointDiff {

// The number of patterns whose answers differ somewhere.
int run(const QStringList &patterns, QTextStream &out);

} // namespace CodePointDiff
