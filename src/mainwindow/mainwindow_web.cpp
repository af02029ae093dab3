#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::WebBV_Open() {}

void MainWindow::WebBV_Action(qint64) {}

void MainWindow::LaunchBV_Open() {}

void MainWindow::LaunchBV_Action(qint64) {}

void MainWindow::ShowDEAFabb() {}
