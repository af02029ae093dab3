#pragma once

#include <optional>
#include <string>
#include <string_view>

// What RE2 and PCRE2 name alike, and how RE2 is told it with PCRE2's meaning, for the
// automaton's pattern writer.
namespace AutomatonVocabulary {

// What PCRE2's "\\w" and "\\s" take without Unicode properties; its "\\s" has the vertical tab.
constexpr std::string_view asciiWord = "0-9A-Za-z_";
constexpr std::string_view asciiSpace = "\\x{9}-\\x{D}\\x{20}";
// PCRE2's "\\h" and "\\v" in UTF mode, with or without Unicode properties.
constexpr std::string_view horizontalSpace =
    "\\x{9}\\x{20}\\x{A0}\\x{1680}\\x{180E}\\x{2000}-\\x{200A}\\x{202F}\\x{205F}\\x{3000}";
constexpr std::string_view verticalSpace = "\\x{A}-\\x{D}\\x{85}\\x{2028}\\x{2029}";

// A general category or script both engines name alike.
bool isSharedProperty(std::u32string_view name);
// A POSIX class both engines give its ASCII members.
bool isPosixClass(std::u32string_view name);

bool isAsciiLetter(char32_t c);
bool isAsciiAlnum(char32_t c);
// The value of a hexadecimal digit, -1 for any other character.
int hexValue(char32_t c);
std::string hexEscape(char32_t c);
// The characters caseless matching takes for c: c and those of its simple case folding.
std::u32string caseVariants(char32_t c);
// Letters and digits as they are; everything else by its code, so that nothing is read as
// syntax.
std::string literal(char32_t c);
// What PCRE2 gives a property, for RE2: its members less those RE2 knows newer, and those
// PCRE2 adds to a script through its extensions. A class, or alternatives of classes.
std::string propertyWithout(std::u32string_view name);
// Class items for the characters outside a property; std::nullopt where only alternatives of
// classes can say it.
std::optional<std::string> propertyComplement(std::u32string_view name);
// The characters outside a property, as a class or alternatives of classes.
std::string complementExpression(std::u32string_view name);

} // namespace AutomatonVocabulary
