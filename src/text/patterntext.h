#pragma once

#include <functional>
#include <QList>
#include <QString>

// A regular expression as a user types it: literal text, which the search word's transforms
// may fold, between the syntax that says how to match it and must stay as typed. Syntax is an
// escape with what it names ("\w", "\p{Lu}", "\x41", "\k<n>", "\Q…\E" whole), the head of a
// "(?…)" group ("(?i)", "(?<n>", "(?=", a condition), a "(*…)" verb or the head of an
// alphabetic assertion, and a POSIX class name inside a class ("[:alpha:]"). Everything else
// is literal, the characters of a class too: no transform of a word changes an ASCII mark.
class PatternText
{
public:
    struct Run
    {
        QString text;
        bool isLiteral = false;
        // Where the run begins in the pattern.
        qsizetype position = 0;
    };

    explicit PatternText(const QString &pattern);

    // Literal and syntax runs take turns; together they are the whole pattern.
    const QList<Run> &runs() const { return m_runs; }
    // The pattern with each literal run replaced by what `change` makes of it.
    QString withLiteralsChanged(const std::function<QString(const Run &)> &change) const;

private:
    QList<Run> m_runs;
};
