#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::DicPU_Change() {}

void MainWindow::StartBrowseMode(qint64, const FsItem &) {}
