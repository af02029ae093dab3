#pragma once

#include <QSyntaxHighlighter>
#include <QTextBlock>

class SpellChecker;
class QTextDocument;

// Underlines the misspelled words of a text document with the usual wavy red line, again
// in every paragraph the user changes. Checking a word takes the spell checker tens of
// microseconds, so a large text is checked a part at a time: each turn of the event loop
// checks up to `charactersPerTurn` characters of paragraphs, and the paragraphs past them wait
// until they are checked by name, a screenful at a time, a long paragraph in slices.
class SpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    // More than a text area shows at once.
    static constexpr qsizetype charactersPerTurn = 4096;

    SpellingHighlighter(QTextDocument *document, SpellChecker &checker);

    static bool isChecked(const QTextBlock &block);
    // Checks up to `charactersPerTurn` more characters of the paragraphs from `first` to `last`,
    // whatever this turn has checked already; checksPostponed() follows when some are left.
    void check(const QTextBlock &first, const QTextBlock &last);

signals:
    // Paragraphs were left unchecked in this turn.
    void checksPostponed();

protected:
    void highlightBlock(const QString &text) override;

private:
    bool mayCheck(qsizetype characters);
    qsizetype checkSlice(const QString &text, qsizetype characters);

    SpellChecker &m_checker;
    qsizetype m_charactersLeft = charactersPerTurn;
    bool m_refillPending = false;
    bool m_postponed = false;
    // While check() runs, the text is as it was when its paragraphs were checked in part.
    bool m_checking = false;
    int m_forcedFrom = -1;
    int m_forcedTo = -1;
    qsizetype m_forcedLeft = 0;
};
