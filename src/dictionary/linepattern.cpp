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

// The word-start and word-end forms look like classes but match no character: guarded, the
// word end would no longer meet a line's end.
bool isWordBoundaryClass(QStringView atom)
{
    return atom == u"[[:<:]]" || atom == u"[[:>:]]";
}

QString guarded(QStringView atom)
{
    return QStringLiteral("(?:(?!\\n)") + atom.toString() + u')';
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

// The end of the character, class or class escape at `start`, or -1 for anything else.
qsizetype oneCharacterEnd(const QString &pattern, qsizetype start)
{
    const QChar c = pattern[start];
    if (c == u'.' || c.isLetterOrNumber())
        return start + 1;
    if (c == u'[')
        return classEnd(pattern, start);
    if (c != u'\\' || start + 1 >= pattern.size())
        return -1;
    const QChar kind = pattern[start + 1];
    if (QStringView(u"wWdDsShHvV").contains(kind))
        return start + 2;
    return kind == u'p' || kind == u'P' ? start + escapeLength(pattern, start) : -1;
}

// "*", "+", "?", "{0,..}" and "{1,..}".
bool repeatsFromAtMostOnce(const QString &pattern, qsizetype start)
{
    static const QRegularExpression fewFirst(QStringLiteral(R"(\G(?:[*+?]|\{[01][,}]))"));
    return fewFirst.match(QStringView(pattern), start).hasMatch();
}

// The length of the escape or class at `start`; -1 for a class left open.
qsizetype escapeOrClassLength(const QString &pattern, qsizetype start)
{
    if (pattern[start] == u'\\')
        return escapeLength(pattern, start);
    const qsizetype end = classEnd(pattern, start);
    return end < 0 ? -1 : end - start;
}

// False when an alternative opens at the top level, or the pattern may ignore what it holds
// (comments, white space).
bool isOneSequence(const QString &pattern, qsizetype from)
{
    int depth = 0;
    for (qsizetype i = from; i < pattern.size();) {
        const QChar c = pattern[i];
        const qsizetype length = c == u'\\' || c == u'[' ? escapeOrClassLength(pattern, i) : 1;
        if (length < 0 || (c == u'|' && depth <= 0))
            return false;
        if (c == u'(' && (setsExtended(pattern, i) || pattern.mid(i, 3) == u"(?#"))
            return false;
        depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
        i += length;
    }
    return true;
}

} // namespace

bool canScanWholeText(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c == u'\n' || c == u'\r')
            return false;
        if (c == u'\\') {
            if (QStringView(u"AZzGKQ").contains(next) || refersBack(pattern, i))
                return false;
            ++i;
            continue;
        }
        if (c == u'(' && next == u'*')
            return false;
        if (c == u'(' && next == u'?' && pattern.mid(i, 3) != u"(?:")
            return false;
        if (next == u'+' && QStringView(u"*+?}").contains(c))
            return false;
    }
    return true;
}

QString lineBound(const QString &pattern)
{
    QString bound;
    qsizetype i = 0;
    while (i < pattern.size()) {
        qsizetype length = 1;
        bool guard = false;
        if (pattern[i] == u'[') {
            const qsizetype end = classEnd(pattern, i);
            if (end < 0)
                return pattern; // not a valid pattern: leave it to the compiler to say so
            length = end - i;
            guard = !isWordBoundaryClass(QStringView(pattern).mid(i, length));
        } else if (pattern[i] == u'\\') {
            length = newlineEscapeLength(pattern, i);
            guard = length > 0;
            if (!guard)
                length = plainEscapeLength(pattern, i);
        }
        const QStringView atom = QStringView(pattern).mid(i, length);
        bound += guard ? guarded(atom) : atom.toString();
        i += length;
    }
    return bound;
}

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

std::optional<qsizetype> leadingRepeatEnd(const QString &pattern)
{
    const qsizetype start = startOptionsOf(pattern).end;
    if (start >= pattern.size())
        return std::nullopt;
    const qsizetype atomEnd = oneCharacterEnd(pattern, start);
    if (atomEnd < 0 || atomEnd >= pattern.size() || !repeatsFromAtMostOnce(pattern, atomEnd) ||
        !isOneSequence(pattern, start))
        return std::nullopt;
    return atomEnd + quantifierAt(pattern, atomEnd).length;
}

bool resumesAfterAnAttempt(const QString &pattern)
{
    for (const QString &part : {QStringLiteral("(*COMMIT"), QStringLiteral("(*SKIP"),
                                QStringLiteral("\\G"), QStringLiteral("NOTEMPTY_ATSTART")}) {
        if (pattern.contains(part))
            return false;
    }
    return true;
}

bool hasVerb(const QString &pattern)
{
    return pattern.indexOf(u"(*", startOptionsOf(pattern).end) >= 0;
}

} // namespace LinePattern
