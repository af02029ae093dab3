#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::WordLB_Change() {}

void MainWindow::ShowPagePicture(const std::shared_ptr<DicItem> &) {}

void MainWindow::SwitchViewer() {}

void MainWindow::SwitchPDFViewer() {}

void MainWindow::HTMLmodeCB_Action() {}

void MainWindow::CanvasCB_Action() {}

void MainWindow::Event_MouseMove(int, int) {}
