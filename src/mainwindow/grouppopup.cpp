#include "mainwindow/grouppopup.h"

#include <QWheelEvent>

GroupPopup::GroupPopup(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void GroupPopup::showPopup()
{
    if (onMouseDown && onMouseDown())
        return;
    QComboBox::showPopup();
}

void GroupPopup::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
