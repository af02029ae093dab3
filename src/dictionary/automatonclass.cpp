#include "dictionary/automatonclass.h"

#include "dictionary/automatonvocabulary.h"

#include <algorithm>
#include <array>

using namespace AutomatonVocabulary;

namespace {

using Latin1 = std::bitset<256>;

// The ASCII members PCRE2's default tables give a POSIX class; caseless, upper and lower case
// take both.
Latin1 posixMembers(std::string_view name)
{
    Latin1 members;
    for (char32_t c = 0; c < 0x80; ++c) {
        const bool letter = isAsciiLetter(c);
        const bool digit = c >= '0' && c <= '9';
        const bool graph = c > ' ' && c < 0x7F;
        bool in = false;
        if (name == "alpha" || name == "upper" || name == "lower")
            in = letter;
        else if (name == "digit")
            in = digit;
        else if (name == "alnum")
            in = letter || digit;
        else if (name == "word")
            in = letter || digit || c == '_';
        else if (name == "space")
            in = (c >= '\t' && c <= '\r') || c == ' ';
        else if (name == "blank")
            in = c == '\t' || c == ' ';
        else if (name == "cntrl")
            in = c < ' ' || c == 0x7F;
        else if (name == "graph")
            in = graph;
        else if (name == "print")
            in = graph || c == ' ';
        else if (name == "punct")
            in = graph && !letter && !digit;
        else if (name == "xdigit")
            in = hexValue(c) >= 0;
        else if (name == "ascii")
            in = true;
        members[c] = in;
    }
    return members;
}

// Caseless, PCRE2 adds to these a character past U+00FF (the Kelvin and Ångström signs, long
// s, capital sharp s, Greek mu, capital y with diaeresis).
constexpr std::array<char32_t, 9> wideCasePartners{0x4B, 0x53, 0x6B, 0x73, 0xB5,
                                                   0xC5, 0xDF, 0xE5, 0xFF};

// The other case of a letter of the first 256 whose other case is there too; c itself else.
char32_t latin1OtherCase(char32_t c)
{
    if (isAsciiLetter(c))
        return c ^ 0x20;
    if (c >= 0xC0 && c <= 0xFE && c != 0xD7 && c != 0xF7)
        return c ^ 0x20;
    return c;
}

} // namespace

std::optional<std::string> AutomatonClass::read(AutomatonReader &reader, bool caseMayBeOff)
{
    return AutomatonClass(reader, caseMayBeOff).read();
}

std::optional<std::string> AutomatonClass::read()
{
    m_reader.skip();
    const bool negated = m_reader.peek() == '^';
    if (negated)
        m_reader.skip();
    std::vector<Item> items;
    bool first = true;
    bool afterRange = false;
    for (;;) {
        if (m_reader.atEnd())
            return std::nullopt;
        const char32_t c = m_reader.peek();
        if (c == ']' && !first)
            break;
        first = false;
        if (c == '-' && afterRange && m_reader.peek(1) != ']')
            return std::nullopt;
        std::optional<Item> next = item();
        if (!next)
            return std::nullopt;
        afterRange = next->kind == Item::Kind::Range;
        items.push_back(std::move(*next));
    }
    m_reader.skip();
    // Without Unicode properties PCRE2 lets the last negated escape or POSIX class decide
    // whether the code points past U+00FF are in: a POSIX class after a negated one keeps only
    // its map of the first 256.
    bool wideIn = false;
    bool negatedProperty = false;
    Wide last = Wide::Untouched;
    for (const Item &each : items) {
        wideIn = wideIn || each.wide == Wide::In;
        last = each.wide == Wide::Untouched ? last : each.wide;
        negatedProperty = negatedProperty || each.negatedProperty;
    }
    if (wideIn && last == Wide::Out)
        return latin1Text(items, negated);
    // Negated, PCRE2 leaves the code points past U+00FF to the property alone.
    if (negated && wideIn && negatedProperty)
        return std::nullopt;
    return unionText(items, negated);
}

std::optional<AutomatonClass::Item> AutomatonClass::item()
{
    const char32_t c = m_reader.peek();
    if (c == '[' && (m_reader.peek(1) == ':' || m_reader.peek(1) == '.' || m_reader.peek(1) == '='))
        return posixClass();
    std::optional<Item> first = atom();
    if (!first || m_reader.peek() != '-' || m_reader.peek(1) == ']' || m_reader.atEnd())
        return first;
    if (first->kind != Item::Kind::Literal)
        return std::nullopt;
    m_reader.skip();
    if (m_reader.peek() == '[')
        return std::nullopt;
    const std::optional<Item> last = atom();
    if (!last || last->kind != Item::Kind::Literal || last->first < first->first)
        return std::nullopt;
    return Item{Item::Kind::Range, first->first, last->first, {}};
}

std::optional<AutomatonClass::Item> AutomatonClass::posixClass()
{
    if (m_reader.peek(1) != ':')
        return std::nullopt;
    const std::u32string &pattern = m_reader.pattern();
    size_t i = m_reader.at() + 2;
    const bool negated = i < pattern.size() && pattern[i] == '^';
    if (negated)
        ++i;
    const size_t end = pattern.find(U":]", i);
    if (end == std::u32string::npos)
        return std::nullopt;
    std::u32string name = pattern.substr(i, end - i);
    if (!isPosixClass(name))
        return std::nullopt;
    m_reader.moveTo(end + 2);
    // Caseless, PCRE2 takes both cases of letters for either.
    if (name == U"upper" || name == U"lower") {
        if (m_caseMayBeOff)
            return std::nullopt;
        name = U"alpha";
    }
    const std::string ascii(name.begin(), name.end());
    const Latin1 members = posixMembers(ascii);
    Item posix{Item::Kind::Unfolded, 0, 0, std::string("[:") + (negated ? "^" : "") + ascii + ":]"};
    posix.latin1 = negated ? ~members : members;
    posix.wide = negated ? Wide::In : Wide::Out;
    return posix;
}

std::optional<AutomatonClass::Item> AutomatonClass::atom()
{
    if (m_reader.atEnd())
        return std::nullopt;
    const char32_t c = m_reader.peek();
    if (c != '\\') {
        m_reader.skip();
        return Item{Item::Kind::Literal, c, c, {}};
    }
    const char32_t e = m_reader.peek(1);
    m_reader.skip(2);
    const auto escape = [](std::string text, Latin1 members, bool negated) {
        Item made{Item::Kind::Unfolded, 0, 0, std::move(text)};
        made.latin1 = negated ? ~members : members;
        made.wide = negated ? Wide::In : Wide::Untouched;
        return made;
    };
    switch (e) {
    case 'd':
    case 'D':
        return escape(std::string("\\") + char(e), posixMembers("digit"), e == 'D');
    case 'w':
    case 'W':
        return escape(std::string("\\") + char(e), posixMembers("word"), e == 'W');
    case 's':
        return escape(std::string(asciiSpace), posixMembers("space"), false);
    case 'S':
        return escape("[:^space:]", posixMembers("space"), true);
    case 'h':
        return Item{Item::Kind::Unfolded, 0, 0, std::string(horizontalSpace)};
    case 'v':
        return Item{Item::Kind::Unfolded, 0, 0, std::string(verticalSpace)};
    case 'H':
        return Item{Item::Kind::Property, 0, 0, "[^" + std::string(horizontalSpace) + ']'};
    case 'V':
        return Item{Item::Kind::Property, 0, 0, "[^" + std::string(verticalSpace) + ']'};
    case 'b':
        return Item{Item::Kind::Literal, U'\b', U'\b', {}};
    case 'p':
    case 'P':
        return property(e == 'P');
    default:
        break;
    }
    const std::optional<char32_t> value = m_reader.escapedCharacter(e);
    if (!value)
        return std::nullopt;
    return Item{Item::Kind::Literal, *value, *value, {}};
}

std::optional<AutomatonClass::Item> AutomatonClass::property(bool negated)
{
    const std::optional<std::u32string> name = m_reader.propertyName(negated);
    if (!name)
        return std::nullopt;
    Item made{Item::Kind::Property, 0, 0, {}};
    made.negatedProperty = negated;
    if (*name == U"Any") {
        made.kind = Item::Kind::Unfolded;
        made.text = negated ? "\\P{Any}" : "\\p{Any}";
    } else if (!negated) {
        made.text = propertyWithout(*name);
    } else if (const std::optional<std::string> items = propertyComplement(*name)) {
        made.kind = Item::Kind::Unfolded;
        made.text = *items;
    } else {
        made.text = complementExpression(*name);
    }
    return made;
}

// The members of the first 256 an item gives PCRE2's map, case partners included; std::nullopt
// for an item that reaches past them.
std::optional<Latin1> AutomatonClass::latin1Of(const Item &item) const
{
    if (item.kind != Item::Kind::Literal && item.kind != Item::Kind::Range)
        return item.latin1;
    if (item.last > 0xFF)
        return std::nullopt;
    Latin1 members;
    for (char32_t c = item.first; c <= item.last; ++c) {
        if (std::find(wideCasePartners.begin(), wideCasePartners.end(), c) !=
            wideCasePartners.end())
            return std::nullopt;
        const char32_t other = latin1OtherCase(c);
        if (other != c && m_caseMayBeOff)
            return std::nullopt;
        members.set(c);
        members.set(other);
    }
    return members;
}

std::optional<std::string> AutomatonClass::latin1Text(const std::vector<Item> &items,
                                                      bool negated) const
{
    Latin1 members;
    for (const Item &each : items) {
        const std::optional<Latin1> latin1 = latin1Of(each);
        if (!latin1)
            return std::nullopt;
        members |= *latin1;
    }
    std::string ranges;
    for (char32_t c = 0; c < 0x100; ++c) {
        if (!members[c])
            continue;
        char32_t last = c;
        while (last + 1 < 0x100 && members[last + 1])
            ++last;
        ranges += hexEscape(c) + (last > c ? '-' + hexEscape(last) : std::string());
        c = last;
    }
    // Negated, the class takes every code point past U+00FF; else none.
    return std::string(negated ? "(?-i:[^" : "(?-i:[") + ranges + "])";
}

namespace {

// ASCII without letters: no case to fold.
bool foldsAlike(char32_t first, char32_t last)
{
    return last < 0x80 && !(first <= 'Z' && last >= 'A') && !(first <= 'z' && last >= 'a');
}

std::string literalItem(char32_t first, char32_t last)
{
    if (first == last)
        return hexEscape(first);
    return hexEscape(first) + '-' + hexEscape(last);
}

// Beyond this, a range of letters is not spelt out case by case.
constexpr char32_t mostSpeltOut = 256;

} // namespace

// The letters a class names fold as before; the class escapes, POSIX classes and properties do
// not. A class that holds both is their union; negated, its letters are spelt out in every case.
std::optional<std::string> AutomatonClass::unionText(const std::vector<Item> &items,
                                                     bool negated) const
{
    std::string folded;
    std::string unfolded;
    std::vector<std::string> properties;
    bool allFoldAlike = true;
    for (const Item &each : items) {
        switch (each.kind) {
        case Item::Kind::Literal:
        case Item::Kind::Range:
            folded += literalItem(each.first, each.last);
            allFoldAlike = allFoldAlike && foldsAlike(each.first, each.last);
            break;
        case Item::Kind::Unfolded:
            unfolded += each.text;
            break;
        case Item::Kind::Property:
            properties.push_back("(?-i:" + each.text + ')');
            break;
        }
    }
    if (negated) {
        if (!properties.empty())
            return std::nullopt;
        if (unfolded.empty())
            return "[^" + folded + ']';
        if (!allFoldAlike) {
            const std::optional<std::string> cases = everyCase(items);
            if (!cases || m_caseMayBeOff)
                return std::nullopt;
            folded = *cases;
        }
        return "(?-i:[^" + unfolded + folded + "])";
    }
    std::vector<std::string> alternatives = properties;
    if (!unfolded.empty())
        alternatives.push_back("(?-i:[" + unfolded + "])");
    if (!folded.empty())
        alternatives.push_back('[' + folded + ']');
    if (alternatives.size() == 1)
        return alternatives.front();
    std::string text = "(?:";
    for (const std::string &alternative : alternatives)
        text += (&alternative == &alternatives.front() ? "" : "|") + alternative;
    return text + ')';
}

// The letters and ranges of a class with every case of each spelt out, for a class whose other
// items must not fold; std::nullopt for a range too wide to spell out.
std::optional<std::string> AutomatonClass::everyCase(const std::vector<Item> &items)
{
    std::string text;
    for (const Item &each : items) {
        if (each.kind != Item::Kind::Literal && each.kind != Item::Kind::Range)
            continue;
        if (each.last - each.first >= mostSpeltOut)
            return std::nullopt;
        text += literalItem(each.first, each.last);
        for (char32_t c = each.first; c <= each.last; ++c) {
            for (const char32_t variant : caseVariants(c))
                text += variant == c ? std::string() : hexEscape(variant);
        }
    }
    return text;
}
