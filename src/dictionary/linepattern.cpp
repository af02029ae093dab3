#include "dictionary/linepattern.h"

#include <algorithm>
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

// Where the start-of-pattern options end.
qsizetype startOptionsEnd(const QString &pattern)
{
    qsizetype end = 0;
    while (pattern.mid(end, 2) == u"(*") {
        const qsizetype close = pattern.indexOf(u')', end + 2);
        if (close < 0)
            break;
        const QString item = pattern.mid(end + 2, close - end - 2);
        if (!startOptions.contains(item.section(u'=', 0, 0)))
            break;
        end = close + 1;
    }
    return end;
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

} // namespace

QString bounded(const QString &pattern)
{
    const qsizetype end = startOptionsEnd(pattern);
    return pattern.left(end) +
           QStringLiteral("(*LIMIT_MATCH=%1)(*LIMIT_DEPTH=%2)").arg(matchLimit).arg(depthLimit) +
           pattern.mid(end);
}

bool canScanWholeText(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (c == u'\n' || c == u'\r')
            return false;
        if (c == u'\\') {
            if (QStringView(u"AZzGKQ").contains(next))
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
    // Also where these are meant literally: that only counts a line's work too high.
    static const QRegularExpression repeat(QStringLiteral(R"([*+{]|\\g|\(\?(?:R|&|P>|[-+]?\d))"));
    return pattern.contains(repeat);
}

bool hasVerb(const QString &pattern)
{
    return pattern.contains(u"(*");
}

} // namespace LinePattern
