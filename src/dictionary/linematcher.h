#pragma once

#include "dictionary/automatonmatcher.h"
#include "dictionary/countedregex.h"
#include "dictionary/headwordlist.h"
#include "dictionary/searchbudget.h"
#include "dictionary/utf8regex.h"

#include <memory>
#include <optional>
#include <QByteArray>
#include <QList>
#include <QString>

// Finds the lines of a headword list that a case-insensitive pattern matches, each line
// matched on its own, as QRegularExpression matches the decoded line. The lines are matched as
// their UTF-8 bytes. A word anchored at the line start ("^abc", "^abc\t") is compared byte by
// byte. Most other patterns are run over many lines at once, which is far faster than one match
// call per line: "^" and "$" then meet line starts and ends, and the classes that could take a
// "\n" are kept from it (LinePattern::lineBound), so a match stays in its line. A match that
// still runs past its line is checked on that line alone. Patterns whose meaning could change
// when they see the neighbouring lines are matched line by line, and so are those that refer
// back to a group, where the engine's own shortcuts spare most lines. The few that would not
// find in bytes what they find in UTF-16 (backtracking verbs, whose outcome can hang on where
// the engine starts trying, and "\C") are matched against the decoded lines. A pattern that
// repeats and needs a letter outside ASCII (RequiredLetter) is matched only on the lines that
// hold it, as the decoded engine does.
//
// The work is counted (SearchBudget), never timed, from the engine's own count of its steps
// (CountedRegex): each run is charged the bytes it passed over and its attempts at the limit
// each was tried under, and each row found is charged too. A step may pass over a whole line: a
// line longer than a stretch, and an attempt past the most one call may try, is matched with
// every item the engine tries counted. A bound the byte engine cannot pass on a line (its
// memory, a bound the pattern sets itself) sends that line to the decoded engine. Only when that
// also gives up, or the count is spent, does the search fail, with SearchTooCostly rather than a
// partial or silently wrong list. A search stopped through its limits throws SearchStopped.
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
    void scanWholeText(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;
    void scanLines(const HeadWordList &lines, qsizetype from, qsizetype to, Scan &scan,
                   QList<qsizetype> &hits) const;
    void scanLinesWithLetter(const HeadWordList &lines, Scan &scan, QList<qsizetype> &hits) const;

    bool m_wholeText; // set first: the expressions are built according to it
    QString m_linePattern;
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
