#include "dictionary/linepattern.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

namespace LinePattern {

namespace {

// The options the engine takes only at the very start of a pattern.
const QStringList startOptions{
    QStringLiteral("LIMIT_DEPTH"),
    QStringLiteral("LIMIT_HEAP"),
    QStringLiteral("LIMIT_MATCH"),
    QStringLiteral("LIMIT_RECURSION"),
    QStringLiteral("NOTEMPTY"),
    QStringLiteral("NOTEMPTY_ATSTART"),
    QStringLiteral("NO_AUTO_POSSESS"),
    QStringLiteral("NO_DOTSTAR_ANCHOR"),
    QStringLiteral("NO_JIT"),
    QStringLiteral("NO_START_OPT"),
    QStringLiteral("UTF"),
    QStringLiteral("UCP"),
    QStringLiteral("CR"),
    QStringLiteral("LF"),
    QStringLiteral("CRLF"),
    QStringLiteral("ANYCRLF"),
    QStringLiteral("ANY"),
    QStringLiteral("NUL"),
    QStringLiteral("BSR_ANYCRLF"),
    QStringLiteral("BSR_UNICODE"),
};

struct StartOptions
{
    QStringList items; // without their "(*" and ")"
    qsizetype end = 0;
};

StartOptions startOptionsOf(const QString &pattern)
{
    StartOptions options;
    while (pattern.mid(options.end, 2) == u"(*") {
        const qsizetype close = pattern.indexOf(u')', options.end + 2);
        if (close < 0)
            break;
        const QString item = pattern.mid(options.end + 2, close - options.end - 2);
        if (!startOptions.contains(item.section(u'=', 0, 0)))
            break;
        options.items.append(item);
        options.end = close + 1;
    }
    return options;
}

bool isAsciiHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// As the engine tells a POSIX class name ("[:alpha:]", or "[." and "[=" forms, which it
// refuses) from a plain "[" inside a class: `start` is at the ":", "." or "=".
qsizetype posixClassEnd(const QString &pattern, qsizetype start)
{
    const QChar terminator = pattern[start];
    for (qsizetype i = start + 1; i + 1 < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && (pattern[i + 1] == u']' || pattern[i + 1] == u'\\'))
            ++i;
        else if ((c == u'[' && pattern[i + 1] == terminator) || c == u']')
            return -1;
        else if (c == terminator && pattern[i + 1] == u']')
            return i + 2;
    }
    return -1;
}

bool opensPosixClass(const QString &pattern, qsizetype i)
{
    return pattern[i] == u'[' && pattern.size() - i >= 4 &&
           QStringView(u":.=").contains(pattern[i + 1]) && posixClassEnd(pattern, i + 1) >= 0;
}

// Where the class that opens at `open` ends (just past its "]"), or -1 when it does not.
qsizetype classEnd(const QString &pattern, qsizetype open)
{
    qsizetype i = open + 1;
    if (i < pattern.size() && pattern[i] == u'^')
        ++i;
    if (i < pattern.size() && pattern[i] == u']')
        ++i; // a "]" first in the class is one of its characters
    while (i < pattern.size()) {
        if (pattern[i] == u'\\') {
            // "\c" takes the character after it, even a "]".
            i += i + 1 < pattern.size() && pattern[i + 1] == u'c' ? 3 : 2;
        } else if (opensPosixClass(pattern, i)) {
            i = posixClassEnd(pattern, i + 1);
        } else if (pattern[i] == u']') {
            return i + 1;
        } else {
            ++i;
        }
    }
    return -1;
}

// The length of an escape that can match "\n" at `start`, or 0 for any other escape.
qsizetype newlineEscapeLength(const QString &pattern, qsizetype start)
{
    if (start + 1 >= pattern.size())
        return 0;
    const QChar kind = pattern[start + 1];
    if (QStringView(u"sWDHvRXCn").contains(kind))
        return 2;
    const bool braced = start + 2 < pattern.size() && pattern[start + 2] == u'{';
    if (braced && QStringView(u"pPx").contains(kind)) {
        const qsizetype close = pattern.indexOf(u'}', start + 3);
        return close < 0 ? 0 : close + 1 - start;
    }
    if (kind == u'p' || kind == u'P')
        return start + 2 < pattern.size() ? 3 : 0;
    if (kind == u'x') {
        qsizetype end = start + 2;
        while (end < pattern.size() && end < start + 4 && isAsciiHexDigit(pattern[end]))
            ++end;
        return end - start;
    }
    return 0;
}

// How many characters an escape takes that is copied as it stands ("\c" takes one more).
qsizetype plainEscapeLength(const QString &pattern, qsizetype start)
{
    const bool control = start + 1 < pattern.size() && pattern[start + 1] == u'c';
    return std::min(pattern.size() - start, qsizetype(control ? 3 : 2));
}

bool isSpecialInPatterns(QChar c)
{
    return QStringView(u"\\^$.|?*+()[]{}").contains(c);
}

// A repeat that may run over many characters: "*", "+", or a count with no upper end or a
// large one. "?" and small counts pass over a few characters at most.
constexpr int smallCount = 64;

struct Quantifier
{
    qsizetype length = 0; // 0 when there is none
    bool large = false;   // it may repeat many times
};

// The quantifier at `start`, with the "+" or "?" that makes it possessive or lazy.
Quantifier quantifierAt(const QString &pattern, qsizetype start)
{
    const QChar c = pattern[start];
    Quantifier quantifier;
    if (c == u'*' || c == u'+' || c == u'?') {
        quantifier = {1, c != u'?'};
    } else {
        static const QRegularExpression count(QStringLiteral(R"(\G\{(\d+)(,(\d*))?\})"));
        const QRegularExpressionMatch match = count.match(QStringView(pattern), start);
        if (!match.hasMatch())
            return {};
        const bool open = match.hasCaptured(2) && match.capturedView(3).isEmpty();
        const qint64 least = match.capturedView(1).toLongLong();
        const qint64 most = match.hasCaptured(2) ? match.capturedView(3).toLongLong() : least;
        quantifier = {match.capturedLength(), open || least >= smallCount || most >= smallCount};
    }
    const qsizetype next = start + quantifier.length;
    if (next < pattern.size() && (pattern[next] == u'+' || pattern[next] == u'?'))
        ++quantifier.length;
    return quantifier;
}

// "\1" to "\9", "\g" and "\k" refer back to a group, or call one.
bool refersBack(const QString &pattern, qsizetype backslash)
{
    if (backslash + 1 >= pattern.size())
        return false;
    const QChar kind = pattern[backslash + 1];
    return (kind >= u'1' && kind <= u'9') || kind == u'g' || kind == u'k';
}

// "(?R)", "(?1)", "(?+1)", "(?-1)", "(?&name)", "(?P>name)" and "(?P=name)".
bool callsGroup(const QString &pattern, qsizetype open)
{
    static const QRegularExpression call(QStringLiteral(R"(\G\(\?(?:R|[-+]?\d|&|P[>=]))"));
    return call.match(QStringView(pattern), open).hasMatch();
}

qsizetype escapeLength(const QString &pattern, qsizetype start)
{
    if (start + 1 < pattern.size() && pattern[start + 1] == u'Q') {
        const qsizetype end = pattern.indexOf(QStringLiteral("\\E"), start + 2);
        return end < 0 ? pattern.size() - start : end + 2 - start;
    }
    return std::max(newlineEscapeLength(pattern, start), plainEscapeLength(pattern, start));
}

// "(?x)", "(?ix:" and the like: white space and comments the engine ignores from there on.
bool setsExtended(const QString &pattern, qsizetype open)
{
    static const QRegularExpression options(QStringLiteral(R"(\G\(\?\^?[a-zA-Z-]*x)"));
    return options.match(QStringView(pattern), open).hasMatch();
}

// Whether an attempt may pass over many characters, read as the engine reads the pattern as far
// as that matters here; a pattern it cannot read is taken to.
bool repeatsMuch(const QString &pattern)
{
    qsizetype i = startOptionsOf(pattern).end;
    while (i < pattern.size()) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        qsizetype length = 1;
        if (c == u'\\') {
            if (refersBack(pattern, i))
                return true;
            length = escapeLength(pattern, i);
        } else if (c == u'[') {
            const qsizetype end = classEnd(pattern, i);
            if (end < 0)
                return true;
            length = end - i;
        } else if (c == u'(' && (next == u'*' || pattern.mid(i, 3) == u"(?#")) {
            const qsizetype close = pattern.indexOf(u')', i);
            length = close < 0 ? pattern.size() - i : close + 1 - i;
        } else if (c == u'(') {
            if (callsGroup(pattern, i) || setsExtended(pattern, i))
                return true;
            length = next == u'?' ? 2 : 1;
        } else if (const Quantifier quantifier = quantifierAt(pattern, i); quantifier.length) {
            if (quantifier.large)
                return true;
            length = quantifier.length;
        }
        i += length;
    }
    return false;
}

} // namespace

std::optional<QByteArray> anchoredAsciiWord(const QString &pattern)
{
    if (!pattern.startsWith(u'^'))
        return std::nullopt;
    QByteArray word;
    for (qsizetype i = 1; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\\' && i + 1 < pattern.size() && pattern[i + 1] == u't') {
            word += '\t';
            ++i;
        } else if (c.unicode() < 0x80 && !isSpecialInPatterns(c)) {
            word += char(c.unicode());
        } else {
            return std::nullopt;
        }
    }
    return word;
}

bool mayRepeat(const QString &pattern)
{
    return repeatsMuch(pattern);
}

qsizetype startOptionsEnd(const QString &pattern)
{
    return startOptionsOf(pattern).end;
}

bool hasVerb(const QString &pattern)
{
    return pattern.indexOf(u"(*", startOptionsOf(pattern).end) >= 0;
}

} // namespace LinePattern
