#include "dictionary/linematcher.h"

#include "dictionary/linepattern.h"
#include "dictionary/requiredletter.h"
#include "dictionary/searchstopped.h"
#include "dictionary/searchtoocostly.h"

namespace {

// One match call over many lines cannot be stopped: its text is kept short enough that the
// work it may do is bounded, and long enough that calls cost little.
constexpr qsizetype stretchBytes = 4096;
// A line longer than a stretch is matched alone. Where the pattern nests repeats, its attempts
// are counted: each may pass over the rest of the line, which the engine's own bounds do not
// count. Otherwise the engine's own shortcuts, which its call backs would lose, keep a plain
// run over a long line cheap.
constexpr qsizetype longLineBytes = stretchBytes;
// A call to the engine costs about as much as passing over this many bytes.
constexpr qint64 callUnits = 64;

[[noreturn]] void giveUp()
{
    throw SearchTooCostly();
}

// A budget taken away from outside is a stop, not a give-up.
[[noreturn]] void giveUp(const SearchBudget &budget)
{
    if (budget.isStopped())
        throw SearchStopped();
    giveUp();
}

bool answers(Utf8Regex::Outcome outcome)
{
    return outcome == Utf8Regex::Outcome::Match || outcome == Utf8Regex::Outcome::NoMatch;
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

bool isLong(const HeadWordList &lines, qsizetype index)
{
    return lines.bytesAt(index).size() > longLineBytes;
}

std::unique_ptr<const Utf8Regex> letterRegex(const QString &pattern)
{
    const std::optional<char16_t> letter = RequiredLetter::of(pattern);
    if (!letter)
        return nullptr;
    return std::make_unique<Utf8Regex>(QStringLiteral("\\x{%1}").arg(int(*letter), 0, 16));
}

} // namespace

struct LineMatcher::Scan
{
    SearchBudget budget;
    // A give-up costs the engine its whole bound: after the first, the decoded engine, which
    // rules out more lines before trying, matches the rest.
    bool bytesGaveUp = false;

    void spend(qint64 units)
    {
        if (!budget.spend(units))
            giveUp(budget);
    }
    // A pass the engine does not count, each of its attempts bounded by the engine's own
    // limits, is charged the bytes it was given.
    void spendPass(qsizetype bytes) { spend(callUnits + bytes); }
    // The engine's bound, counted per search rather than per attempt.
    void spendGiveUp() { spend(LinePattern::matchLimit); }
};

LineMatcher::LineMatcher(const QString &pattern, SearchLimits limits)
    : m_wholeText(LinePattern::canScanWholeText(pattern)),
      m_bounded(LinePattern::bounded(m_wholeText ? LinePattern::lineBound(pattern) : pattern)),
      m_regex(std::make_unique<Utf8Regex>(m_bounded)),
      m_anchoredWord(LinePattern::anchoredAsciiWord(pattern)),
      m_decodedRegex(m_bounded, QRegularExpression::CaseInsensitiveOption |
                                    QRegularExpression::MultilineOption),
      m_decodedOnly(!m_regex->isValid() || LinePattern::hasVerb(pattern)),
      m_countsLongLines(LinePattern::nestsRepeats(pattern)),
      // Without a repeat no attempt passes over much: the scan over many lines stays faster.
      m_letter(m_decodedOnly || m_anchoredWord || !LinePattern::mayRepeat(pattern)
                   ? nullptr
                   : letterRegex(pattern)),
      m_limits(std::move(limits))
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
    // Decoded only, the byte engine is out from the start.
    Scan scan{SearchBudget(m_limits), m_decodedOnly};
    if (m_anchoredWord && !m_decodedOnly)
        scanWord(lines, scan, hits);
    else if (m_letter)
        scanLinesWithLetter(lines, scan, hits);
    else if (m_wholeText && !m_decodedOnly)
        scanWholeText(lines, scan, hits);
    else
        scanLines(lines, 0, lines.size(), scan, hits);
    return hits;
}

// A limit of the byte engine's own making (its stack, or its bound where it tries more than the
// decoded engine) is no answer: the line is matched decoded. After a give-up on a short line the
// rest of the search is matched decoded.
bool LineMatcher::matchesLine(const HeadWordList &lines, qsizetype index, Scan &scan) const
{
    if (!scan.bytesGaveUp) {
        const Utf8Regex::Outcome outcome = matchBytes(lines.bytesAt(index), scan);
        if (answers(outcome))
            return outcome == Utf8Regex::Outcome::Match;
        if (!isLong(lines, index)) {
            scan.spendGiveUp();
            scan.bytesGaveUp = true;
        }
    }
    return matchesDecodedLine(lines, index, scan);
}

Utf8Regex::Outcome LineMatcher::matchBytes(QByteArrayView line, Scan &scan) const
{
    if (line.size() > longLineBytes && m_countsLongLines)
        return matchCounted(line, scan);
    scan.spendPass(line.size());
    return m_regex->match(line);
}

Utf8Regex::Outcome LineMatcher::matchCounted(QByteArrayView line, Scan &scan) const
{
    if (!m_countedRegex)
        m_countedRegex = std::make_unique<Utf8Regex>(m_bounded, Utf8Regex::Work::Counted);
    // The call backs make the compiled pattern larger: one near the engine's size limit then
    // has the engine's bound on each attempt only.
    if (!m_countedRegex->isValid()) {
        scan.spendPass(line.size());
        return m_regex->match(line);
    }
    const auto check = [&scan](qint64 units) { return scan.budget.spend(units); };
    Utf8Regex::Outcome outcome = m_countedRegex->match(line, check);
    // With the call backs the just-in-time code needs far more stack than without them; the
    // interpreter keeps what it needs on the heap.
    if (outcome == Utf8Regex::Outcome::OutOfStack && !scan.budget.isSpent())
        outcome = m_countedRegex->match(line, check, Utf8Regex::Code::Interpreted);
    if (scan.budget.isSpent())
        giveUp(scan.budget);
    return outcome;
}

// An attempt the engine gave up on gives no answer at all: taking it for "no match" would
// drop the line from the list unseen. A long line gets here only when the byte engine met a
// limit of its own, which the decoded engine, ruling out more before it tries, does not meet.
bool LineMatcher::matchesDecodedLine(const HeadWordList &lines, qsizetype index, Scan &scan) const
{
    scan.spendPass(lines.bytesAt(index).size());
    // Decoded text is valid UTF-16: checking it again would cost a pass per call.
    const QRegularExpressionMatch match =
        m_decodedRegex.match(lines.at(index), 0, QRegularExpression::NormalMatch,
                             QRegularExpression::DontCheckSubjectStringMatchOption);
    if (!match.isValid())
        giveUp();
    return match.hasMatch();
}

void LineMatcher::scanWord(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const WordMatch match = startsWithWord(lines.bytesAt(i), *m_anchoredWord);
        if (match == WordMatch::Yes || (match == WordMatch::Unsure && matchesLine(lines, i, scan)))
            hits.append(i);
    }
}

void LineMatcher::scanLines(const HeadWordList &lines, qsizetype from, qsizetype to, Scan &scan,
                            QList<qsizetype> &hits) const
{
    for (qsizetype i = from; i < to; ++i) {
        if (matchesLine(lines, i, scan))
            hits.append(i);
    }
}

// Only the lines that hold the letter are matched, each on its own.
void LineMatcher::scanLinesWithLetter(const HeadWordList &lines, Scan &scan,
                                      QList<qsizetype> &hits) const
{
    const QByteArrayView text = lines.text();
    qsizetype position = 0;
    while (position < text.size()) {
        const Utf8Regex::Outcome found = m_letter->match(text, position);
        if (!answers(found))
            giveUp();
        if (found == Utf8Regex::Outcome::NoMatch)
            break;
        scan.spendPass(m_letter->capturedStart() - position);
        const qsizetype line = lines.lineAt(m_letter->capturedStart());
        if (matchesLine(lines, line, scan))
            hits.append(line);
        position = lines.lineEnd(line) + 1;
    }
}

// The text is matched a stretch of whole lines at a time. A match that runs past its line's
// "\n" has used the next line: that line is matched on its own instead. Either way the scan
// goes on at the next line, so a line gives one hit. When the engine gives up somewhere in a
// stretch, the rest of the stretch is matched line by line. A long line is matched alone.
void LineMatcher::scanWholeText(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const
{
    const QByteArrayView text = lines.text();
    qsizetype position = 0;
    while (position < text.size()) {
        if (scan.bytesGaveUp) {
            scanLines(lines, lines.lineAt(position), lines.size(), scan, hits);
            return;
        }
        qsizetype lastLine = lines.lineAt(std::min(position + stretchBytes, text.size() - 1));
        // Only the last line of a stretch can be long: it gets a turn of its own.
        if (isLong(lines, lastLine) && lines.lineStart(lastLine) > position)
            --lastLine;
        const qsizetype stretchEnd = lines.lineEnd(lastLine) + 1;
        if (isLong(lines, lastLine)) {
            if (matchesLine(lines, lastLine, scan))
                hits.append(lastLine);
            position = stretchEnd;
            continue;
        }
        scan.spendPass(stretchEnd - position);
        const QByteArrayView stretch = text.first(stretchEnd);
        while (position < stretchEnd) {
            const Utf8Regex::Outcome outcome = m_regex->match(stretch, position);
            if (!answers(outcome)) {
                scan.spendGiveUp();
                scanLines(lines, lines.lineAt(position), lastLine + 1, scan, hits);
                break;
            }
            if (outcome == Utf8Regex::Outcome::NoMatch || m_regex->capturedStart() >= stretchEnd)
                break;
            const qsizetype line = lines.lineAt(m_regex->capturedStart());
            const qsizetype end = lines.lineEnd(line);
            if (m_regex->capturedEnd() <= end || matchesLine(lines, line, scan))
                hits.append(line);
            position = end + 1;
            scan.spend(callUnits);
        }
        position = stretchEnd;
    }
}
