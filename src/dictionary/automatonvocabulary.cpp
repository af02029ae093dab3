/*
 * Supplies the shared vocabulary of the rewrite: the property and POSIX class names both engines
 * accept, ASCII character tests, hex escapes, case variants, and the RE2 text for a Unicode
 * property as PCRE2 reads it. A property is narrowed by the ranges only RE2's tables assign,
 * written as class items, and widened by a script's extension items from AutomatonScripts.
 */
#include "dictionary/automatonvocabulary.h"

#include "dictionary/automatonscripts.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <QChar>

namespace {

// An inclusive range of code points, with first no greater than last.
struct Range
{
    char32_t first;
    char32_t last;
};

// Characters RE2's Unicode tables assign and PCRE2's do not (found by comparing every code
// point): PCRE2 counts them as unassigned, so no other property takes them.
constexpr std::array<Range, 32> newerInRe2{{
    {0xCF3, 0xCF3},     {0xECE, 0xECE},     {0x10EFD, 0x10EFF}, {0x1123F, 0x11241},
    {0x11B00, 0x11B09}, {0x11F00, 0x11F10}, {0x11F12, 0x11F3A}, {0x11F3E, 0x11F59},
    {0x1342F, 0x1342F}, {0x13439, 0x13455}, {0x1B132, 0x1B132}, {0x1B155, 0x1B155},
    {0x1D2C0, 0x1D2D3}, {0x1DF25, 0x1DF2A}, {0x1E030, 0x1E06D}, {0x1E08F, 0x1E08F},
    {0x1E4D0, 0x1E4F9}, {0x1F6DC, 0x1F6DC}, {0x1F774, 0x1F776}, {0x1F77B, 0x1F77F},
    {0x1F7D9, 0x1F7D9}, {0x1FA75, 0x1FA77}, {0x1FA87, 0x1FA88}, {0x1FAAD, 0x1FAAF},
    {0x1FABB, 0x1FABD}, {0x1FABF, 0x1FABF}, {0x1FACE, 0x1FACF}, {0x1FADA, 0x1FADB},
    {0x1FAE8, 0x1FAE8}, {0x1FAF7, 0x1FAF8}, {0x2B739, 0x2B739}, {0x31350, 0x323AF},
}};

// The general categories, named as both engines name them.
constexpr std::array<std::u32string_view, 34> sharedProperties{
    U"Any", U"L",  U"Lu", U"Ll", U"Lt", U"Lm", U"Lo", U"M",  U"Mn", U"Mc", U"Me", U"N",
    U"Nd",  U"Nl", U"No", U"P",  U"Pc", U"Pd", U"Ps", U"Pe", U"Pi", U"Pf", U"Po", U"S",
    U"Sm",  U"Sc", U"Sk", U"So", U"Z",  U"Zs", U"Zl", U"Zp", U"Cc", U"Cf",
};

// The POSIX classes; without Unicode properties PCRE2 gives each its ASCII members, as RE2
// does.
constexpr std::array<std::u32string_view, 14> posixClasses{
    U"alpha", U"digit", U"alnum", U"upper", U"lower",  U"space", U"blank",
    U"cntrl", U"graph", U"print", U"punct", U"xdigit", U"word",  U"ascii",
};

template <size_t N>
bool isOneOf(const std::array<std::u32string_view, N> &names, std::u32string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Writes every range as "\x{first}-\x{last}", even a single point, for use inside a class.
std::string newerInRe2Items()
{
    std::string items;
    for (const Range &range : newerInRe2)
        items += AutomatonVocabulary::hexEscape(range.first) + '-' +
                 AutomatonVocabulary::hexEscape(range.last);
    return items;
}

} // namespace

namespace AutomatonVocabulary {

bool isSharedProperty(std::u32string_view name)
{
    return isOneOf(sharedProperties, name) || AutomatonScripts::isScript(name);
}

bool isPosixClass(std::u32string_view name)
{
    return isOneOf(posixClasses, name);
}

bool isAsciiLetter(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiAlnum(char32_t c)
{
    return isAsciiLetter(c) || (c >= '0' && c <= '9');
}

int hexValue(char32_t c)
{
    if (c >= '0' && c <= '9')
        return int(c - '0');
    if (c >= 'a' && c <= 'f')
        return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return int(c - 'A' + 10);
    return -1;
}

std::string hexEscape(char32_t c)
{
    std::array<char, 16> text{};
    // A code point needs at most six hex digits, so "\x{", six digits, "}" and the terminator fit
    // in 16 bytes; 0x41 gives "\x{41}".
    std::snprintf(text.data(), text.size(), "\\x{%X}", unsigned(c));
    return text.data();
}

std::u32string caseVariants(char32_t c)
{
    // Every character by the one it folds to, where that is another.
    static const std::multimap<char32_t, char32_t> byFolding = [] {
        // Built once, on first use, by folding every code point up to U+10FFFF. It is a multimap
        // because several characters can fold to the same one.
        std::multimap<char32_t, char32_t> made;
        for (char32_t each = 0; each <= 0x10FFFF; ++each) {
            const char32_t folded = QChar::toCaseFolded(each);
            if (folded != each)
                made.emplace(folded, each);
        }
        return made;
    }();
    // Gives the folded form first, then every other character that folds to it; for "K" that is
    // "k", then "K" and any other code point folding to "k".
    const char32_t folded = QChar::toCaseFolded(c);
    std::u32string variants(1, folded);
    const auto [first, last] = byFolding.equal_range(folded);
    for (auto each = first; each != last; ++each)
        variants += each->second;
    return variants;
}

std::string literal(char32_t c)
{
    // ASCII letters and digits pass unchanged; every other character, metacharacters included,
    // becomes a hex escape so that RE2 takes it literally.
    return isAsciiAlnum(c) ? std::string(1, char(c)) : hexEscape(c);
}

std::string propertyWithout(std::u32string_view name)
{
    const std::string ascii(name.begin(), name.end());
    const std::string_view extensions = AutomatonScripts::extensionItems(name);
    // "[^\P{Name}...]" holds what lies inside the property and outside the newer ranges, that is,
    // the property minus them. A script's extensions are then added as an alternative.
    const std::string without = "[^\\P{" + ascii + '}' + newerInRe2Items() + ']';
    return extensions.empty() ? without : without + "|[" + std::string(extensions) + ']';
}

std::optional<std::string> propertyComplement(std::u32string_view name)
{
    // With extensions the complement is not a single class plus additions, so std::nullopt sends
    // callers to the alternation in complementExpression.
    if (!AutomatonScripts::extensionItems(name).empty())
        return std::nullopt;
    const std::string ascii(name.begin(), name.end());
    // Everything outside the property, plus the newer ranges, which PCRE2 counts as unassigned and
    // so as outside every property.
    return "\\P{" + ascii + '}' + newerInRe2Items();
}

std::string complementExpression(std::u32string_view name)
{
    if (const std::optional<std::string> items = propertyComplement(name))
        return '[' + *items + ']';
    const std::string ascii(name.begin(), name.end());
    // Characters outside both the property and its extensions, or any character in the newer
    // ranges, written as an alternation of two classes.
    return "[^\\p{" + ascii + '}' + std::string(AutomatonScripts::extensionItems(name)) + "]|[" +
           newerInRe2Items() + ']';
}

} // namespace AutomatonVocabulary
