#pragma once

#include "spelling/spellchecker.h"

#include <functional>
#include <QObject>
#include <QTextCursor>

class QAbstractScrollArea;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QTextDocument;
class QTextEdit;

// Spell checking for a text area: misspelled words are underlined as the user types, and the
// context menu over one of them offers its suggestions and "Add to dictionary" above the
// area's usual editing commands. It lives as long as the area.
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

    QTextDocument *m_document;
    SpellChecker &m_checker;
    MenuMaker m_standardMenu;
    CursorFinder m_cursorAt;
};
