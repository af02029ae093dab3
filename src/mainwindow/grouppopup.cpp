/*
 * Asks onMouseDown before opening; with no callback set, the menu always opens.
 */
#include "mainwindow/grouppopup.h"

GroupPopup::GroupPopup(QWidget *parent) : PopupMenu(parent) {}

void GroupPopup::showPopup()
{
    if (onMouseDown && onMouseDown())
        return;
    PopupMenu::showPopup();
}
