#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::Canvas1_DoubleClick(int, int) {}

bool MainWindow::Canvas1_MouseDown(int, int)
{
    return false;
}

void MainWindow::Canvas1_MouseUp(int, int) {}

void MainWindow::Canvas1_MouseEnter() {}

void MainWindow::Canvas1_MouseExit() {}

void MainWindow::VersionST_Open() {}

void MainWindow::FiveKSel_Action() {}

bool MainWindow::GrabberR_MouseDown(int, int)
{
    return false;
}

void MainWindow::GrabberR_MouseDrag(int, int) {}

bool MainWindow::GrabberH_MouseDown(int, int)
{
    return false;
}

void MainWindow::GrabberH_MouseDrag(int, int) {}
