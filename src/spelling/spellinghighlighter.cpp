#include "spelling/spellinghighlighter.h"

#include "spelling/spellchecker.h"
#include "spelling/wordspans.h"

#include <QTextCharFormat>
#include <QTimer>

namespace {

enum BlockState { checkedState = 1, uncheckedState = 2 };

} // namespace

SpellingHighlighter::SpellingHighlighter(QTextDocument *document, SpellChecker &checker)
    : QSyntaxHighlighter(document), m_checker(checker)
{
    connect(&m_checker, &SpellChecker::dictionaryChanged, this, &QSyntaxHighlighter::rehighlight);
}

bool SpellingHighlighter::isChecked(const QTextBlock &block)
{
    return block.userState() == checkedState;
}

void SpellingHighlighter::check(const QTextBlock &first, const QTextBlock &last)
{
    m_forcedFrom = first.position();
    m_forcedTo = last.position();
    for (QTextBlock block = first; block.isValid() && block.position() <= m_forcedTo;
         block = block.next()) {
        if (!isChecked(block))
            rehighlightBlock(block);
    }
    m_forcedFrom = m_forcedTo = -1;
}

void SpellingHighlighter::highlightBlock(const QString &text)
{
    const int position = currentBlock().position();
    const bool forced = position >= m_forcedFrom && position <= m_forcedTo;
    if (!forced && !mayCheck(text.size())) {
        setCurrentBlockState(uncheckedState);
        return;
    }
    setCurrentBlockState(checkedState);
    QTextCharFormat misspelled;
    misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelled.setUnderlineColor(Qt::red);
    for (const WordSpans::Span &word : WordSpans::inText(text)) {
        if (m_checker.isMisspelled(text.sliced(word.start, word.length)))
            setFormat(int(word.start), int(word.length), misspelled);
    }
}

// Once a paragraph is left unchecked, the rest of the turn checks none, so that what is
// checked of a change is one stretch from its start.
bool SpellingHighlighter::mayCheck(qsizetype characters)
{
    if (!m_refillPending) {
        m_refillPending = true;
        QTimer::singleShot(0, this, [this] {
            m_charactersLeft = charactersPerTurn;
            m_postponed = m_refillPending = false;
        });
    }
    if (characters <= m_charactersLeft) {
        m_charactersLeft -= characters;
        return true;
    }
    m_charactersLeft = 0;
    if (!m_postponed) {
        m_postponed = true;
        emit checksPostponed();
    }
    return false;
}
