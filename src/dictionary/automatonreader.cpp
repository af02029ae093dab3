/*
 * Reads the single-character escapes and the property names that patterns and bracketed classes
 * share. Each reader starts just past the escape's letter and moves the position past whatever it
 * reads, failing with std::nullopt on anything left to PCRE2.
 */
#include "dictionary/automatonreader.h"

#include "dictionary/automatonscripts.h"
#include "dictionary/automatonvocabulary.h"

using namespace AutomatonVocabulary;

std::optional<char32_t> AutomatonReader::escapedCharacter(char32_t c)
{
    switch (c) {
    case 't':
        return U'\t';
    case 'n':
        return U'\n';
    case 'r':
        return U'\r';
    case 'f':
        return U'\f';
    case 'a':
        return U'\a';
    case 'x':
        return hexCharacter();
    default:
        break;
    }
    // An ASCII letter or digit not listed above, such as "\k" or "\1", is left to PCRE2, and NUL
    // is refused too. Any other character escapes to itself, so "\." is ".".
    if (c == 0 || (c < 0x80 && isAsciiAlnum(c)))
        return std::nullopt;
    return c;
}

// "\x{h...}" or "\x" and one or two hex digits.
std::optional<char32_t> AutomatonReader::hexCharacter()
{
    if (peek() == '{') {
        const size_t end = m_pattern.find('}', m_at);
        // The braces must hold one to eight digits: end - m_at counts the "{" as well, so nine or
        // more digits fail.
        if (end == std::u32string::npos || end == m_at + 1 || end - m_at > 9)
            return std::nullopt;
        char32_t value = 0;
        for (size_t i = m_at + 1; i < end; ++i) {
            const int digit = hexValue(m_pattern[i]);
            if (digit < 0)
                return std::nullopt;
            value = value * 16 + char32_t(digit);
        }
        m_at = end + 1;
        if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return std::nullopt;
        return value;
    }
    char32_t value = 0;
    int digits = 0;
    // Without braces at most two hex digits are read, so "\x41B" is "\x41" followed by a literal
    // "B". A "\x" with no digit at all fails.
    for (; digits < 2 && hexValue(peek()) >= 0; ++digits, ++m_at)
        value = value * 16 + char32_t(hexValue(peek()));
    if (digits == 0)
        return std::nullopt;
    return value;
}

std::optional<std::u32string> AutomatonReader::propertyName(bool &negated)
{
    // A one-letter name such as "\pL" takes the next character. At the pattern's end that is 0,
    // which is no shared name and so fails.
    if (peek() != '{') {
        std::u32string name(1, peek());
        ++m_at;
        if (!isSharedProperty(name))
            return std::nullopt;
        return name;
    }
    const size_t end = m_pattern.find('}', m_at);
    if (end == std::u32string::npos)
        return std::nullopt;
    size_t start = m_at + 1;
    // A "^" right after "{" flips negated, so "\P{^L}" comes back not negated.
    if (start < end && m_pattern[start] == '^') {
        negated = !negated;
        ++start;
    }
    std::u32string name = m_pattern.substr(start, end - start);
    m_at = end + 1;
    // PCRE2 reads a bare script name as the script's extensions.
    if (name.starts_with(U"scx:") && AutomatonScripts::isScript(name.substr(4)))
        name.erase(0, 4);
    if (!isSharedProperty(name))
        return std::nullopt;
    return name;
}
