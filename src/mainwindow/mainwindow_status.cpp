#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowhost.h"
#include "mainwindow/picturecanvas.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"

#include <optional>
#include <QLabel>
#include <QToolButton>

// Keeps the title, the dictionary's page and the errata note in step with the page on
// screen. Only map look-ups: it runs twice a second.
void MainWindow::Timer1_Action()
{
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (!dic)
        return;
    // Until a page of this dictionary is in view, the title may tell only that its search
    // found nothing: any other status belongs to a page no longer shown.
    if (!m_status.showsPageOf(dic) || !viewerShowsAPage()) {
        if (const std::optional<QString> title = m_status.titleWithoutPage(dic))
            setWindowTitle(*title);
        return;
    }
    if (m_viewerIndex == 1) {
        if (!dic->PictureFi.isNull())
            setWindowTitle(
                m_status.titleWithPage(QStringLiteral("html file: ") + dic->PictureFi.name()));
        return;
    }
    if (m_viewerPDFMode == 0) {
        dic->PdfPageNum = m_pdfView->currentPage() + 1;
        if (dic->PictureFi.isNull())
            return;
        setWindowTitle(m_status.titleWithPage(QStringLiteral("bookpage: ") + dic->ReturnBookPage() +
                                              QStringLiteral("; pdfpage: ") +
                                              dic->ReturnPDFpage()));
    } else {
        setWindowTitle(m_status.titleWithPage(QStringLiteral("pdfpage: ") +
                                              QString::number(ViewerCanvas()->ReturnPageNum())));
        if (dic->PictureFi.isNull())
            return;
    }
    setErrataFi(dic->ReturnErrata());
}

void MainWindow::setErrataFi(const FsItem &note)
{
    m_status.setErrataFi(note);
    m_errataBV->setEnabled(!note.isNull());
}

// Beside the window when the screen leaves room for it, else near the screen's right edge.
void MainWindow::ErrataBV_Action()
{
    const int screenWidth = host().availableScreenWidth();
    const int freeWidth = screenWidth - width();
    const int left = freeWidth < 500 ? screenWidth - 600 : geometry().left() + width() + 20;
    host().showErrataWindow(*this, left);
}

void MainWindow::Canvas1_DoubleClick(int, int) {}

bool MainWindow::Canvas1_MouseDown(int, int)
{
    return true;
}

// Wherever the button is released.
void MainWindow::Canvas1_MouseUp(int, int)
{
    m_host.showAboutWindow();
}

void MainWindow::Canvas1_MouseEnter()
{
    m_canvas1->setCursor(Qt::PointingHandCursor);
}

void MainWindow::Canvas1_MouseExit() {}

void MainWindow::VersionST_Open()
{
    m_versionST->setText(
        QStringLiteral("v. %1.%2.").arg(m_host.majorVersion()).arg(m_host.minorVersion()));
}
