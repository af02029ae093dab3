#pragma once

#include "dictionary/automatonreader.h"

#include <bitset>
#include <optional>
#include <string>
#include <vector>

// A bracketed class of a search pattern, written for RE2 with the meaning PCRE2 gives it
// (UTF-8, caseless, no Unicode properties for the class escapes).
class AutomatonClass
{
public:
    // Reads the class that opens at the reader's position; std::nullopt when RE2 cannot say it
    // alike. caseMayBeOff: the pattern may match part of itself with case.
    static std::optional<std::string> read(AutomatonReader &reader, bool caseMayBeOff);

private:
    // How an item leaves PCRE2's reading of the code points past U+00FF.
    enum class Wide { Untouched, In, Out };

    struct Item
    {
        enum class Kind { Literal, Range, Unfolded, Property };

        Item(Kind kind, char32_t first, char32_t last, std::string text = {})
            : kind(kind), first(first), last(last), text(std::move(text))
        {
        }

        Kind kind;
        char32_t first = 0;
        char32_t last = 0;
        std::string text; // Unfolded: class items; Property: a whole class or alternatives
        std::optional<std::bitset<256>> latin1; // escapes and POSIX classes: their members
        Wide wide = Wide::Untouched;
        bool negatedProperty = false;
    };

    AutomatonClass(AutomatonReader &reader, bool caseMayBeOff)
        : m_reader(reader), m_caseMayBeOff(caseMayBeOff)
    {
    }

    std::optional<std::string> read();
    std::optional<Item> item();
    std::optional<Item> posixClass();
    std::optional<Item> atom();
    std::optional<Item> property(bool negated);
    std::optional<std::bitset<256>> latin1Of(const Item &item) const;
    std::optional<std::string> latin1Text(const std::vector<Item> &items, bool negated) const;
    std::optional<std::string> unionText(const std::vector<Item> &items, bool negated) const;
    static std::optional<std::string> everyCase(const std::vector<Item> &items);

    AutomatonReader &m_reader;
    bool m_caseMayBeOff;
};
