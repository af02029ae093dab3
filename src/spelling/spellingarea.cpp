/*
 * Adds spell checking to a text edit. attach makes a SpellingArea that is the area's child,
 * filters the events of its viewport and owns a SpellingHighlighter on its document. Scrolling,
 * resizing and postponed checks all restart one zero-interval timer, and its timeout has the
 * highlighter check the blocks between the viewport's corners. A context menu over a misspelled
 * word gets suggestions and "Add to dictionary" above the standard commands.
 */
#include "spelling/spellingarea.h"

#include "spelling/spellinghighlighter.h"
#include "spelling/wordspans.h"

#include <memory>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

void SpellingArea::attach(QTextEdit *area, SpellChecker &checker)
{
    attachTo(area, checker);
}

void SpellingArea::attach(QPlainTextEdit *area, SpellChecker &checker)
{
    attachTo(area, checker);
}

template <typename Area> void SpellingArea::attachTo(Area *area, SpellChecker &checker)
{
    // Nothing here keeps the new object: the constructor makes the area its parent, so it is
    // deleted with the area.
    new SpellingArea(
        area, area->document(), checker,
        [area](const QPoint &position) { return area->createStandardContextMenu(position); },
        [area](const QPoint &position) { return area->cursorForPosition(position); });
}

SpellingArea::SpellingArea(QAbstractScrollArea *area, QTextDocument *document,
                           SpellChecker &checker, MenuMaker standardMenu, CursorFinder cursorAt)
    : QObject(area), m_area(area), m_document(document),
      m_highlighter(new SpellingHighlighter(document, checker)), m_checker(checker),
      m_standardMenu(std::move(standardMenu)), m_cursorAt(std::move(cursorAt))
{
    area->viewport()->installEventFilter(this);
    // A zero-interval single shot, so several triggers in one turn of the event loop lead to a
    // single check after that turn.
    m_shownCheck.setSingleShot(true);
    m_shownCheck.setInterval(0);
    connect(&m_shownCheck, &QTimer::timeout, this, &SpellingArea::checkShownBlocks);
    const auto checkShownLater = [this] { m_shownCheck.start(); };
    connect(m_highlighter, &SpellingHighlighter::checksPostponed, this, checkShownLater);
    connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this, checkShownLater);
}

bool SpellingArea::eventFilter(QObject *watched, QEvent *event)
{
    // A resize goes on to the base filter, so the viewport still gets it.
    if (event->type() == QEvent::Resize)
        m_shownCheck.start();
    if (event->type() != QEvent::ContextMenu)
        return QObject::eventFilter(watched, event);
    const auto *request = static_cast<QContextMenuEvent *>(event);
    // The menu is deleted when exec returns, and with it the actions made as its children.
    const std::unique_ptr<QMenu> menu(m_standardMenu(request->pos()));
    addSpellingActions(*menu, m_cursorAt(request->pos()));
    menu->exec(request->globalPos());
    return true;
}

// The corners lie within the document's margins: hit in the margin above the first line, a text
// edit may answer with a block far below.
void SpellingArea::checkShownBlocks()
{
    const int margin = int(m_document->documentMargin());
    // For example, a 400 by 300 viewport with margin 4 gives corners (4, 4) and (395, 295).
    const QRect shown = m_area->viewport()->rect().adjusted(margin, margin, -margin, -margin);
    m_highlighter->check(m_cursorAt(shown.topLeft()).block(),
                         m_cursorAt(shown.bottomRight()).block());
}

void SpellingArea::addSpellingActions(QMenu &menu, const QTextCursor &at)
{
    const QTextBlock block = at.block();
    const QString text = block.text();
    const std::optional<WordSpans::Span> span = WordSpans::at(text, at.positionInBlock());
    if (!span)
        return;
    const QString word = text.sliced(span->start, span->length);
    if (!m_checker.isMisspelled(word))
        return;

    // This is null on an empty menu, and insertAction then appends.
    QAction *first = menu.actions().value(0);
    const QStringList suggestions = m_checker.suggestions(word).mid(0, mostSuggestions);
    const int wordStart = block.position() + int(span->start);
    for (const QString &suggestion : suggestions) {
        auto *replace = new QAction(suggestion, &menu);
        connect(replace, &QAction::triggered, this, [this, wordStart, word, suggestion] {
            QTextCursor cursor(m_document);
            cursor.setPosition(wordStart);
            cursor.setPosition(wordStart + int(word.size()), QTextCursor::KeepAnchor);
            // The suggestion goes in only if the same word still stands there; otherwise the
            // action does nothing.
            if (cursor.selectedText() == word)
                cursor.insertText(suggestion);
        });
        // Each item goes before the first standard action, so the suggestions keep the checker's
        // order.
        menu.insertAction(first, replace);
    }
    if (suggestions.isEmpty()) {
        auto *none = new QAction(QStringLiteral("No suggestions"), &menu);
        none->setEnabled(false);
        menu.insertAction(first, none);
    }
    auto *add = new QAction(QStringLiteral("Add to dictionary"), &menu);
    // The checker then emits dictionaryChanged, and the highlighter rehighlights the whole
    // document.
    connect(add, &QAction::triggered, this, [this, word] { m_checker.addToDictionary(word); });
    menu.insertAction(first, add);
    menu.insertSeparator(first);
}
