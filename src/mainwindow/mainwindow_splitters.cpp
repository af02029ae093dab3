#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/picturecanvas.h"
#include "viewers/htmlviewer.h"

#include <algorithm>
#include <QListView>
#include <QPainter>

namespace {

// The band of the browse bar above the left pane and the viewers.
constexpr int browseBarHeight = 60;
// No pane is dragged smaller than this, so no handle can be lost out of reach.
constexpr int minimumPaneSize = 60;

void drawWhole(QPainter &painter, const QPixmap &picture, const QSize &size)
{
    painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
}

} // namespace

void MainWindow::GrabberR_Paint(QPainter &painter)
{
    drawWhole(painter, m_host.picture(QStringLiteral("cmd_grabber_right")), m_grabberR->size());
}

void MainWindow::GrabberH_Paint(QPainter &painter)
{
    drawWhole(painter, m_host.picture(QStringLiteral("cmd_grabber_horizon")), m_grabberH->size());
}

bool MainWindow::GrabberR_MouseDown(int, int)
{
    return true;
}

// Shares the width between the left pane and the viewer area.
void MainWindow::GrabberR_MouseDrag(int x, int)
{
    const int windowWidth = contentSize().width();
    const int wordListLeft = m_wordLB->x();
    const int handleWidth = m_grabberR->width();
    const int left = std::clamp(m_grabberR->x() + x, wordListLeft + minimumPaneSize,
                                windowWidth - handleWidth - minimumPaneSize);
    m_grabberR->move(left, m_grabberR->y());

    // The PDF view's host follows even while it is parked; the viewer on show follows too.
    for (QWidget *viewer : {m_viewer, activeViewer()}) {
        QRect bounds = viewer->geometry();
        bounds.setLeft(left + handleWidth);
        bounds.setRight(windowWidth - 1);
        viewer->setGeometry(bounds);
    }

    const int wordListWidth = left - wordListLeft;
    m_wordLB->resize(wordListWidth, m_wordLB->height());
    m_textHV->resize(wordListWidth, m_textHV->height());
    m_grabberH->move(int(wordListWidth / 2.0 - m_grabberH->width() / 2.0), m_grabberH->y());
}

bool MainWindow::GrabberH_MouseDown(int, int)
{
    return true;
}

// Shares the left pane's height between the word list and the text pane.
void MainWindow::GrabberH_MouseDrag(int, int y)
{
    const int windowHeight = contentSize().height();
    const int handleHeight = m_grabberH->height();
    const int top = std::clamp(m_grabberH->y() + y, m_wordLB->y() + minimumPaneSize,
                               windowHeight - handleHeight - minimumPaneSize);
    m_grabberH->move(m_grabberH->x(), top);
    m_wordLB->resize(m_wordLB->width(), top - m_wordLB->y());
    m_textHV->setGeometry(m_textHV->x(), top + handleHeight, m_textHV->width(),
                          windowHeight - top - handleHeight);
    m_grabberR->move(m_grabberR->x(),
                     int((windowHeight - browseBarHeight) / 2.0 + browseBarHeight));
}
