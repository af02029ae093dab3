#include "dictionary/automatonpattern.h"

#include "dictionary/automatonvocabulary.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

using namespace AutomatonVocabulary;

bool mayTurnCaseBackOn(const std::u32string &pattern)
{
    for (size_t at = pattern.find(U"(?"); at != std::u32string::npos;
         at = pattern.find(U"(?", at + 1)) {
        bool off = false;
        for (size_t i = at + 2; i < pattern.size() && pattern[i] != ':' && pattern[i] != ')'; ++i) {
            off = off || pattern[i] == '-';
            if (off && pattern[i] == 'i')
                return true;
        }
    }
    return false;
}

// One item of a bracketed class.
struct ClassItem
{
    enum class Kind { Literal, Range, Unfolded, Property };
    Kind kind;
    char32_t first = 0;
    char32_t last = 0;
    std::string text; // Unfolded: class items; Property: a whole class
};

class Writer
{
public:
    Writer(std::u32string pattern, AutomatonPattern::Text text)
        : m_pattern(std::move(pattern)), m_text(text), m_caseMayBeOff(mayTurnCaseBackOn(m_pattern))
    {
    }

    std::optional<std::string> write()
    {
        while (m_at < m_pattern.size()) {
            if (!piece())
                return std::nullopt;
        }
        if (m_depth != 0)
            return std::nullopt;
        return m_out;
    }

private:
    bool atEnd() const { return m_at >= m_pattern.size(); }
    char32_t peek(size_t ahead = 0) const
    {
        return m_at + ahead < m_pattern.size() ? m_pattern[m_at + ahead] : 0;
    }

    void put(const std::string &text, bool repeatable)
    {
        m_out += text;
        m_repeatable = repeatable;
    }

    bool piece()
    {
        const char32_t c = m_pattern[m_at];
        switch (c) {
        case '\\':
            return escape();
        case '[':
            return bracketedClass();
        case '(':
            return openGroup();
        case ')':
            if (m_depth == 0)
                return false;
            --m_depth;
            ++m_at;
            put(")", true);
            return true;
        case '|':
            ++m_at;
            put("|", false);
            return true;
        case '*':
        case '+':
        case '?':
            return quantifier(1);
        case '{':
            if (const size_t length = countedQuantifierLength())
                return quantifier(length);
            break;
        case '.':
        case '^':
        case '$':
            ++m_at;
            put(std::string(1, char(c)), c == '.');
            return true;
        default:
            break;
        }
        ++m_at;
        put(literal(c), true);
        return true;
    }

    // "{n}", "{n,}" or "{n,m}"; anything else opens with a plain "{".
    size_t countedQuantifierLength() const
    {
        size_t i = m_at + 1;
        const auto digits = [&] {
            const size_t start = i;
            while (i < m_pattern.size() && m_pattern[i] >= '0' && m_pattern[i] <= '9')
                ++i;
            return i - start;
        };
        if (digits() == 0)
            return 0;
        if (i < m_pattern.size() && m_pattern[i] == ',') {
            ++i;
            digits();
        }
        return i < m_pattern.size() && m_pattern[i] == '}' ? i + 1 - m_at : 0;
    }

    // Lazy or greedy decides only which match is found, not whether one is; possessive
    // repeats give back nothing, which RE2 cannot express.
    bool quantifier(size_t length)
    {
        if (!m_repeatable)
            return false;
        std::string text;
        for (size_t i = 0; i < length; ++i)
            text += char(m_pattern[m_at + i]);
        m_at += length;
        if (peek() == '+')
            return false;
        if (peek() == '?') {
            text += '?';
            ++m_at;
        }
        put(text, false);
        return true;
    }

    bool openGroup()
    {
        if (peek(1) == '*')
            return false; // verbs and start-of-pattern options
        if (peek(1) != '?') {
            ++m_at;
            return enterGroup("(");
        }
        const char32_t kind = peek(2);
        if (kind == ':') {
            m_at += 3;
            return enterGroup("(?:");
        }
        if (kind == '#')
            return comment();
        if (kind == '<' || kind == '\'' || (kind == 'P' && peek(3) == '<'))
            return namedGroup(kind == 'P' ? 4 : 3);
        return flags();
    }

    bool enterGroup(const std::string &opening)
    {
        ++m_depth;
        put(opening, false);
        return true;
    }

    // Nothing may follow a comment that would repeat what stood before it.
    bool comment()
    {
        const size_t end = m_pattern.find(')', m_at);
        if (end == std::u32string::npos)
            return false;
        m_at = end + 1;
        m_repeatable = false;
        return true;
    }

    // Names matter only to what refers back to them, which stays with PCRE2.
    bool namedGroup(size_t nameStart)
    {
        const char32_t close = peek(nameStart - 1) == '\'' ? '\'' : '>';
        size_t i = m_at + nameStart;
        while (i < m_pattern.size() && (isAsciiAlnum(m_pattern[i]) || m_pattern[i] == '_'))
            ++i;
        if (i == m_at + nameStart || i >= m_pattern.size() || m_pattern[i] != close)
            return false;
        m_at = i + 1;
        return enterGroup("(");
    }

    // Within one line, multi-line and dot-all change nothing, nor do greed and the numbering
    // of groups; only the case is passed on.
    bool flags()
    {
        size_t i = m_at + 2;
        bool off = false;
        std::string caseFlag;
        for (; i < m_pattern.size() && m_pattern[i] != ':' && m_pattern[i] != ')'; ++i) {
            const char32_t flag = m_pattern[i];
            if (flag == '-' && !off)
                off = true;
            else if (flag == 'i')
                caseFlag = off ? "-i" : "i";
            else if (flag != 'm' && flag != 's' && flag != 'n' && flag != 'U')
                return false;
        }
        if (i >= m_pattern.size() || i == m_at + 2)
            return false;
        m_at = i + 1;
        if (m_pattern[i] == ':')
            return enterGroup(caseFlag.empty() ? "(?:" : "(?" + caseFlag + ':');
        put(caseFlag.empty() ? std::string() : "(?" + caseFlag + ')', false);
        return true;
    }

    bool escape()
    {
        if (m_at + 1 >= m_pattern.size())
            return false;
        const char32_t c = peek(1);
        m_at += 2;
        switch (c) {
        case 'd':
        case 'D':
            put(std::string("\\") + char(c), true);
            return true;
        case 'w':
            put("(?-i:[" + std::string(asciiWord) + "])", true);
            return true;
        case 'W':
            put("(?-i:[^" + std::string(asciiWord) + "])", true);
            return true;
        case 's':
            put('[' + std::string(asciiSpace) + ']', true);
            return true;
        case 'S':
            put("[^" + std::string(asciiSpace) + ']', true);
            return true;
        // RE2's "\B" also holds between the bytes of one character; "\b" never does.
        case 'b':
            put("\\b", false);
            return true;
        case 'A':
            put(m_text == AutomatonPattern::Text::Lines ? "^" : "\\A", false);
            return true;
        case 'z':
            put(m_text == AutomatonPattern::Text::Lines ? "$" : "\\z", false);
            return true;
        case 'p':
        case 'P':
            return property(c == 'P');
        default:
            break;
        }
        const std::optional<char32_t> value = escapedCharacter(c);
        if (!value)
            return false;
        put(literal(*value), true);
        return true;
    }

    // The character an escape stands for, past its first letter; std::nullopt for any escape
    // that is not one character or is left to PCRE2.
    std::optional<char32_t> escapedCharacter(char32_t c)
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
        if (c == 0 || (c < 0x80 && isAsciiAlnum(c)))
            return std::nullopt;
        return c;
    }

    // "\x{h...}" or "\x" and one or two hex digits.
    std::optional<char32_t> hexCharacter()
    {
        if (peek() == '{') {
            const size_t end = m_pattern.find('}', m_at);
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
        for (; digits < 2 && hexValue(peek()) >= 0; ++digits, ++m_at)
            value = value * 16 + char32_t(hexValue(peek()));
        if (digits == 0)
            return std::nullopt;
        return value;
    }

    // "\pL", "\p{Lu}", "\p{^Lu}", past the "\p"; std::nullopt for a name not shared.
    std::optional<std::u32string> propertyName(bool &negated)
    {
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
        if (start < end && m_pattern[start] == '^') {
            negated = !negated;
            ++start;
        }
        std::u32string name = m_pattern.substr(start, end - start);
        m_at = end + 1;
        if (!isSharedProperty(name))
            return std::nullopt;
        return name;
    }

    // PCRE2 never folds a property's case.
    bool property(bool negated)
    {
        const std::optional<std::u32string> name = propertyName(negated);
        if (!name)
            return false;
        std::string text;
        if (*name == U"Any")
            text = negated ? "\\P{Any}" : "\\p{Any}";
        else
            text = negated ? '[' + propertyComplement(*name) + ']' : propertyWithout(*name);
        put("(?-i:" + text + ')', true);
        return true;
    }

    bool bracketedClass()
    {
        ++m_at;
        const bool negated = peek() == '^';
        if (negated)
            ++m_at;
        std::vector<ClassItem> items;
        bool first = true;
        bool afterRange = false;
        for (;;) {
            if (atEnd())
                return false;
            const char32_t c = peek();
            if (c == ']' && !first)
                break;
            first = false;
            if (c == '-' && afterRange && peek(1) != ']')
                return false;
            std::optional<ClassItem> item = classItem();
            if (!item)
                return false;
            afterRange = item->kind == ClassItem::Kind::Range;
            items.push_back(std::move(*item));
        }
        ++m_at;
        if (readOtherwisePastLatin1(items))
            return false;
        const std::optional<std::string> text = classText(items, negated);
        if (!text)
            return false;
        put(*text, true);
        return true;
    }

    // Without Unicode properties, PCRE2 reads a class that holds a negated class escape or
    // POSIX class beside a POSIX class ("[\\S[:alpha:]]"), or beside a negated property
    // ("[^\\S\\P{L}]"), otherwise than the union of its items for characters past U+00FF.
    static bool readOtherwisePastLatin1(const std::vector<ClassItem> &items)
    {
        bool posix = false;
        bool negated = false;
        bool negatedProperty = false;
        for (const ClassItem &item : items) {
            posix = posix || (item.text.starts_with("[:") && !item.text.starts_with("[:^"));
            negated =
                negated || item.text.starts_with("[:^") || item.text == "\\D" || item.text == "\\W";
            negatedProperty = negatedProperty || item.text.starts_with("\\P{");
        }
        return negated && (posix || negatedProperty);
    }

    std::optional<ClassItem> classItem()
    {
        if (peek() == '[' && (peek(1) == ':' || peek(1) == '.' || peek(1) == '='))
            return posixClass();
        std::optional<ClassItem> item = classAtom();
        if (!item || peek() != '-' || peek(1) == ']' || atEnd())
            return item;
        if (item->kind != ClassItem::Kind::Literal)
            return std::nullopt;
        ++m_at;
        if (peek() == '[')
            return std::nullopt;
        const std::optional<ClassItem> last = classAtom();
        if (!last || last->kind != ClassItem::Kind::Literal || last->first < item->first)
            return std::nullopt;
        return ClassItem{ClassItem::Kind::Range, item->first, last->first, {}};
    }

    std::optional<ClassItem> posixClass()
    {
        if (peek(1) != ':')
            return std::nullopt;
        size_t i = m_at + 2;
        const bool negated = i < m_pattern.size() && m_pattern[i] == '^';
        if (negated)
            ++i;
        const size_t end = m_pattern.find(U":]", i);
        if (end == std::u32string::npos)
            return std::nullopt;
        std::u32string name = m_pattern.substr(i, end - i);
        if (!isPosixClass(name))
            return std::nullopt;
        m_at = end + 2;
        // Caseless, PCRE2 takes both cases of letters for either.
        if (name == U"upper" || name == U"lower") {
            if (m_caseMayBeOff)
                return std::nullopt;
            name = U"alpha";
        }
        const std::string ascii(name.begin(), name.end());
        return ClassItem{ClassItem::Kind::Unfolded, 0, 0,
                         std::string("[:") + (negated ? "^" : "") + ascii + ":]"};
    }

    std::optional<ClassItem> classAtom()
    {
        if (atEnd())
            return std::nullopt;
        const char32_t c = peek();
        if (c != '\\') {
            ++m_at;
            return ClassItem{ClassItem::Kind::Literal, c, c, {}};
        }
        const char32_t e = peek(1);
        m_at += 2;
        switch (e) {
        case 'd':
        case 'D':
        case 'w':
        case 'W':
            return ClassItem{ClassItem::Kind::Unfolded, 0, 0, std::string("\\") + char(e)};
        case 's':
            return ClassItem{ClassItem::Kind::Unfolded, 0, 0, std::string(asciiSpace)};
        case 'S':
            return ClassItem{ClassItem::Kind::Unfolded, 0, 0, "[:^space:]"};
        case 'b':
            return ClassItem{ClassItem::Kind::Literal, U'\b', U'\b', {}};
        case 'p':
        case 'P':
            return classProperty(e == 'P');
        default:
            break;
        }
        const std::optional<char32_t> value = escapedCharacter(e);
        if (!value)
            return std::nullopt;
        return ClassItem{ClassItem::Kind::Literal, *value, *value, {}};
    }

    std::optional<ClassItem> classProperty(bool negated)
    {
        const std::optional<std::u32string> name = propertyName(negated);
        if (!name)
            return std::nullopt;
        if (*name == U"Any")
            return ClassItem{ClassItem::Kind::Unfolded, 0, 0, negated ? "\\P{Any}" : "\\p{Any}"};
        if (negated)
            return ClassItem{ClassItem::Kind::Unfolded, 0, 0, propertyComplement(*name)};
        return ClassItem{ClassItem::Kind::Property, 0, 0, propertyWithout(*name)};
    }

    // ASCII without letters: no case to fold.
    static bool foldsAlike(const ClassItem &item)
    {
        return item.last < 0x80 && !(item.first <= 'Z' && item.last >= 'A') &&
               !(item.first <= 'z' && item.last >= 'a');
    }

    // The letters a class names fold as before; the class escapes, POSIX classes and
    // properties do not. A class that holds both is their union, which a negated class cannot
    // be written as.
    static std::optional<std::string> classText(const std::vector<ClassItem> &items, bool negated)
    {
        std::string folded;
        std::string unfolded;
        std::vector<std::string> properties;
        bool allFoldAlike = true;
        for (const ClassItem &item : items) {
            switch (item.kind) {
            case ClassItem::Kind::Literal:
            case ClassItem::Kind::Range:
                folded += literalItem(item);
                allFoldAlike = allFoldAlike && foldsAlike(item);
                break;
            case ClassItem::Kind::Unfolded:
                unfolded += item.text;
                break;
            case ClassItem::Kind::Property:
                properties.push_back("(?-i:" + item.text + ')');
                break;
            }
        }
        if (negated) {
            if (!properties.empty() || (!unfolded.empty() && !allFoldAlike))
                return std::nullopt;
            if (unfolded.empty())
                return "[^" + folded + ']';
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

    static std::string literalItem(const ClassItem &item)
    {
        if (item.kind == ClassItem::Kind::Literal)
            return hexEscape(item.first);
        return hexEscape(item.first) + '-' + hexEscape(item.last);
    }

    std::u32string m_pattern;
    AutomatonPattern::Text m_text;
    bool m_caseMayBeOff;
    size_t m_at = 0;
    int m_depth = 0;
    bool m_repeatable = false;
    std::string m_out;
};

} // namespace

namespace AutomatonPattern {

std::optional<std::string> of(const QString &pattern, Text text)
{
    std::u32string characters;
    characters.reserve(size_t(pattern.size()));
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar unit = pattern.at(i);
        if (unit.isHighSurrogate() && i + 1 < pattern.size() &&
            pattern.at(i + 1).isLowSurrogate()) {
            characters.push_back(QChar::surrogateToUcs4(unit, pattern.at(++i)));
            continue;
        }
        // An unpaired surrogate is no character; PCRE2 refuses it.
        if (unit.isSurrogate())
            return std::nullopt;
        characters.push_back(unit.unicode());
    }
    std::optional<std::string> written = Writer(std::move(characters), text).write();
    if (written && text == Text::Lines)
        written->insert(0, "(?m)");
    return written;
}

} // namespace AutomatonPattern
