#include "spelling/spellinghighlighter.h"

#include "spelling/spellchecker.h"
#include "spelling/wordspans.h"

#include <QTextCharFormat>
#include <QTimer>

namespace {

enum BlockState { checkedState = 1, uncheckedState = 2 };

// How far a paragraph is checked, and the misspelled words found up to there.
struct CheckedPart : QTextBlockUserData
{
    qsizetype end = 0;
    QList<WordSpans::Span> misspelled;
};

// A slice ends at a blank, so that no word is cut in two.
qsizetype sliceEnd(const QString &text, qsizetype from)
{
    while (from < text.size() && !text.at(from).isSpace())
        ++from;
    return from;
}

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
    m_checking = true;
    m_forcedFrom = first.position();
    m_forcedTo = last.position();
    m_forcedLeft = charactersPerTurn;
    bool allChecked = true;
    for (QTextBlock block = first; block.isValid() && block.position() <= m_forcedTo;
         block = block.next()) {
        if (!isChecked(block) && m_forcedLeft > 0)
            rehighlightBlock(block);
        allChecked = allChecked && isChecked(block);
    }
    m_forcedFrom = m_forcedTo = -1;
    m_checking = false;
    if (!allChecked)
        emit checksPostponed();
}

void SpellingHighlighter::highlightBlock(const QString &text)
{
    auto *part = static_cast<CheckedPart *>(currentBlockUserData());
    if (!part) {
        part = new CheckedPart;
        setCurrentBlockUserData(part);
    } else if (!m_checking) {
        *part = CheckedPart();
    }
    const int position = currentBlock().position();
    if (position >= m_forcedFrom && position <= m_forcedTo)
        m_forcedLeft -= checkSlice(text, m_forcedLeft);
    else if (mayCheck(text.size() - part->end))
        checkSlice(text, text.size());

    QTextCharFormat misspelled;
    misspelled.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    misspelled.setUnderlineColor(Qt::red);
    for (const WordSpans::Span &word : std::as_const(part->misspelled))
        setFormat(int(word.start), int(word.length), misspelled);
    setCurrentBlockState(part->end < text.size() ? uncheckedState : checkedState);
}

// Checks the words of the current paragraph from where its checking stopped, about as many
// characters as given; returns how many it checked.
qsizetype SpellingHighlighter::checkSlice(const QString &text, qsizetype characters)
{
    auto *part = static_cast<CheckedPart *>(currentBlockUserData());
    const qsizetype from = part->end;
    if (characters <= 0 || from >= text.size())
        return 0;
    const qsizetype to =
        characters >= text.size() - from ? text.size() : sliceEnd(text, from + characters);
    const QString slice = text.sliced(from, to - from);
    for (const WordSpans::Span &word : WordSpans::inText(slice)) {
        if (m_checker.isMisspelled(slice.sliced(word.start, word.length)))
            part->misspelled.append({from + word.start, word.length});
    }
    part->end = to;
    return to - from;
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
