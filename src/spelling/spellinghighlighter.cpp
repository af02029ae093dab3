#include "spelling/spellinghighlighter.h"

#include "spelling/spellchecker.h"
#include "spelling/wordspans.h"

#include <QTextCharFormat>

SpellingHighlighter::SpellingHighlighter(QTextDocument *document, SpellChecker &checker)
    : QSyntaxHighlighter(document), m_checker(checker)
{
    connect(&m_checker, &SpellChecker::dictionaryChanged, this, &QSyntaxHighlighter::rehighlight);
}

void SpellingHighlighter::highlightBlock(const QString &text)
{
    QTextCharFormat misspelled;
    misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelled.setUnderlineColor(Qt::red);
    for (const WordSpans::Span &word : WordSpans::inText(text)) {
        if (m_checker.isMisspelled(text.sliced(word.start, word.length)))
            setFormat(int(word.start), int(word.length), misspelled);
    }
}
