/*
 * Rewrites a search pattern, given as UTF-16, into RE2 syntax with the meaning PCRE2 gives it, or
 * yields std::nullopt as soon as any part cannot be carried over. of decodes the pattern into code
 * points, refusing an unpaired surrogate, and hands them to a Writer. The Writer walks them
 * through an AutomatonReader one piece at a time and appends RE2 text to its output. Bracketed
 * classes go to AutomatonClass::read, while property names, literal escaping and ASCII class
 * spellings come from AutomatonVocabulary. The Writer tracks how many groups are open and whether
 * the last piece may take a quantifier, and for Text::Lines the finished text is prefixed with
 * "(?m)".
 */
#include "dictionary/automatonpattern.h"

#include "dictionary/automatonclass.h"
#include "dictionary/automatonreader.h"
#include "dictionary/automatonvocabulary.h"

namespace {

using namespace AutomatonVocabulary;

// Scans every "(?" for a flag list holding a "-" before an "i", stopping at the first ":" or ")".
// For example "(?s-i)" gives true at its "i", while "(?i-s)" does not, since there the "i" comes
// before the "-". The raw text is searched, so a "(?" anywhere counts, and the answer is passed on
// to AutomatonClass::read.
bool mayTurnCaseBackOn(const std::u32string &pattern)
{
    for (size_t at = pattern.find(U"(?"); at != std::u32string::npos;
         at = pattern.find(U"(?", at + 1)) {
        bool off = false;
        // The flag list ends at ":" or ")", or at the pattern's end when neither follows.
        for (size_t i = at + 2; i < pattern.size() && pattern[i] != ':' && pattern[i] != ')'; ++i) {
            // Once a "-" is seen, every later letter in the list is a flag being turned off.
            off = off || pattern[i] == '-';
            if (off && pattern[i] == 'i')
                return true;
        }
    }
    return false;
}

// Turns one pattern into RE2 text in a single pass. The reader's position, the depth and the
// output are never reset, so write is meant to run once.
class Writer
{
public:
    // The case scan reads the pattern before it is moved into the reader: members are initialized
    // in declaration order, and m_caseMayBeOff is declared before m_reader.
    Writer(std::u32string pattern, AutomatonPattern::Text text)
        : m_caseMayBeOff(mayTurnCaseBackOn(pattern)), m_reader(std::move(pattern)), m_text(text)
    {
    }

    // Each piece either consumes characters and appends RE2 text or fails the whole pattern. A
    // group still open at the end also fails, so "(a" gives std::nullopt.
    std::optional<std::string> write()
    {
        while (!m_reader.atEnd()) {
            if (!piece())
                return std::nullopt;
        }
        if (m_depth != 0)
            return std::nullopt;
        return m_out;
    }

private:
    char32_t peek(size_t ahead = 0) const { return m_reader.peek(ahead); }
    const std::u32string &pattern() const { return m_reader.pattern(); }

    // Every output piece goes through here. The repeatable flag records whether a quantifier may
    // follow what was just written, so "a*" passes, but "|*" or "a**" fails in quantifier.
    void put(const std::string &text, bool repeatable)
    {
        m_out += text;
        m_repeatable = repeatable;
    }

    // Dispatches on the next character. A "{" that starts no counted quantifier, and every
    // character the switch does not name, falls through and is written as a literal.
    bool piece()
    {
        const char32_t c = peek();
        switch (c) {
        case '\\':
            return escape();
        case '[':
            return bracketedClass();
        case '(':
            return openGroup();
        case ')':
            // A ")" with no open group fails the pattern instead of being written.
            if (m_depth == 0)
                return false;
            --m_depth;
            m_reader.skip();
            // A closed group may be repeated, as in "(ab)+".
            put(")", true);
            return true;
        case '|':
            m_reader.skip();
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
            m_reader.skip();
            // Only the dot may be repeated; the anchors "^" and "$" may not, so "^*" fails.
            put(std::string(1, char(c)), c == '.');
            return true;
        default:
            break;
        }
        m_reader.skip();
        // literal writes ASCII letters and digits as they are and everything else as a hex escape,
        // so a stray "{" becomes "\x{7B}" and RE2 can never read it as a quantifier.
        put(literal(c), true);
        return true;
    }

    // "{n}", "{n,}" or "{n,m}"; anything else opens with a plain "{".
    size_t countedQuantifierLength() const
    {
        // i starts just past the "{"; the lambda moves i over any digits and returns how many it
        // passed.
        size_t i = m_reader.at() + 1;
        const auto digits = [&] {
            const size_t start = i;
            while (i < pattern().size() && pattern()[i] >= '0' && pattern()[i] <= '9')
                ++i;
            return i - start;
        };
        // A counted quantifier needs at least one digit first, so "{,3}" is a literal "{".
        if (digits() == 0)
            return 0;
        if (i < pattern().size() && pattern()[i] == ',') {
            ++i;
            digits();
        }
        // The length includes both braces: for "{2,5}" starting at p, the "}" sits at p+4 and the
        // length is 5.
        return i < pattern().size() && pattern()[i] == '}' ? i + 1 - m_reader.at() : 0;
    }

    // Lazy or greedy decides only which match is found, not whether one is; possessive
    // repeats give back nothing, which RE2 cannot express.
    bool quantifier(size_t length)
    {
        // A quantifier with nothing repeatable before it fails. That covers the start of the
        // pattern, just after "|" or an opening group, an anchor, or another quantifier.
        if (!m_repeatable)
            return false;
        std::string text;
        // Quantifier characters are all ASCII, so each one is narrowed to char unchanged; "{n,m}"
        // is copied as written.
        for (size_t i = 0; i < length; ++i)
            text += char(pattern()[m_reader.at() + i]);
        m_reader.skip(length);
        // A "+" after a quantifier makes it possessive, so "a*+" fails, while "a*?" keeps its lazy
        // "?".
        if (peek() == '+')
            return false;
        if (peek() == '?') {
            text += '?';
            m_reader.skip();
        }
        put(text, false);
        return true;
    }

    bool openGroup()
    {
        if (peek(1) == '*')
            return false; // verbs and start-of-pattern options
        // A plain "(" opens a capturing group.
        if (peek(1) != '?') {
            m_reader.skip();
            return enterGroup("(");
        }
        const char32_t kind = peek(2);
        if (kind == ':') {
            m_reader.skip(3);
            return enterGroup("(?:");
        }
        if (kind == '#')
            return comment();
        // Named groups take the forms "(?<name>", "(?'name'" and "(?P<name>"; nameStart is where
        // the name begins, 3 or 4 characters past the "(".
        if (kind == '<' || kind == '\'' || (kind == 'P' && peek(3) == '<'))
            return namedGroup(kind == 'P' ? 4 : 3);
        // Anything else after "(?" is read as a flag list. Look-ahead such as "(?=" fails there on
        // the "=", while look-behind "(?<=" fails in namedGroup, since no name follows its "<".
        return flags();
    }

    bool enterGroup(const std::string &opening)
    {
        // A group's opening may not be repeated; only its closing ")" makes it repeatable.
        ++m_depth;
        put(opening, false);
        return true;
    }

    // Nothing may follow a comment that would repeat what stood before it.
    bool comment()
    {
        // A comment ends at its first ")", with no escaping inside it, and a comment that never
        // closes fails the pattern.
        const size_t end = pattern().find(')', m_reader.at());
        if (end == std::u32string::npos)
            return false;
        m_reader.moveTo(end + 1);
        m_repeatable = false;
        return true;
    }

    // Names matter only to what refers back to them, which stays with PCRE2.
    bool namedGroup(size_t nameStart)
    {
        // The character at nameStart - 1 is the opening quote or "<", and it chooses the closer:
        // "(?'x'" closes on "'", the other forms on ">".
        const char32_t close = peek(nameStart - 1) == '\'' ? '\'' : '>';
        size_t i = m_reader.at() + nameStart;
        // A name is made of ASCII letters, digits and "_". It must not be empty and must end right
        // at its closer.
        while (i < pattern().size() && (isAsciiAlnum(pattern()[i]) || pattern()[i] == '_'))
            ++i;
        if (i == m_reader.at() + nameStart || i >= pattern().size() || pattern()[i] != close)
            return false;
        m_reader.moveTo(i + 1);
        // The name is dropped, and the group is written as a plain capturing group.
        return enterGroup("(");
    }

    // Within one line, multi-line and dot-all change nothing, nor do greed and the numbering
    // of groups; only the case is passed on.
    bool flags()
    {
        // i starts after "(?", and each flag up to ":" or ")" is checked.
        size_t i = m_reader.at() + 2;
        bool off = false;
        std::string caseFlag;
        for (; i < pattern().size() && pattern()[i] != ':' && pattern()[i] != ')'; ++i) {
            const char32_t flag = pattern()[i];
            // Only the first "-" switches to off. A second "-" is not m, s, n or U, so it fails
            // the pattern.
            if (flag == '-' && !off)
                off = true;
            else if (flag == 'i')
                caseFlag = off ? "-i" : "i";
            else if (flag != 'm' && flag != 's' && flag != 'n' && flag != 'U')
                return false;
        }
        // A list with no closing ":" or ")", or an empty one such as "(?)", fails.
        if (i >= pattern().size() || i == m_reader.at() + 2)
            return false;
        m_reader.moveTo(i + 1);
        // A ":" opens a group with the case flag scoped to it, such as "(?i:", or a plain "(?:"
        // when only other flags were given.
        if (pattern()[i] == ':')
            return enterGroup(caseFlag.empty() ? "(?:" : "(?" + caseFlag + ':');
        // A ")" sets the flag on its own, written as "(?i)" or "(?-i)", or as nothing when no "i"
        // was given.
        put(caseFlag.empty() ? std::string() : "(?" + caseFlag + ')', false);
        return true;
    }

    bool escape()
    {
        // A lone "\" at the pattern's end fails.
        if (m_reader.at() + 1 >= pattern().size())
            return false;
        const char32_t c = peek(1);
        // Both the "\" and its letter are consumed before any branch, so escapedCharacter and
        // propertyName start past the letter.
        m_reader.skip(2);
        const bool lines = m_text == AutomatonPattern::Text::Lines;
        switch (c) {
        case 'd':
        case 'D':
            put(std::string("\\") + char(c), true);
            return true;
        case 'w':
            // The word class is built from asciiWord with case folding turned off inside it, so it
            // stays ASCII under caseless matching.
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
        case 'h':
            put('[' + std::string(horizontalSpace) + ']', true);
            return true;
        case 'H':
            put("[^" + std::string(horizontalSpace) + ']', true);
            return true;
        case 'v':
            put('[' + std::string(verticalSpace) + ']', true);
            return true;
        case 'V':
            put("[^" + std::string(verticalSpace) + ']', true);
            return true;
        // RE2's "\B" also holds between the bytes of one character; "\b" never does.
        case 'b':
            put("\\b", false);
            return true;
        case 'A':
            // For Lines the "(?m)" prefix makes "^" meet each line's start, so "\A" becomes "^";
            // for OneLine it stays "\A".
            put(lines ? "^" : "\\A", false);
            return true;
        // A line holds no line end, so the end before a last one is the line's end.
        case 'z':
        case 'Z':
            put(lines ? "$" : "\\z", false);
            return true;
        case 'p':
        case 'P':
            return property(c == 'P');
        default:
            break;
        }
        // Any other escape must stand for one character. For "\x", escapedCharacter also reads the
        // hex value past the letter.
        const std::optional<char32_t> value = m_reader.escapedCharacter(c);
        if (!value)
            return false;
        put(literal(*value), true);
        return true;
    }

    // PCRE2 never folds a property's case.
    bool property(bool negated)
    {
        // propertyName reads past "\p" or "\P" and flips negated for a "{^...}" form.
        const std::optional<std::u32string> name = m_reader.propertyName(negated);
        if (!name)
            return false;
        std::string text;
        // Any names every character, so it needs no adjustment for newer tables or script
        // extensions.
        if (*name == U"Any")
            text = negated ? "\\P{Any}" : "\\p{Any}";
        else
            text = negated ? complementExpression(*name) : propertyWithout(*name);
        // Both the plain and the negated forms are wrapped in "(?-i:...)", so caseless matching
        // cannot widen them.
        put("(?-i:" + text + ')', true);
        return true;
    }

    bool bracketedClass()
    {
        // AutomatonClass reads the whole bracket from the shared reader, advancing it, and is told
        // whether case may be turned off somewhere in the pattern.
        const std::optional<std::string> text = AutomatonClass::read(m_reader, m_caseMayBeOff);
        if (!text)
            return false;
        put(*text, true);
        return true;
    }

    // True when some "(?" flag list in the pattern text turns "i" off.
    bool m_caseMayBeOff;
    AutomatonReader m_reader;
    AutomatonPattern::Text m_text;
    // Number of groups open at this point; it must be back to zero when the pattern ends.
    int m_depth = 0;
    // Whether the last written piece may take a quantifier. It starts false, so a leading "*"
    // fails.
    bool m_repeatable = false;
    std::string m_out;
};

} // namespace

namespace AutomatonPattern {

std::optional<std::string> of(const QString &pattern, Text text)
{
    std::u32string characters;
    // size() counts UTF-16 units, which is never fewer than the code points, so the reserve is
    // always enough.
    characters.reserve(size_t(pattern.size()));
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar unit = pattern.at(i);
        if (unit.isHighSurrogate() && i + 1 < pattern.size() &&
            pattern.at(i + 1).isLowSurrogate()) {
            // A high surrogate followed by a low one forms one code point, and ++i consumes the
            // low half.
            characters.push_back(QChar::surrogateToUcs4(unit, pattern.at(++i)));
            continue;
        }
        // An unpaired surrogate is no character; PCRE2 refuses it.
        if (unit.isSurrogate())
            return std::nullopt;
        characters.push_back(unit.unicode());
    }
    std::optional<std::string> written = Writer(std::move(characters), text).write();
    // "(?m)" is prefixed only after a successful write, so a failed pattern stays std::nullopt.
    if (written && text == Text::Lines)
        written->insert(0, "(?m)");
    return written;
}

} // namespace AutomatonPattern
