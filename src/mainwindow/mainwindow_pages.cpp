#include "mainwindow/busycursor.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/updownarrows.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/fields.h"
#include "platform/handlerguard.h"
#include "platform/messagesink.h"
#include "platform/numbertext.h"
#include "text/fimodule.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"

#include <algorithm>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QPdfDocument>
#include <QToolButton>
#include <QUrl>

namespace {

const QString tab = QStringLiteral("\t");
const QRect parkedBounds(0, 0, 5, 5);

bool hasExtension(const FsItem &file, QStringView extension)
{
    return Fi_Module::mFiMod_GetExtensionFromFileName(file.name())
               .compare(extension, Qt::CaseInsensitive) == 0;
}

bool isHtmlFile(const FsItem &file)
{
    return hasExtension(file, u"html") || hasExtension(file, u"htm");
}

// The page a link to a PDF names, as PDF viewers read it; the first without one.
qint64 linkedPage(const QUrl &file)
{
    const QString place = file.fragment();
    const qsizetype start = place.startsWith(u"page=") ? 5 : 0;
    return qMax<qint64>(1, NumberText::leadingInteger(place.mid(start)));
}

void park(QWidget &viewer)
{
    viewer.setGeometry(parkedBounds);
    viewer.setVisible(false);
}

// The viewer that is shown takes the bounds of the one that is parked.
void handOver(QWidget &from, QWidget &to)
{
    const QRect area = from.geometry();
    park(from);
    to.setGeometry(area);
    to.setVisible(true);
    to.setEnabled(true);
}

} // namespace

void MainWindow::WordLB_Change()
{
    const int row = m_wordLB->currentIndex().row();
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (row < 0 || !dic)
        return;
    const QString tag = m_wordList->tag(row);
    QString location = tag;
    if (Fields::count(tag, tab) == 2) {
        location = Fields::nth(tag, tab, 1);
        // Relative names in a text entry resolve against a temporary folder of its own.
        m_textHV->showText(dic->ReturnText(NumberText::leadingInteger(Fields::nth(tag, tab, 2))),
                           dic->DictionaryFi.path());
    }
    dic->SetPDFandPage(location);
    ShowPagePicture(dic);
}

void MainWindow::ShowPagePicture(const std::shared_ptr<DicItem> &dic)
{
    if (!dic)
        return;
    followPageKind(*dic);
    QString location;
    if (!dic->PictureFi.isNull() && dic->PictureFi.exists()) {
        m_missingPageFile.clear();
        m_status.pageShown(dic);
        // The timer follows the open dictionary's pages only: no note of it may stay beside a
        // page of another, which the page editor can show.
        if (dic != currentDicItem())
            setErrataFi(FsItem());
        if (m_viewerIndex == 1)
            location = showInHtmlViewer(*dic);
        else if (m_viewerPDFMode == 0)
            location = showInPdfView(*dic);
        else
            showInCanvas(*dic);
    } else {
        reportMissingPageFile(*dic);
    }
    setWindowTitle(location);
    // A page asked for from the keyboard is seen at once, not at the next mouse move.
    activeViewer()->show();
}

// Said once for the file, not again when the same page is asked for once more (a search
// shows its first hit twice) or the next row names the same file. A name that is no file name
// in "mImg" (a page in a sub-folder) is told the same way.
void MainWindow::reportMissingPageFile(const DicItem &dic)
{
    const QString name = dic.PictureFi.isNull() ? dic.pageFileName() : dic.PictureFi.name();
    const QString asked = dic.mImg.path() + u'/' + name;
    if (name.isEmpty() || asked == m_missingPageFile)
        return;
    m_missingPageFile = asked;
    MessageSink::show(QStringLiteral("The page file \"") + name +
                      QStringLiteral("\" does not exist in this dictionary's folder \"mImg\"."));
}

// HTML pages go to the HTML viewer, every other page to the page side. A page of a zip of
// pictures is shown in the canvas, which stands in for the PDF view until the next page
// that is no such zip.
void MainWindow::followPageKind(const DicItem &dic)
{
    const bool html = dic.htmlimage && (dic.PictureFi.isNull() || isHtmlFile(dic.PictureFi));
    if (html && m_viewerIndex == 0)
        m_htmlModeCB->setChecked(true);
    if (!html && m_viewerIndex == 1)
        m_htmlModeCB->setChecked(false);
    if (m_viewerIndex != 0 || !dic.PictureFi.exists())
        return;
    const bool zip = hasExtension(dic.PictureFi, u"zip");
    if (zip && m_viewerPDFMode == 0) {
        m_canvasStandsInForZip = true;
        m_canvasCB->setChecked(true);
    } else if (!zip && m_canvasStandsInForZip) {
        m_canvasStandsInForZip = false;
        m_canvasCB->setChecked(false);
    }
}

// With no page shown the viewer area looks the same whatever the last page was: the page side
// with its controls, in the viewer the user chose.
void MainWindow::backToPageSide()
{
    if (m_viewerIndex == 1)
        m_htmlModeCB->setChecked(false);
    if (m_canvasStandsInForZip) {
        m_canvasStandsInForZip = false;
        m_canvasCB->setChecked(false);
    }
}

// A new document for every page shown; a file that does not open as a PDF is not shown. A page
// outside the document is brought into it, in the dictionary too. Only a regular file is
// read: a pipe named like a page would block the window for good.
QString MainWindow::showInPdfView(DicItem &dic)
{
    if (!dic.PictureFi.isFile())
        return {};
    auto document = std::make_shared<QPdfDocument>();
    const QString path = dic.PictureFi.path();
    if (document->load(path) != QPdfDocument::Error::None || document->pageCount() < 1)
        return {};
    dic.PdfPageNum = std::clamp<qint64>(dic.PdfPageNum, 1, document->pageCount());
    m_pdfView->setDocument(document.get());
    m_pdfDoc = std::move(document);
    if (dic.PDFdisplaysize == 0)
        m_pdfView->fitWholePage();
    else
        m_pdfView->fitWidth();
    // The page's top, where its first headword stands, also when the page is fitted to the
    // width: the dictionary knows no place lower on the page to show.
    m_pdfView->goToPage(int(dic.PdfPageNum - 1));
    return QDir::toNativeSeparators(path);
}

void MainWindow::showInCanvas(const DicItem &dic)
{
    const BusyCursor busy;
    m_viewerCanvas->SetDisplayMode(NewSmartCanvas::DisplayMode(dic.PDFdisplaysize), 1.0);
    m_viewerCanvas->GetPageFromFi(dic.PictureFi, dic.PdfPageNum);
}

// Only HTML pages come here: every other page goes to the page side. The page may draw in
// what its dictionary holds, nothing else.
QString MainWindow::showInHtmlViewer(const DicItem &dic)
{
    if (!dic.PictureFi.isFile())
        return {};
    const QUrl url = QUrl::fromLocalFile(dic.PictureFi.path());
    m_viewerHtml->showPage(url, dic.DictionaryFi.path());
    return url.toString();
}

// A link in a page or a text entry to a page file of the open dictionary shows that page in
// the page viewer, at the page that "#page=N" (or "#N", as the dictionary writes it) names.
// Anything else is told in the viewer: "" when shown, else why not.
QString MainWindow::showLinkedPageFile(const QUrl &file)
{
    const QFileInfo linked(file.toLocalFile());
    const std::shared_ptr<DicItem> dic = currentDicItem();
    if (!dic || QFileInfo(linked.path()).canonicalFilePath() !=
                    QFileInfo(dic->mImg.path()).canonicalFilePath())
        return QStringLiteral("The file \"%1\" is not shown: it is not a page file of this "
                              "dictionary.")
            .arg(linked.fileName());
    runGuarded([&] {
        dic->SetPDFandPage(linked.fileName() + u'#' + QString::number(linkedPage(file)));
        ShowPagePicture(dic);
    });
    return {};
}

void MainWindow::SwitchViewer()
{
    QWidget &pageViewer =
        m_viewerPDFMode == 0 ? *m_viewer : *static_cast<QWidget *>(m_viewerCanvas);
    if (m_viewerIndex == 0) {
        handOver(pageViewer, *m_viewerHtml);
        m_viewerIndex = 1;
    } else {
        handOver(*m_viewerHtml, pageViewer);
        m_viewerIndex = 0;
    }
    const bool pageSideShown = !pageViewer.isHidden();
    m_pdfPageSizeSelection->setVisible(pageSideShown);
    for (qint64 index = 0; index < 4; ++index)
        PageBT(index)->setVisible(pageSideShown);
}

// With the HTML viewer in front both page viewers stay parked; the next switch to the page
// side shows the one chosen here.
void MainWindow::SwitchPDFViewer()
{
    const bool toCanvas = m_viewerPDFMode == 0;
    if (m_viewerIndex == 0) {
        if (toCanvas)
            handOver(*m_viewer, *m_viewerCanvas);
        else
            handOver(*m_viewerCanvas, *m_viewer);
    }
    m_searchOptionBV->setVisible(!toCanvas);
    m_scrollUpDownArrows->setVisible(toCanvas);
    m_scrollTF->setVisible(toCanvas);
    m_viewerPDFMode = toCanvas ? 1 : 0;
}

void MainWindow::HTMLmodeCB_Action()
{
    SwitchViewer();
}

void MainWindow::CanvasCB_Action()
{
    SwitchPDFViewer();
}

void MainWindow::Event_MouseMove(int, int)
{
    activeViewer()->show();
}

// The viewer that holds the viewer area; the others are parked.
QWidget *MainWindow::activeViewer() const
{
    if (m_viewerIndex == 1)
        return m_viewerHtml;
    return m_viewerPDFMode == 0 ? m_viewer : static_cast<QWidget *>(m_viewerCanvas);
}

// Whether the viewer in use shows a page. The HTML viewer is emptied only when a dictionary
// opens: whose page it shows, the status knows.
bool MainWindow::viewerShowsAPage() const
{
    if (m_viewerIndex == 1)
        return true;
    if (m_viewerPDFMode != 0)
        return !ViewerCanvas()->ReturnPictureFi().isNull();
    return m_pdfView && m_pdfView->document() && m_pdfView->currentPage() >= 0;
}
