#include "mainwindow/mainwindow.h"

// Not built yet.

bool MainWindow::handleMenuCommand(const QString &, qint64)
{
    return false;
}

void MainWindow::Event_EnableMenuItems() {}

bool MainWindow::_DictionarySetdictionarygroup_Action()
{
    return false;
}

bool MainWindow::_ChangeDic_Action(qint64)
{
    return false;
}

bool MainWindow::_DicAppWinfromPDF_Action()
{
    return false;
}

bool MainWindow::_SpecialAdvanced_Action()
{
    return false;
}
