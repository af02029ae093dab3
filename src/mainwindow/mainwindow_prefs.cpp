#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::MainWindowPrefs(PrefsMode) {}
