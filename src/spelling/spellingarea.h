#pragma once

#include "spelling/spellchecker.h"

#include <functional>
#include <QObject>
#include <QTextCursor>
#include <QTimer>

class QAbstractScrollArea;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QTextDocument;
class QTextEdit;
class SpellingHighlighter;

// Spell checking for a text area: misspelled words are underlined as the user types, and the
// context menu over one of them offers its suggestions and "Add to dictionary" above the
// area's usual editing commands. Of a large text, what the area shows is checked first and
// the rest as it comes into view. It lives as long as the area.
class SpellingArea : public QObject
{
    Q_OBJECT

public:
    static constexpr int mostSuggestions = 8;

    static void attach(QTextEdit *area, SpellChecker &checker = SpellChecker::shared());
    static void attach(QPlainTextEdit *area, SpellChecker &checker = SpellChecker::shared());

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using MenuMaker = std::function<QMenu *(const QPoint &)>;
    using CursorFinder = std::function<QTextCursor(const QPoint &)>;

    template <typename Area> static void attachTo(Area *area, SpellChecker &checker);
    SpellingArea(QAbstractScrollArea *area, QTextDocument *document, SpellChecker &checker,
                 MenuMaker standardMenu, CursorFinder cursorAt);

    void addSpellingActions(QMenu &menu, const QTextCursor &at);
    void checkShownBlocks();

    QAbstractScrollArea *m_area;
    QTextDocument *m_document;
    SpellingHighlighter *m_highlighter;
    SpellChecker &m_checker;
    MenuMaker m_standardMenu;
    CursorFinder m_cursorAt;
    QTimer m_shownCheck;
};
