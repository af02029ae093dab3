#include "mainwindow/menukeysfirst.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

MenuKeysFirst::MenuKeysFirst(QWidget &window, Keys keys)
    : QObject(&window), m_window(window), m_keys(std::move(keys))
{
    // The question goes to whichever widget has the focus, so it is watched for them all.
    QCoreApplication::instance()->installEventFilter(this);
}

// A shortcut question left unanswered lets the shortcut fire.
bool MenuKeysFirst::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return false;
    const auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window || !isMenuKey(*static_cast<QKeyEvent *>(event)))
        return false;
    event->ignore();
    return true;
}

bool MenuKeysFirst::isMenuKey(const QKeyEvent &event) const
{
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    return m_keys().contains(pressed);
}
