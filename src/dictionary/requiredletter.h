#pragma once

#include <optional>
#include <QString>

// A letter outside ASCII that every match of a case-insensitive pattern holds in one of its
// cases, as the engine records it when it compiles the pattern for decoded (UTF-16) text: the
// first or the last letter of a match that it knows in advance. Compiled for UTF-8 the pattern
// records no such letter, since its other case differs in more than one byte, and the engine
// then tries every line, and every place in it, that it would rule out in decoded text. A line
// that lacks the letter in all its cases cannot match.
namespace RequiredLetter {

std::optional<char16_t> of(const QString &pattern);

} // namespace RequiredLetter
