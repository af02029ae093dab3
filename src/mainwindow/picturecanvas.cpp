/*
 * The backdrop is painted under the owner's drawing, and mouse events go to handlers the window
 * sets; an empty handler is skipped. A press the down handler accepts opens a gesture: only then
 * do left-button drags and the release reach their handlers, and every release ends it.
 */
#include "mainwindow/picturecanvas.h"

#include <QMouseEvent>
#include <QPainter>

PictureCanvas::PictureCanvas(QWidget *parent) : QWidget(parent)
{
    // The parent shows through wherever the backdrop and the paint handler leave pixels clear.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void PictureCanvas::setBackdrop(const QPixmap &picture)
{
    m_backdrop = picture;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched to the whole widget, smoothed, whatever its own size.
    if (!m_backdrop.isNull())
        painter.drawPixmap(rect(), m_backdrop);
    if (onPaint)
        onPaint(painter);
}

void PictureCanvas::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // With no press handler set, no press is taken.
    m_pressTaken = onMouseDown && onMouseDown(at.x(), at.y());
}

void PictureCanvas::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_pressTaken && (event->buttons() & Qt::LeftButton) && onMouseDrag)
        onMouseDrag(at.x(), at.y());
}

void PictureCanvas::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (m_pressTaken && onMouseUp)
        onMouseUp(at.x(), at.y());
    m_pressTaken = false;
}

void PictureCanvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (onDoubleClick)
        onDoubleClick(at.x(), at.y());
}

void PictureCanvas::enterEvent(QEnterEvent *)
{
    if (onMouseEnter)
        onMouseEnter();
}

void PictureCanvas::leaveEvent(QEvent *)
{
    if (onMouseExit)
        onMouseExit();
}
