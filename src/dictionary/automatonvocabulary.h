#pragma once

#include <string>
#include <string_view>

// What RE2 and PCRE2 name alike, and how RE2 is told it with PCRE2's meaning, for the
// automaton's pattern writer.
namespace AutomatonVocabulary {

// What PCRE2's "\\w" and "\\s" take without Unicode properties; its "\\s" has the vertical tab.
constexpr std::string_view asciiWord = "0-9A-Za-z_";
constexpr std::string_view asciiSpace = "\\x{9}-\\x{D}\\x{20}";

// A general category both engines name alike.
bool isSharedProperty(std::u32string_view name);
// A POSIX class both engines give its ASCII members.
bool isPosixClass(std::u32string_view name);

bool isAsciiLetter(char32_t c);
bool isAsciiAlnum(char32_t c);
// The value of a hexadecimal digit, -1 for any other character.
int hexValue(char32_t c);
std::string hexEscape(char32_t c);
// Letters and digits as they are; everything else by its code, so that nothing is read as
// syntax.
std::string literal(char32_t c);
// Class items for a property as PCRE2 knows it: RE2's members less those it knows newer.
std::string propertyWithout(std::u32string_view name);
std::string propertyComplement(std::u32string_view name);

} // namespace AutomatonVocabulary
