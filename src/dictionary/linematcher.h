#pragma once

#include "dictionary/headwordlist.h"

#include <chrono>
#include <QDeadlineTimer>
#include <QList>
#include <QRegularExpression>
#include <QString>

// Finds the lines of a headword list that a case-insensitive pattern matches, each line
// matched on its own. Most patterns are run over many lines at once, which is far faster
// than one match call per line: "^" and "$" then meet line starts and ends, and the classes
// that could take a "\n" are kept from it (LinePattern::lineBound), so a match stays in its
// line. A match that still runs past its line is checked on that line alone. Patterns whose
// meaning could change when they see the neighbouring lines are matched line by line.
//
// The work is bounded: the engine gives up on a match attempt past LinePattern's limits, and
// the scan as a whole gets a time budget. Either way the search fails with
// SearchPatternError rather than give a partial or silently wrong list.
class LineMatcher
{
public:
    static constexpr std::chrono::milliseconds defaultTimeBudget{1000};

    explicit LineMatcher(const QString &pattern,
                         std::chrono::milliseconds timeBudget = defaultTimeBudget);

    bool isValid() const { return m_regex.isValid(); }
    QString errorString() const { return m_regex.errorString(); }
    // Indexes of the matching lines, in order. Throws SearchPatternError when the work
    // would pass its bounds.
    QList<qsizetype> matchingLines(const HeadWordList &lines) const;

private:
    bool matchesLine(QStringView line) const;
    void scanWholeText(const HeadWordList &lines, const QDeadlineTimer &deadline,
                       QList<qsizetype> &hits) const;
    void scanLines(const HeadWordList &lines, qsizetype from, qsizetype to,
                   const QDeadlineTimer &deadline, QList<qsizetype> &hits) const;

    bool m_wholeText; // set first: m_regex is built according to it
    QRegularExpression m_regex;
    std::chrono::milliseconds m_timeBudget;
};
