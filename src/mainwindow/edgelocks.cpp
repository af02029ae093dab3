/*
 * Resize events of the container, caught by this filter, move or stretch each locked control by
 * how much the container's width and height changed since the size last seen. lock registers a
 * control with its edges, and the entry goes away when the control is destroyed.
 */
#include "mainwindow/edgelocks.h"

#include <algorithm>
#include <QResizeEvent>
#include <QWidget>

EdgeLocks::EdgeLocks(QWidget *container)
    : QObject(container), m_container(container), m_lastSize(container->size())
{
    container->installEventFilter(this);
}

void EdgeLocks::lock(QWidget *control, Edges edges)
{
    m_locks.insert(control, edges);
    // Locking the same control again replaces its edges. Dropping the entry on destruction keeps
    // follow from setting the geometry of a deleted widget.
    connect(control, &QObject::destroyed, this, [this, control] { m_locks.remove(control); });
}

EdgeLocks::Edges EdgeLocks::edges(QWidget *control) const
{
    return m_locks.value(control);
}

bool EdgeLocks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_container && event->type() == QEvent::Resize) {
        const QSize newSize = static_cast<QResizeEvent *>(event)->size();
        follow(m_lastSize, newSize);
        m_lastSize = newSize;
    }
    // The event is passed on, so the container still handles its own resize.
    return QObject::eventFilter(watched, event);
}

namespace {

// One axis: a control locked at both ends grows, one locked at the far end alone moves.
void followAxis(bool nearLocked, bool farLocked, int delta, int &position, int &length)
{
    if (!farLocked)
        return;
    // Shrinking stops the length at 0, so a control smaller than the shrink never gets a negative
    // size.
    if (nearLocked)
        length = std::max(0, length + delta);
    else
        position += delta;
}

} // namespace

void EdgeLocks::follow(QSize oldSize, QSize newSize)
{
    const int dw = newSize.width() - oldSize.width();
    const int dh = newSize.height() - oldSize.height();
    if (dw == 0 && dh == 0)
        return;
    for (auto it = m_locks.cbegin(); it != m_locks.cend(); ++it) {
        QRect bounds = it.key()->geometry();
        int x = bounds.x(), y = bounds.y(), w = bounds.width(), h = bounds.height();
        // Width 800 to 900 gives dw 100. A control locked Left and Right at x 10, width 200,
        // becomes width 300. Locked Right alone, it moves to x 110. Locked Left alone, or on
        // neither side, it stays where it is.
        followAxis(it.value() & Left, it.value() & Right, dw, x, w);
        followAxis(it.value() & Top, it.value() & Bottom, dh, y, h);
        it.key()->setGeometry(x, y, w, h);
    }
}
