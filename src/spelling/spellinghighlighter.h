#pragma once

#include <QSyntaxHighlighter>

class SpellChecker;
class QTextDocument;

// Underlines the misspelled words of a text document with the usual wavy red line, again
// in every paragraph the user changes.
class SpellingHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT

public:
    SpellingHighlighter(QTextDocument *document, SpellChecker &checker);

protected:
    void highlightBlock(const QString &text) override;

private:
    SpellChecker &m_checker;
};
