#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::PageBT_Action(qint64) {}

void MainWindow::PDFPageSizeSelection_Action(qint64) {}

void MainWindow::PDFPage(qint64) {}

void MainWindow::PDFPageUpDown(qint64) {}

void MainWindow::ScrollUpDownArrows_Up() {}

void MainWindow::ScrollUpDownArrows_Down() {}

void MainWindow::ScrollTF_TextChange() {}

bool MainWindow::_PageManipulation_Action(qint64)
{
    return false;
}

void MainWindow::ContentsBV_Action(qint64) {}
