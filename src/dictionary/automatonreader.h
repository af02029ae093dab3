#pragma once

#include <optional>
#include <string>

// A search pattern as code points and a position in it, with the escapes that both the
// automaton's pattern and its bracketed classes read alike.
class AutomatonReader
{
public:
    explicit AutomatonReader(std::u32string pattern) : m_pattern(std::move(pattern)) {}

    const std::u32string &pattern() const { return m_pattern; }
    size_t at() const { return m_at; }
    void moveTo(size_t at) { m_at = at; }
    void skip(size_t count = 1) { m_at += count; }
    bool atEnd() const { return m_at >= m_pattern.size(); }
    char32_t peek(size_t ahead = 0) const
    {
        return m_at + ahead < m_pattern.size() ? m_pattern[m_at + ahead] : 0;
    }

    // The character an escape stands for, past its first letter; std::nullopt for any escape
    // that is not one character or is left to PCRE2.
    std::optional<char32_t> escapedCharacter(char32_t c);
    // "\pL", "\p{Lu}", "\p{^Lu}", "\p{Greek}", past the "\p": the name of a property both
    // engines know, with negated turned by a "^"; std::nullopt for any other.
    std::optional<std::u32string> propertyName(bool &negated);

private:
    std::optional<char32_t> hexCharacter();

    std::u32string m_pattern;
    size_t m_at = 0;
};
