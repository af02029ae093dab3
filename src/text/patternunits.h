#pragma once

#include <QList>
#include <QString>

// A regular expression read as a row of units, each matched right after the one before it: a
// character, an escape that stands for one character, a set of them or a word boundary ("\w",
// "\t", "\x{e9}", "\p{Lu}", "\b"), a class ("[a-z]") or ".", each with the quantifier that
// follows it ("a+", "[ab]{2}", "\d*?"). Reversed unit by unit, a row matches the reversed text
// just where the pattern matches the text. A pattern that holds anything else is no row: a
// group, an alternation, an anchor, a reference back, a quoted run, a possessive quantifier, a
// "{" that is no quantifier, or something the engine would not read at all.
class PatternUnits
{
public:
    explicit PatternUnits(const QString &pattern);

    bool isRow() const { return m_isRow; }
    // The units of a row in reverse order, each as typed; empty for a pattern that is no row.
    QString reversed() const;
    // The literal character that begins (ends) every match, as typed; empty when the pattern is
    // no row, or a match may begin (end) with something else.
    QString firstCharacter() const;
    QString lastCharacter() const;

private:
    struct Unit
    {
        QString text;
        // A literal unit's character, else empty.
        QString character;
        // Its quantifier lets it match no time.
        bool isOptional = false;
    };

    QString characterOf(qsizetype index) const;

    QList<Unit> m_units;
    bool m_isRow = false;
};
