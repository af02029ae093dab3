#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::Timer1_Action() {}

void MainWindow::ErrataBV_Action() {}
