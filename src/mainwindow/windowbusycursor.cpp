/*
 * Switches a window, and each of its own widgets that sets a cursor, to the busy cursor. It
 * remembers those widgets' cursors so that the next call can put them back before doing anything
 * else.
 */
#include "mainwindow/windowbusycursor.h"

WindowBusyCursor::WindowBusyCursor(QWidget &window) : m_window(window) {}

void WindowBusyCursor::show(bool busy)
{
    // Restoring first means a repeated show(true) never records the busy cursor as a widget's own
    // cursor. The QPointer skips widgets destroyed in the meantime.
    for (const OwnCursor &own : std::as_const(m_ownCursors)) {
        if (own.widget)
            own.widget->setCursor(own.cursor);
    }
    m_ownCursors.clear();
    if (!busy) {
        m_window.unsetCursor();
        return;
    }
    m_window.setCursor(Qt::BusyCursor);
    for (QWidget *widget : m_window.findChildren<QWidget *>()) {
        // Only widgets in this same top-level window that set a cursor themselves are changed; the
        // others inherit the window's cursor.
        if (widget->window() == &m_window && widget->testAttribute(Qt::WA_SetCursor)) {
            m_ownCursors.append({widget, widget->cursor()});
            widget->setCursor(Qt::BusyCursor);
        }
    }
}
