#pragma once

#include "dictionary/headwordlist.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

// Finds the lines of a headword list that a case-insensitive pattern matches, each line
// matched on its own. Most patterns are run once over the whole buffer, which is far
// faster than one match call per line: "^" and "$" then meet line starts and ends, and the
// classes that could take a "\n" ("[^x]", "\s", "\W", ...) are kept from it, so a match
// stays in its line. A match that still runs past its line is checked on that line alone.
// Patterns whose meaning could change when they see the neighbouring lines are matched
// line by line.
class LineMatcher
{
public:
    explicit LineMatcher(const QString &pattern);

    bool isValid() const { return m_regex.isValid(); }
    QString errorString() const { return m_regex.errorString(); }
    // Indexes of the matching lines, in order.
    QList<qsizetype> matchingLines(const HeadWordList &lines) const;
    bool matchesLine(QStringView line) const;

    // False when the pattern holds anything that looks beyond its own match (look-around,
    // \K), anchors at the subject's ends (\A, \Z, \z, \G), changes options or the newline
    // convention, or cannot give back what it took (possessive and atomic parts).
    static bool canScanWholeText(const QString &pattern);
    // The pattern with every class and class escape that could match "\n" guarded by
    // (?!\n). Within one line this changes nothing.
    static QString lineBoundPattern(const QString &pattern);

private:
    QList<qsizetype> scanWholeText(const HeadWordList &lines) const;
    void appendLineByLine(const HeadWordList &lines, qsizetype from, QList<qsizetype> &hits) const;

    bool m_wholeText; // set first: m_regex is built according to it
    QRegularExpression m_regex;
};
