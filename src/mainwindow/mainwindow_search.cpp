#include "mainwindow/mainwindow.h"

// Not built yet.

void MainWindow::SearchBT_Action() {}

void MainWindow::SearchTF_TextChange() {}

void MainWindow::Search() {}

QString MainWindow::Search_MakeSearchWord(const QString &, const DicItem &) const
{
    return {};
}

QString MainWindow::Search_FormatSearchWord(const QString &, const QString &)
{
    return {};
}

void MainWindow::SearchTypeSC_Action(qint64) {}

void MainWindow::KeyWordPU_Change() {}

bool MainWindow::WordLB_KeyDown(int)
{
    return false;
}
