#pragma once

#include "dictionary/headwordlist.h"

#include <atomic>
#include <functional>
#include <memory>
#include <QList>
#include <QString>

namespace re2 {
class RE2;
}

// Matches a pattern that RE2 expresses with PCRE2's meaning (AutomatonPattern) against each line
// of a headword list. RE2 works in time linear in the text, so such a search needs no budget and
// never gives up; only a stop ends it early. The text is searched a stretch of whole lines at a
// time for the next match, which passes over the lines without one at once.
class AutomatonMatcher
{
public:
    // Null when RE2 cannot take the pattern with the same meaning, or its program would pass
    // RE2's memory bound.
    static std::unique_ptr<const AutomatonMatcher> of(const QString &pattern);

    AutomatonMatcher(std::unique_ptr<const re2::RE2> line, std::unique_ptr<const re2::RE2> lines);
    ~AutomatonMatcher();
    AutomatonMatcher(const AutomatonMatcher &) = delete;
    AutomatonMatcher &operator=(const AutomatonMatcher &) = delete;

    // Told the last line of each stretch once it is matched.
    using StretchDone = std::function<void(qsizetype lastLine)>;

    // Indexes of the matching lines, in order. Throws SearchStopped once stop is set: it is
    // read before each stretch of whole lines, stretchBytes and the line that passes them.
    QList<qsizetype> matchingLines(const HeadWordList &lines,
                                   const std::atomic_bool *stop = nullptr,
                                   const StretchDone &stretchDone = {}) const;

    static constexpr qsizetype stretchBytes = qsizetype{1} << 16;

private:
    void scanStretch(const HeadWordList &lines, qsizetype first, qsizetype last,
                     QList<qsizetype> &hits) const;
    void matchEachLine(const HeadWordList &lines, qsizetype first, qsizetype last,
                       QList<qsizetype> &hits) const;

    std::unique_ptr<const re2::RE2> m_line;
    std::unique_ptr<const re2::RE2> m_lines; // null: every line is matched on its own
};
