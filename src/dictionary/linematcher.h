#pragma once

#include "dictionary/automatonmatcher.h"
#include "dictionary/countedregex.h"
#include "dictionary/countingpattern.h"
#include "dictionary/headwordlist.h"
#include "dictionary/searchbudget.h"
#include "dictionary/utf8regex.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// Finds the lines of a headword list that a case-insensitive pattern matches, each line
// matched on its own, as QRegularExpression matches the decoded line. A pattern that RE2
// expresses with the same meaning is answered by the automaton (AutomatonMatcher). A word
// anchored at the line start ("^abc", "^abc\t") is compared byte by byte. Any other pattern is
// matched by PCRE2 on each line's UTF-8 bytes, line by line, where the engine's own shortcuts
// (a letter the match needs) spare most lines. The few that would not find in bytes what they
// find in UTF-16 (backtracking verbs, whose outcome can hang on where the engine starts trying,
// and "\C") are matched against the decoded lines. A pattern that repeats and needs a letter
// outside ASCII (RequiredLetter) is matched only on the lines that hold it, as the decoded
// engine does.
//
// The work is counted (SearchBudget), never timed, as the engine goes (CountedRegex), and each
// row found is charged too. A bound the byte engine cannot pass on a line (its memory, a bound
// the pattern sets itself) sends that line to the decoded engine. Only when that also gives up,
// or the count is spent, does the search fail, with SearchTooCostly rather than a partial or
// silently wrong list. A search stopped through its limits throws SearchStopped.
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
    CountedRegex::Outcome matchBytes(QByteArrayView line, Scan &scan) const;
    bool matchesDecodedLine(const HeadWordList &lines, qsizetype index, Scan &scan) const;
    void scanWord(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;
    void scanLines(const HeadWordList &lines, qsizetype from, qsizetype to, Scan &scan,
                   QList<qsizetype> &hits) const;
    void scanLinesWithLetter(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;

    // Made once for both engines below it, which are built from it.
    CountingPattern m_counting;
    CountedRegex m_regex;
    std::optional<QByteArray> m_anchoredWord;
    CountedRegex m_decodedRegex;
    bool m_decodedOnly;
    std::unique_ptr<const Utf8Regex> m_letter;
    SearchLimits m_limits;
    // Decides, with no budget, every pattern RE2 expresses with the same meaning; null for the
    // rest.
    std::unique_ptr<const AutomatonMatcher> m_automaton;
};
