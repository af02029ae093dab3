#include "dictionary/linematcher.h"

#include "dictionary/linepattern.h"
#include "dictionary/searchpatternerror.h"

namespace {

// The buffer is valid UTF-16 by construction; checking it again costs a pass per call.
constexpr auto matchOptions = QRegularExpression::DontCheckSubjectStringMatchOption;

// One match call over many lines cannot be stopped: its text is kept short enough that the
// time budget is looked at often, and long enough that calls cost little.
constexpr qsizetype stretchCharacters = 4096;
constexpr qsizetype linesBetweenDeadlineChecks = 64;

[[noreturn]] void giveUp()
{
    throw SearchPatternError("the search word is a pattern too costly to match");
}

void checkDeadline(const QDeadlineTimer &deadline)
{
    if (deadline.hasExpired())
        giveUp();
}

} // namespace

LineMatcher::LineMatcher(const QString &pattern, std::chrono::milliseconds timeBudget)
    : m_wholeText(LinePattern::canScanWholeText(pattern)),
      m_regex(LinePattern::bounded(m_wholeText ? LinePattern::lineBound(pattern) : pattern),
              QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption),
      m_timeBudget(timeBudget)
{
    m_regex.optimize();
}

QList<qsizetype> LineMatcher::matchingLines(const HeadWordList &lines) const
{
    QList<qsizetype> hits;
    if (!m_regex.isValid() || lines.isEmpty())
        return hits;
    const QDeadlineTimer deadline(m_timeBudget);
    if (m_wholeText)
        scanWholeText(lines, deadline, hits);
    else
        scanLines(lines, 0, lines.size(), deadline, hits);
    return hits;
}

// An attempt the engine gave up on gives no answer at all: taking it for "no match" would
// drop the line from the list unseen.
bool LineMatcher::matchesLine(QStringView line) const
{
    const QRegularExpressionMatch match =
        m_regex.match(line, 0, QRegularExpression::NormalMatch, matchOptions);
    if (!match.isValid())
        giveUp();
    return match.hasMatch();
}

void LineMatcher::scanLines(const HeadWordList &lines, qsizetype from, qsizetype to,
                            const QDeadlineTimer &deadline, QList<qsizetype> &hits) const
{
    for (qsizetype i = from; i < to; ++i) {
        if ((i - from) % linesBetweenDeadlineChecks == 0)
            checkDeadline(deadline);
        if (matchesLine(lines.at(i)))
            hits.append(i);
    }
}

// The text is matched a stretch of whole lines at a time. A match that runs past its line's
// "\n" has used the next line: that line is matched on its own instead. Either way the scan
// goes on at the next line, so a line gives one hit. When the engine gives up somewhere in a
// stretch, the rest of the stretch is matched line by line, where a line it gives up on
// ends the search.
void LineMatcher::scanWholeText(const HeadWordList &lines, const QDeadlineTimer &deadline,
                                QList<qsizetype> &hits) const
{
    const QStringView text = lines.text();
    qsizetype position = 0;
    while (position < text.size()) {
        checkDeadline(deadline);
        const qsizetype lastLine =
            lines.lineAt(std::min(position + stretchCharacters, text.size() - 1));
        const qsizetype stretchEnd = lines.lineEnd(lastLine) + 1;
        const QStringView stretch = text.first(stretchEnd);
        while (position < stretchEnd) {
            const QRegularExpressionMatch match =
                m_regex.match(stretch, position, QRegularExpression::NormalMatch, matchOptions);
            if (!match.isValid()) {
                scanLines(lines, lines.lineAt(position), lastLine + 1, deadline, hits);
                break;
            }
            if (!match.hasMatch() || match.capturedStart() >= stretchEnd)
                break;
            const qsizetype line = lines.lineAt(match.capturedStart());
            const qsizetype end = lines.lineEnd(line);
            if (match.capturedEnd() <= end || matchesLine(lines.at(line)))
                hits.append(line);
            position = end + 1;
        }
        position = stretchEnd;
    }
}
