#include "mainwindow/mainwindow.h"

#include "mainwindow/backgroundwork.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/windowplacement.h"
#include "platform/handlerguard.h"
#include "viewers/mypdfview.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QTimer>
#include <QToolButton>

MainWindow::MainWindow(MainWindowHost &host, QWidget *parent)
    : QMainWindow(parent), m_host(host), m_work(new BackgroundWork(this))
{
    Layout();
    CreateControls();
    watchMenuState();
    letPageKeysWin();
    m_timer1->start();
    runGuarded([this] { Event_Open(); });
}

MainWindow::~MainWindow() = default;

QToolButton *MainWindow::PageBT(qint64 index) const
{
    return index >= 0 && index < qint64(m_pageBT.size()) ? m_pageBT[size_t(index)] : nullptr;
}

QLabel *MainWindow::ST(qint64 index) const
{
    return index == 2 ? m_st2 : nullptr;
}

MyPDFView *MainWindow::PDFView() const
{
    return m_pdfView;
}

std::shared_ptr<DicItem> MainWindow::currentDicItem() const
{
    if (m_currentDicItemNum < 0 || m_currentDicItemNum >= qint64(m_dicItems.size()))
        return nullptr;
    return m_dicItems[size_t(m_currentDicItemNum)];
}

void MainWindow::takeSlot(qint64 slot)
{
    m_myMainWinIDNum = slot;
}

void MainWindow::Event_Open()
{
    MainWindowPrefs(PrefsMode::Load);
}

void MainWindow::Event_Activate()
{
    m_host.windowActivated(*this);
}

void MainWindow::Event_Close()
{
    m_host.removeWindowMenuEntry(m_myMainWinIDNum);
    m_host.releaseSlot(m_myMainWinIDNum);
    // Even when a preference file cannot be written, the shell must not keep a closed window
    // as its active one.
    try {
        WriteDictionaryGroupPref();
        MainWindowPrefs(PrefsMode::Save);
    } catch (...) {
        m_host.forgetActiveWindow(*this);
        throw;
    }
    m_host.forgetActiveWindow(*this);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    m_timer1->stop();
    // Quit closes every window: none leaves work running behind it, nor waits without bound.
    m_work->stopAndWait();
    runGuarded([this] { Event_Close(); });
    event->accept();
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        // Only once the window manager has framed the window is its whole size known.
        if (!m_framedOnScreen) {
            m_framedOnScreen = true;
            WindowPlacement::keepOnScreen(*this);
        }
        runGuarded([this] { Event_Activate(); });
    }
    QMainWindow::changeEvent(event);
}
