#include "dictionary/automatonmatcher.h"

#include "dictionary/automatonpattern.h"
#include "dictionary/searchstopped.h"

#include <re2/re2.h>

namespace {

// RE2's own default is 8 MiB; a little more keeps larger counted repeats out of PCRE2.
constexpr int64_t mostMemory = int64_t{32} << 20;
// A stretch where more than one line in this many matches is matched line by line next.
constexpr qsizetype denseShare = 16;

void throwIfStopped(const std::atomic_bool *stop)
{
    if (stop && stop->load(std::memory_order_relaxed))
        throw SearchStopped();
}

std::unique_ptr<const RE2> regexOf(const QString &pattern, AutomatonPattern::Text text)
{
    const std::optional<std::string> written = AutomatonPattern::of(pattern, text);
    if (!written)
        return nullptr;
    RE2::Options options;
    options.set_case_sensitive(false);
    options.set_log_errors(false);
    options.set_max_mem(mostMemory);
    auto regex = std::make_unique<const RE2>(*written, options);
    return regex->ok() ? std::move(regex) : nullptr;
}

re2::StringPiece pieceOf(QByteArrayView bytes)
{
    return {bytes.data(), size_t(bytes.size())};
}

} // namespace

std::unique_ptr<const AutomatonMatcher> AutomatonMatcher::of(const QString &pattern)
{
    std::unique_ptr<const RE2> line = regexOf(pattern, AutomatonPattern::Text::OneLine);
    if (!line)
        return nullptr;
    return std::make_unique<const AutomatonMatcher>(
        std::move(line), regexOf(pattern, AutomatonPattern::Text::Lines));
}

AutomatonMatcher::AutomatonMatcher(std::unique_ptr<const re2::RE2> line,
                                   std::unique_ptr<const re2::RE2> lines)
    : m_line(std::move(line)), m_lines(std::move(lines))
{
}

AutomatonMatcher::~AutomatonMatcher() = default;

QList<qsizetype> AutomatonMatcher::matchingLines(const HeadWordList &lines,
                                                 const std::atomic_bool *stop,
                                                 const StretchDone &stretchDone) const
{
    QList<qsizetype> hits;
    const QByteArrayView text = lines.text();
    qsizetype line = 0;
    bool scanning = m_lines != nullptr;
    while (line < lines.size()) {
        throwIfStopped(stop);
        const qsizetype from = lines.lineStart(line);
        const qsizetype last =
            std::max(line, lines.lineAt(std::min(from + stretchBytes, text.size() - 1)));
        const qsizetype hitsBefore = hits.size();
        if (scanning)
            scanStretch(lines, line, last, hits);
        else
            matchEachLine(lines, line, last, hits);
        // Where lines match often, a search per match costs more than a match per line.
        scanning = m_lines && (hits.size() - hitsBefore) * denseShare < last + 1 - line;
        line = last + 1;
        if (stretchDone)
            stretchDone(last);
    }
    throwIfStopped(stop);
    return hits;
}

// A match that stays in its line is a match of that line alone: "^", "$" and "\b" see the same
// there, since the whole text stays the context. A match that runs into the next line decides
// nothing: from there on the stretch is matched line by line. No line is passed over that
// holds a match, since a match within it is one in the text too.
void AutomatonMatcher::scanStretch(const HeadWordList &lines, qsizetype first, qsizetype last,
                                   QList<qsizetype> &hits) const
{
    const re2::StringPiece text = pieceOf(lines.text());
    const size_t end = size_t(lines.lineEnd(last));
    qsizetype line = first;
    while (line <= last) {
        re2::StringPiece match;
        if (!m_lines->Match(text, size_t(lines.lineStart(line)), end, RE2::UNANCHORED, &match, 1))
            return;
        const qsizetype matchStart = match.data() - text.data();
        line = lines.lineAt(matchStart);
        if (matchStart + qsizetype(match.size()) > lines.lineEnd(line)) {
            matchEachLine(lines, line, last, hits);
            return;
        }
        hits.append(line);
        ++line;
    }
}

void AutomatonMatcher::matchEachLine(const HeadWordList &lines, qsizetype first, qsizetype last,
                                     QList<qsizetype> &hits) const
{
    for (qsizetype i = first; i <= last; ++i) {
        if (RE2::PartialMatch(pieceOf(lines.bytesAt(i)), *m_line))
            hits.append(i);
    }
}
