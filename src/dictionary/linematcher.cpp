#include "dictionary/linematcher.h"

#include "dictionary/linepattern.h"
#include "dictionary/requiredletter.h"
#include "dictionary/searchstopped.h"
#include "dictionary/searchtoocostly.h"

namespace {

// A row found is handed out and later shown: about as much as passing over this many bytes.
constexpr qint64 hitUnits = 128;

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

bool answers(CountedRegex::Outcome outcome)
{
    return outcome == CountedRegex::Outcome::Match || outcome == CountedRegex::Outcome::NoMatch;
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

    void spend(qint64 units)
    {
        if (!budget.spend(units))
            giveUp(budget);
    }
    // A pass the engine does not count is charged the bytes it was given.
    void spendPass(qsizetype bytes) { spend(CountedRegex::callUnits + bytes); }
    // Match, no match, or a bound the engine could not pass; a spent budget ends the search.
    CountedRegex::Outcome checked(CountedRegex::Outcome outcome) const
    {
        if (outcome == CountedRegex::Outcome::Spent)
            giveUp(budget);
        return outcome;
    }
    void addHit(QList<qsizetype> &hits, qsizetype line)
    {
        spend(hitUnits);
        hits.append(line);
    }
};

LineMatcher::LineMatcher(const QString &pattern, SearchLimits limits)
    : m_counting(pattern), m_regex(m_counting, CountedRegex::Text::Utf8),
      m_anchoredWord(LinePattern::anchoredAsciiWord(pattern)),
      m_decodedRegex(m_counting, CountedRegex::Text::Utf16),
      m_decodedOnly(!m_regex.isValid() || LinePattern::hasVerb(pattern)),
      // Without a repeat no attempt passes over much: the scan over many lines stays faster.
      m_letter(m_decodedOnly || m_anchoredWord || !LinePattern::mayRepeat(pattern)
                   ? nullptr
                   : letterRegex(pattern)),
      m_limits(limits), m_automaton(AutomatonMatcher::of(pattern))
{
}

bool LineMatcher::isValid() const
{
    return m_decodedOnly ? m_decodedRegex.isValid() : m_regex.isValid();
}

QString LineMatcher::errorString() const
{
    return m_decodedRegex.errorString();
}

QList<qsizetype> LineMatcher::matchingLines(const HeadWordList &lines) const
{
    QList<qsizetype> hits;
    if (!isValid() || lines.isEmpty())
        return hits;
    if (m_automaton && !m_anchoredWord)
        return m_automaton->matchingLines(lines, m_limits.stop);
    Scan scan{SearchBudget(m_limits)};
    if (m_anchoredWord && !m_decodedOnly)
        scanWord(lines, scan, hits);
    else if (m_letter)
        scanLinesWithLetter(lines, scan, hits);
    else
        scanLines(lines, 0, lines.size(), scan, hits);
    return hits;
}

// A bound the byte engine cannot pass on a line is no answer: the line is matched decoded.
bool LineMatcher::matchesLine(const HeadWordList &lines, qsizetype index, Scan &scan) const
{
    if (!m_decodedOnly) {
        const CountedRegex::Outcome outcome = scan.checked(matchBytes(lines.bytesAt(index), scan));
        if (answers(outcome))
            return outcome == CountedRegex::Outcome::Match;
    }
    return matchesDecodedLine(lines, index, scan);
}

CountedRegex::Outcome LineMatcher::matchBytes(QByteArrayView line, Scan &scan) const
{
    return m_regex.find(line.data(), line.size(), 0, scan.budget);
}

// A line the engine gave up on has no answer at all: taking it for "no match" would drop the
// line from the list unseen.
bool LineMatcher::matchesDecodedLine(const HeadWordList &lines, qsizetype index, Scan &scan) const
{
    scan.spendPass(lines.bytesAt(index).size());
    const QString line = lines.at(index);
    const CountedRegex::Outcome outcome =
        scan.checked(m_decodedRegex.find(line.utf16(), line.size(), 0, scan.budget));
    if (!answers(outcome))
        giveUp();
    return outcome == CountedRegex::Outcome::Match;
}

void LineMatcher::scanWord(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const
{
    scan.spendPass(lines.text().size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const WordMatch match = startsWithWord(lines.bytesAt(i), *m_anchoredWord);
        if (match == WordMatch::Yes || (match == WordMatch::Unsure && matchesLine(lines, i, scan)))
            scan.addHit(hits, i);
    }
}

void LineMatcher::scanLines(const HeadWordList &lines, qsizetype from, qsizetype to, Scan &scan,
                            QList<qsizetype> &hits) const
{
    for (qsizetype i = from; i < to; ++i) {
        if (matchesLine(lines, i, scan))
            scan.addHit(hits, i);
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
        if (found != Utf8Regex::Outcome::Match && found != Utf8Regex::Outcome::NoMatch)
            giveUp();
        const qsizetype next =
            found == Utf8Regex::Outcome::Match ? m_letter->capturedStart() : text.size();
        scan.spendPass(next - position);
        if (found == Utf8Regex::Outcome::NoMatch)
            break;
        const qsizetype line = lines.lineAt(next);
        if (matchesLine(lines, line, scan))
            scan.addHit(hits, line);
        position = lines.lineEnd(line) + 1;
    }
}
