#pragma once

#include "dictionary/headwordlist.h"
#include "dictionary/utf8regex.h"

#include <chrono>
#include <memory>
#include <optional>
#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QRegularExpression>
#include <QString>

// Finds the lines of a headword list that a case-insensitive pattern matches, each line
// matched on its own, as QRegularExpression matches the decoded line. The lines are matched as
// their UTF-8 bytes. A word anchored at the line start ("^abc", "^abc\t") is compared byte by
// byte. Most other patterns are run over many lines at once, which is far faster than one match
// call per line: "^" and "$" then meet line starts and ends, and the classes that could take a
// "\n" are kept from it (LinePattern::lineBound), so a match stays in its line. A match that
// still runs past its line is checked on that line alone. Patterns whose meaning could change
// when they see the neighbouring lines are matched line by line. The few that would not find
// in bytes what they find in UTF-16 (backtracking verbs, whose outcome can hang on where the
// engine starts trying, and "\C") are matched against the decoded lines.
//
// The work is bounded: the engine gives up on a match attempt past LinePattern's limits, and
// the scan as a whole gets a time budget. A line the byte engine gives up on is matched once
// more as decoded text, under the same limits: the engine rules out there, before trying, a
// line that lacks a letter the pattern needs, also one outside ASCII without regard to case,
// which it cannot do in bytes. Only when that also gives up, or the time is spent, does the
// search fail, with SearchPatternError rather than a partial or silently wrong list.
class LineMatcher
{
public:
    static constexpr std::chrono::milliseconds defaultTimeBudget{1000};

    explicit LineMatcher(const QString &pattern,
                         std::chrono::milliseconds timeBudget = defaultTimeBudget);

    bool isValid() const;
    QString errorString() const;
    // Indexes of the matching lines, in order. Throws SearchPatternError when the work
    // would pass its bounds.
    QList<qsizetype> matchingLines(const HeadWordList &lines) const;

private:
    bool matchesLine(const HeadWordList &lines, qsizetype index) const;
    bool matchesDecodedLine(const QString &line) const;
    void scanWord(const HeadWordList &lines, QList<qsizetype> &hits) const;
    void scanWholeText(const HeadWordList &lines, const QDeadlineTimer &deadline,
                       QList<qsizetype> &hits) const;
    void scanLines(const HeadWordList &lines, qsizetype from, qsizetype to,
                   const QDeadlineTimer &deadline, QList<qsizetype> &hits) const;
    void scanDecodedLines(const HeadWordList &lines, const QDeadlineTimer &deadline,
                          QList<qsizetype> &hits) const;

    bool m_wholeText; // set first: the expressions are built according to it
    QString m_bounded;
    std::unique_ptr<const Utf8Regex> m_regex;
    std::optional<QByteArray> m_anchoredWord;
    // Compiled on first use: most searches never need it.
    QRegularExpression m_decodedRegex;
    bool m_decodedOnly;
    std::chrono::milliseconds m_timeBudget;
};
