#include "mainwindow/popupmenu.h"

#include <QWheelEvent>

// Strong focus, not the combo box's wheel focus: a wheel must not hand it the focus first.
PopupMenu::PopupMenu(QWidget *parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PopupMenu::wheelEvent(QWheelEvent *event)
{
    if (hasFocus())
        QComboBox::wheelEvent(event);
    else
        event->ignore();
}
