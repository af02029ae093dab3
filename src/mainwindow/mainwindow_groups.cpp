#include "mainwindow/mainwindow.h"

// Not built yet.

bool MainWindow::DicGrPU_MouseDown()
{
    return false;
}

void MainWindow::DicGrPU_Change() {}

void MainWindow::MakeDicPU(const FsItem &) {}

void MainWindow::WriteDictionaryGroupPref() {}
