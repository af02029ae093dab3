#include "linematcher.h"

namespace {

// The buffer is valid UTF-16 by construction; checking it again costs a pass per call.
constexpr auto matchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

} // namespace

LineMatcher::LineMatcher(const QString &pattern)
    : m_regex(pattern,
              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
      m_wholeText(canScanWholeText(pattern))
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

QList<qsizetype> LineMatcher::matchingLines(const HeadWordList &lines) const
{
    if (!m_regex.isValid() || lines.isEmpty())
        return {};
    return m_wholeText ? scanWholeText(lines) : scanLineByLine(lines);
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

QList<qsizetype> LineMatcher::scanLineByLine(const HeadWordList &lines) const
{
    QList<qsizetype> hits;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (matchesLine(lines.at(i)))
            hits.append(i);
    }
    return hits;
}
