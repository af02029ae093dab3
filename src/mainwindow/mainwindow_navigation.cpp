#include "mainwindow/mainwindow.h"
#include "mainwindow/segmentedcontrol.h"
#include "platform/fields.h"
#include "platform/numbertext.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"

#include <cmath>
#include <QLineEdit>
#include <stdexcept>

namespace {

enum PageCommand : qint64 {
    PreviousPage = 0,
    NextPage = 1,
    PageTop = 2,
    PageBottom = 3,
    Forward = 4,
    Backward = 5,
    FirstPage = 6,
    LastPage = 7,
};

const QString tab = QStringLiteral("\t");

void runInHtmlViewer(HtmlViewer &viewer, qint64 command)
{
    if (command == Forward)
        viewer.forward();
    else if (command == Backward)
        viewer.back();
}

void runInPdfView(MainWindow &window, MyPDFView &view, qint64 command)
{
    switch (command) {
    case PreviousPage:
        view.goToPreviousPage();
        window.PDFPageUpDown(0);
        break;
    case NextPage:
        view.goToNextPage();
        window.PDFPageUpDown(0);
        break;
    case PageTop:
        window.PDFPageUpDown(0);
        break;
    case PageBottom:
        window.PDFPageUpDown(1);
        break;
    case Forward:
        view.goForward();
        break;
    case Backward:
        view.goBack();
        break;
    case FirstPage:
        view.goToFirstPage();
        break;
    case LastPage:
        view.goToLastPage();
        break;
    default:
        break;
    }
}

void runInCanvas(NewSmartCanvas &canvas, qint64 command)
{
    using Step = NewSmartCanvas::PageStep;
    switch (command) {
    case PreviousPage:
        canvas.PageManipulation(Step::PreviousPage);
        break;
    case NextPage:
        canvas.PageManipulation(Step::NextPage);
        break;
    case PageTop:
        canvas.Scroll_Vertical(NewSmartCanvas::Direction::Up);
        break;
    case PageBottom:
        canvas.Scroll_Vertical(NewSmartCanvas::Direction::Down);
        break;
    case FirstPage:
        canvas.PageManipulation(Step::FirstPage);
        break;
    case LastPage:
        canvas.PageManipulation(Step::LastPage);
        break;
    default:
        break;
    }
}

qint64 scrollUnits(const QLineEdit &speedField)
{
    return qint64(std::trunc(10.0 * NumberText::leadingNumber(speedField.text())));
}

} // namespace

void MainWindow::PageBT_Action(qint64 index)
{
    PDFPage(index);
}

bool MainWindow::_PageManipulation_Action(qint64 index)
{
    PDFPage(index);
    return true;
}

// Commands move only within the page file shown. In the HTML viewer, where links lead from
// page to page, Forward and Backward go through the pages it showed.
void MainWindow::PDFPage(qint64 command)
{
    if (m_viewerIndex == 1)
        runInHtmlViewer(*m_viewerHtml, command);
    if (m_viewerIndex != 0 || !m_pdfView)
        return;
    if (m_viewerPDFMode == 0)
        runInPdfView(*this, *m_pdfView, command);
    else
        runInCanvas(*ViewerCanvas(), command);
}

void MainWindow::PDFPageUpDown(qint64 where)
{
    if (m_viewerIndex != 0 || !m_pdfDoc || !m_pdfView)
        return;
    if (where == 0)
        m_pdfView->scrollToPageTop();
    else
        m_pdfView->scrollToPageBottom();
}

void MainWindow::ScrollUpDownArrows_Up()
{
    ViewerCanvas()->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Up, scrollUnits(*ScrollTF()));
}

void MainWindow::ScrollUpDownArrows_Down()
{
    ViewerCanvas()->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down,
                                          scrollUnits(*ScrollTF()));
}

// Setting "2" raises this handler again, and "2" passes.
void MainWindow::ScrollTF_TextChange()
{
    const double speed = NumberText::leadingNumber(ScrollTF()->text());
    if (speed > 0 && speed < 10)
        return;
    ScrollTF()->setText(QStringLiteral("2"));
}

// The size lives in the dictionary and in its group line; the line reaches the group file
// at the next save.
void MainWindow::PDFPageSizeSelection_Action(qint64)
{
    const qint64 size = PDFPageSizeSelection()->isSelected(0) ? 0 : 1;
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (!dic)
        return;
    dic->PDFdisplaysize = size;
    if (m_currentDicItemNum >= m_dictionaryGroupPref.size())
        throw std::out_of_range("no group line for the dictionary");
    QString &line = m_dictionaryGroupPref[m_currentDicItemNum];
    if (Fields::count(line, tab) < 2)
        throw std::out_of_range("group line without an opened flag");
    line =
        Fields::nth(line, tab, 1) + tab + Fields::nth(line, tab, 2) + tab + QString::number(size);
    ShowPagePicture(dic);
}

// A line is a page location, a TAB and a label. A line whose file is missing, or is no plain
// name inside the page folder, shows nothing. An HTML page goes to the HTML viewer.
void MainWindow::ContentsBV_Action(qint64 row)
{
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (!dic || row < 0 || row >= dic->TOC.size())
        return;
    const QString location = Fields::nth(dic->TOC.at(row), tab, 1);
    if (!dic->mImg.child(Fields::nth(location, QStringLiteral("#"), 1)).exists())
        return;
    dic->SetPDFandPage(location);
    ShowPagePicture(dic);
}
