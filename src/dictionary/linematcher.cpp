#include "dictionary/linematcher.h"

#include "dictionary/linepattern.h"
#include "dictionary/searchpatternerror.h"

namespace {

// One match call over many lines cannot be stopped: its text is kept short enough that the
// time budget is looked at often, and long enough that calls cost little.
constexpr qsizetype stretchBytes = 4096;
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

char foldedAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
}

enum class WordMatch { Yes, No, Unsure };

// An ASCII word meets only ASCII bytes here; a byte of a longer character (the Kelvin sign is
// a "k" without regard to case) leaves the answer to the expression.
WordMatch startsWithWord(QByteArrayView line, QByteArrayView word)
{
    if (line.size() < word.size())
        return WordMatch::No;
    for (qsizetype i = 0; i < word.size(); ++i) {
        if (uchar(line[i]) >= 0x80)
            return WordMatch::Unsure;
        if (foldedAscii(line[i]) != foldedAscii(word[i]))
            return WordMatch::No;
    }
    return WordMatch::Yes;
}

} // namespace

LineMatcher::LineMatcher(const QString &pattern, std::chrono::milliseconds timeBudget)
    : m_wholeText(LinePattern::canScanWholeText(pattern)),
      m_bounded(LinePattern::bounded(m_wholeText ? LinePattern::lineBound(pattern) : pattern)),
      m_regex(std::make_unique<Utf8Regex>(m_bounded)),
      m_anchoredWord(LinePattern::anchoredAsciiWord(pattern)),
      m_decodedRegex(m_bounded, QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::MultilineOption),
      m_decodedOnly(!m_regex->isValid() || LinePattern::hasVerb(pattern)), m_timeBudget(timeBudget)
{
}

bool LineMatcher::isValid() const
{
    return m_decodedOnly ? m_decodedRegex.isValid() : m_regex->isValid();
}

QString LineMatcher::errorString() const
{
    return m_decodedOnly ? m_decodedRegex.errorString() : QString();
}

QList<qsizetype> LineMatcher::matchingLines(const HeadWordList &lines) const
{
    QList<qsizetype> hits;
    if (!isValid() || lines.isEmpty())
        return hits;
    const QDeadlineTimer deadline(m_timeBudget);
    if (m_decodedOnly)
        scanDecodedLines(lines, deadline, hits);
    else if (m_anchoredWord)
        scanWord(lines, hits);
    else if (m_wholeText)
        scanWholeText(lines, deadline, hits);
    else
        scanLines(lines, 0, lines.size(), deadline, hits);
    return hits;
}

bool LineMatcher::matchesLine(const HeadWordList &lines, qsizetype index) const
{
    const Utf8Regex::Outcome outcome = m_regex->match(lines.bytesAt(index));
    if (outcome == Utf8Regex::Outcome::GaveUp)
        return matchesDecodedLine(lines.at(index));
    return outcome == Utf8Regex::Outcome::Match;
}

// An attempt the engine gave up on gives no answer at all: taking it for "no match" would
// drop the line from the list unseen.
bool LineMatcher::matchesDecodedLine(const QString &line) const
{
    // Decoded text is valid UTF-16: checking it again would cost a pass per call.
    const QRegularExpressionMatch match =
        m_decodedRegex.match(line, 0, QRegularExpression::NormalMatch,
                             QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!match.isValid())
        giveUp();
    return match.hasMatch();
}

void LineMatcher::scanWord(const HeadWordList &lines, QList<qsizetype> &hits) const
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const WordMatch match = startsWithWord(lines.bytesAt(i), *m_anchoredWord);
        if (match == WordMatch::Yes || (match == WordMatch::Unsure && matchesLine(lines, i)))
            hits.append(i);
    }
}

void LineMatcher::scanLines(const HeadWordList &lines, qsizetype from, qsizetype to,
                            const QDeadlineTimer &deadline, QList<qsizetype> &hits) const
{
    for (qsizetype i = from; i < to; ++i) {
        if ((i - from) % linesBetweenDeadlineChecks == 0)
            checkDeadline(deadline);
        if (matchesLine(lines, i))
            hits.append(i);
    }
}

void LineMatcher::scanDecodedLines(const HeadWordList &lines, const QDeadlineTimer &deadline,
                                   QList<qsizetype> &hits) const
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i % linesBetweenDeadlineChecks == 0)
            checkDeadline(deadline);
        if (matchesDecodedLine(lines.at(i)))
            hits.append(i);
    }
}

// The text is matched a stretch of whole lines at a time. A match that runs past its line's
// "\n" has used the next line: that line is matched on its own instead. Either way the scan
// goes on at the next line, so a line gives one hit. When the engine gives up somewhere in a
// stretch, the rest of the stretch is matched line by line.
void LineMatcher::scanWholeText(const HeadWordList &lines, const QDeadlineTimer &deadline,
                                QList<qsizetype> &hits) const
{
    const QByteArrayView text = lines.text();
    qsizetype position = 0;
    while (position < text.size()) {
        checkDeadline(deadline);
        const qsizetype lastLine = lines.lineAt(std::min(position + stretchBytes, text.size() - 1));
        const qsizetype stretchEnd = lines.lineEnd(lastLine) + 1;
        const QByteArrayView stretch = text.first(stretchEnd);
        while (position < stretchEnd) {
            const Utf8Regex::Outcome outcome = m_regex->match(stretch, position);
            if (outcome == Utf8Regex::Outcome::GaveUp) {
                scanLines(lines, lines.lineAt(position), lastLine + 1, deadline, hits);
                break;
            }
            if (outcome == Utf8Regex::Outcome::NoMatch || m_regex->capturedStart() >= stretchEnd)
                break;
            const qsizetype line = lines.lineAt(m_regex->capturedStart());
            const qsizetype end = lines.lineEnd(line);
            if (m_regex->capturedEnd() <= end || matchesLine(lines, line))
                hits.append(line);
            position = end + 1;
        }
        position = stretchEnd;
    }
}
