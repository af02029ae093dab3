#pragma once

#include "dictionary/headwordlist.h"
#include "dictionary/searchbudget.h"
#include "dictionary/utf8regex.h"

#include <memory>
#include <optional>
#include <QByteArray>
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
// engine starts trying, and "\C") are matched against the decoded lines. A pattern that repeats
// and needs a letter outside ASCII (RequiredLetter) is matched only on the lines that hold it,
// as the decoded engine does.
//
// The work is bounded and counted (SearchBudget): the engine gives up on a match attempt past
// LinePattern's limits, each pass it makes is charged the bytes it was given, and a long line
// that a pattern nesting repeats could pass over again at every attempt is matched with every
// attempt counted. Once the byte engine has given up on a short line, the rest of the
// search is matched as decoded text, under the same limits: the engine rules out there, before
// trying, a line that lacks a letter the pattern needs, which it cannot always do in bytes. A
// limit of the byte engine's own making on a long line sends that line alone to the decoded
// engine. Only when that also gives up, or the count is spent, does the search fail, with
// SearchTooCostly rather than a partial or silently wrong list.
class LineMatcher
{
public:
    explicit LineMatcher(const QString &pattern, SearchLimits limits = {});

    bool isValid() const;
    QString errorString() const;
    // Indexes of the matching lines, in order. Throws SearchTooCostly when the work would pass
    // its bounds.
    QList<qsizetype> matchingLines(const HeadWordList &lines) const;

private:
    struct Scan;

    bool matchesLine(const HeadWordList &lines, qsizetype index, Scan &scan) const;
    Utf8Regex::Outcome matchBytes(QByteArrayView line, Scan &scan) const;
    Utf8Regex::Outcome matchCounted(QByteArrayView line, Scan &scan) const;
    bool matchesDecodedLine(const HeadWordList &lines, qsizetype index, Scan &scan) const;
    void scanWord(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;
    void scanWholeText(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;
    void scanLines(const HeadWordList &lines, qsizetype from, qsizetype to, Scan &scan,
                   QList<qsizetype> &hits) const;
    void scanLinesWithLetter(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;

    bool m_wholeText; // set first: the expressions are built according to it
    QString m_bounded;
    std::unique_ptr<const Utf8Regex> m_regex;
    std::optional<QByteArray> m_anchoredWord;
    // Compiled on first use: most searches never need it.
    QRegularExpression m_decodedRegex;
    bool m_decodedOnly;
    bool m_countsLongLines;
    mutable std::unique_ptr<const Utf8Regex> m_countedRegex; // made for the first long line
    std::unique_ptr<const Utf8Regex> m_letter;
    SearchLimits m_limits;
};
