#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::SearchOptionBV_Open() {}

bool MainWindow::SearchPDF_KeyDown(int)
{
    return false;
}

bool MainWindow::_EditSearchPDF_Action()
{
    return false;
}
