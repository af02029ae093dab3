#include "dictionary/linematcher.h"

#include <algorithm>

namespace {

// The buffer is valid UTF-16 by construction; checking it again costs a pass per call.
constexpr auto matchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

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
            i += 2;
        } else if (pattern[i] == u'[' && i + 1 < pattern.size() && pattern[i + 1] == u':') {
            const qsizetype close = pattern.indexOf(u":]", i + 2);
            i = close < 0 ? i + 1 : close + 2;
        } else if (pattern[i] == u']') {
            return i + 1;
        } else {
            ++i;
        }
    }
    return -1;
}

bool isHexDigit(QChar c)
{
    return c.isDigit() || (c.toLower() >= u'a' && c.toLower() <= u'f');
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
        while (end < pattern.size() && end < start + 4 && isHexDigit(pattern[end]))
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

} // namespace

LineMatcher::LineMatcher(const QString &pattern)
    : m_wholeText(canScanWholeText(pattern)),
      m_regex(m_wholeText ? lineBoundPattern(pattern) : pattern,
              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption)
{
    m_regex.optimize();
}

bool LineMatcher::canScanWholeText(const QString &pattern)
{
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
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

QString LineMatcher::lineBoundPattern(const QString &pattern)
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

QList<qsizetype> LineMatcher::matchingLines(const HeadWordList &lines) const
{
    if (!m_regex.isValid() || lines.isEmpty())
        return {};
    if (m_wholeText)
        return scanWholeText(lines);
    QList<qsizetype> hits;
    appendLineByLine(lines, 0, hits);
    return hits;
}

bool LineMatcher::matchesLine(QStringView line) const
{
    return m_regex.match(line, 0, QRegularExpression::NormalMatch, matchOptions).hasMatch();
}

// A match that runs past its line's "\n" has used the next line: that line is matched on
// its own instead. Either way the scan goes on at the next line, so a line gives one hit.
QList<qsizetype> LineMatcher::scanWholeText(const HeadWordList &lines) const
{
    QList<qsizetype> hits;
    const QStringView text = lines.text();
    qsizetype position = 0;
    while (position < text.size()) {
        const QRegularExpressionMatch match =
            m_regex.match(text, position, QRegularExpression::NormalMatch, matchOptions);
        if (!match.isValid()) {
            // The engine gave up (match limit) somewhere ahead: one line cannot stop the rest.
            appendLineByLine(lines, lines.lineAt(position), hits);
            break;
        }
        if (!match.hasMatch() || match.capturedStart() >= text.size())
            break;
        const qsizetype line = lines.lineAt(match.capturedStart());
        const qsizetype end = lines.lineEnd(line);
        if (match.capturedEnd() <= end || matchesLine(lines.at(line)))
            hits.append(line);
        position = end + 1;
    }
    return hits;
}

void LineMatcher::appendLineByLine(const HeadWordList &lines, qsizetype from,
                                   QList<qsizetype> &hits) const
{
    for (qsizetype i = from; i < lines.size(); ++i) {
        if (matchesLine(lines.at(i)))
            hits.append(i);
    }
}
