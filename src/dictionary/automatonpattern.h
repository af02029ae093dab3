#pragma once

#include <optional>
#include <QString>
#include <string>

// A search pattern written for RE2, which runs in time linear in the text and never
// backtracks, with the meaning the backtracking engine gives it (UTF-8, caseless, multi-line, no
// Unicode properties for the class escapes), each line matched on its own. Only what is known to
// mean the same in both is taken, rewritten where the two read it differently: "\w" and the
// POSIX classes stay ASCII under caseless matching, "\s" takes the vertical tab, "\h" and
// "\v" become the classes PCRE2 gives them, "\Z" is the line's end, a property leaves out what
// RE2's newer Unicode tables assign and PCRE2's do not, a bare script name takes the script's
// extensions, and a class that PCRE2 reads past U+00FF otherwise than the union of its items is
// written as PCRE2 reads it. Everything else (back-references, look-around, atomic and
// possessive parts, recursion, conditionals, verbs, the escapes RE2 lacks or reads otherwise)
// gives std::nullopt and stays with PCRE2. A pattern PCRE2 refuses may still be written: its
// validity is PCRE2's to decide.
namespace AutomatonPattern {

// OneLine: for each line matched on its own. Lines: for many lines at once, "\n" between
// them, where "^" and "$" meet line starts and ends; a match there may run into the next
// line, but every line that matches on its own holds a match.
enum class Text { OneLine, Lines };

std::optional<std::string> of(const QString &pattern, Text text = Text::OneLine);

} // namespace AutomatonPattern
