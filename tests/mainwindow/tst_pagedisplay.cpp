/*
 * Tests of how MainWindow shows the page named by a word-list row: in the PDF view, on the canvas
 * for zip pages, or in the HTML viewer for HTML pages. init builds dictionary D with head words,
 * text lines, a three-page PDF, a file that is no PDF, HTML pages, files in a sub-folder, a zip of
 * pictures and a named pipe. It then shows the window, waits until it is active and chooses the
 * group. showRow puts a single row with a given tag into the word list and selects it. The tests
 * read the viewers, the window title and captured messages; the switching tests check which viewer
 * takes the viewer area and where the others are parked.
 */
#include "common/testregistry.h"
#include "common/viewertext.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/updownarrows.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QPdfDocument>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>
#include <sys/stat.h>

// Showing the page of a word-list row in the PDF view, the canvas or the HTML viewer.
class TestPageDisplay : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowTagsNameThePageAndTheText_data();
    void rowTagsNameThePageAndTheText();
    void everyPageOpensItsOwnDocument();
    void displaySizeFitsThePage_data();
    void displaySizeFitsThePage();
    void pagesThatCannotBeShownLeaveTheViewAsItWas();
    void aMissingPageFileIsNamedOnce();
    void aPageOutsideTheFolderOfPagesIsMissing_data();
    void aPageOutsideTheFolderOfPagesIsMissing();
    void htmlPagesGoToTheHtmlViewerAndBack();
    void zipPagesGoToTheCanvasAndBack();
    void switchingViewersHandsOverTheViewerArea();
    void canvasChosenWhileTheHtmlViewerIsInFront();
    void aMouseMoveShowsTheViewerInUse();
    void aSearchThatFailsLeavesTheListEmpty();

private:
    void showRow(const QString &tag);
    void moveMouseOverTheViewerArea();

    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_window;
};

void TestPageDisplay::init()
{
    m_host = std::make_unique<TestHost>();
    const QString group = m_host->dictionaryGroupFolder().path() + QStringLiteral("/Group");
    // The second head word carries a fourth field "1", and the two text lines are indexed 0 and 1;
    // rows give a text index as a field after the tab.
    DictionaryFixture(group + QStringLiteral("/D"))
        .headWords(QStringLiteral("a"),
                   {QStringLiteral("amo\tamo\t01.pdf#1"), QStringLiteral("ars\tars\t01.pdf#2\t1")})
        .pageIndex({})
        .text({QStringLiteral("zero"), QStringLiteral("one")})
        .pdf(QStringLiteral("01.pdf"), 3)
        .bytes(QStringLiteral("mImg/bad.pdf"), "no PDF at all")
        .htmlPage(QStringLiteral("0012.html"), QStringLiteral("<p>page twelve</p>"))
        .htmlPage(QStringLiteral("library/stdtypes.html"), QStringLiteral("<p>in a sub-folder</p>"))
        .pdf(QStringLiteral("library/01.pdf"), 1)
        .zipOfPictures(QStringLiteral("01.zip"), 2);
    // A FIFO opened for reading blocks until a writer appears; the row naming pipe.pdf must leave
    // the view unchanged without the test hanging.
    QCOMPARE(
        mkfifo(QFile::encodeName(group + QStringLiteral("/D/mImg/pipe.pdf")).constData(), 0600), 0);
    m_window = std::make_unique<MainWindow>(*m_host);
    // A shown, active window gives the viewers real geometry and lets mouse moves reach it.
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    WindowDriving::chooseGroup(*m_window, QStringLiteral("Group"));
    // D, the only dictionary in the group, is current.
    QCOMPARE(m_window->CurrentDicItemNum(), 0);
}

void TestPageDisplay::cleanup()
{
    m_window.reset();
    m_host.reset();
}

// Through the window, as the platform delivers a move. Two points: a move to where the
// pointer already is raises nothing.
void TestPageDisplay::moveMouseOverTheViewerArea()
{
    for (const QPoint at : {QPoint(600, 300), QPoint(610, 310)})
        QTest::mouseMove(m_window->windowHandle(),
                         m_window->centralWidget()->mapTo(m_window.get(), at));
}

void TestPageDisplay::showRow(const QString &tag)
{
    WordListModel &list = *m_window->wordListModel();
    // Replaces every row with one row: shown text "word" and the tag. Selecting it is what asks
    // the window to show the page.
    list.setRows({{QStringLiteral("word"), tag}});
    m_window->WordLB()->setCurrentIndex(list.index(0));
}

void TestPageDisplay::rowTagsNameThePageAndTheText_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<qint64>("pdfPageNum");
    QTest::newRow("page") << "01.pdf#2"
                          << "before" << 1 << qint64(2);
    QTest::newRow("page and text") << "01.pdf#2\t1"
                                   << "one" << 1 << qint64(2);
    QTest::newRow("text index no number") << "01.pdf#3\tabc"
                                          << "zero" << 2 << qint64(3);
    QTest::newRow("past the last page") << "01.pdf#99"
                                        << "before" << 2 << qint64(3);
    QTest::newRow("page 0") << "01.pdf#0"
                            << "before" << 0 << qint64(1);
}

void TestPageDisplay::rowTagsNameThePageAndTheText()
{
    QFETCH(QString, tag);
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(qint64, pdfPageNum);
    // "before" is put in the text viewer so that a row without a text index can be seen to leave
    // it unchanged.
    m_window->TextHV()->showText(QStringLiteral("before"), QString());
    // The title the page display writes, not the one of the status timer.
    m_window->Timer1()->stop();
    showRow(tag);
    QCOMPARE(ViewerText::settled(*m_window->TextHV()), text);
    QCOMPARE(m_window->PDFView()->currentPage(), page);
    QCOMPARE(m_window->currentDicItem()->PdfPageNum, pdfPageNum);
    QVERIFY(m_window->windowTitle().endsWith(QStringLiteral("01.pdf")));
}

void TestPageDisplay::everyPageOpensItsOwnDocument()
{
    showRow(QStringLiteral("01.pdf#1"));
    const std::shared_ptr<QPdfDocument> first = m_window->PDFdoc();
    showRow(QStringLiteral("01.pdf#2"));
    // Showing another page of the same file still makes a new QPdfDocument, and the view points at
    // the window's current one.
    QVERIFY(m_window->PDFdoc() != first);
    QCOMPARE(m_window->PDFView()->document(), m_window->PDFdoc().get());
}

void TestPageDisplay::displaySizeFitsThePage_data()
{
    QTest::addColumn<qint64>("displaySize");
    QTest::addColumn<QPdfView::ZoomMode>("zoom");
    QTest::newRow("whole page") << qint64(0) << QPdfView::ZoomMode::FitInView;
    QTest::newRow("width") << qint64(1) << QPdfView::ZoomMode::FitToWidth;
    QTest::newRow("width, another size") << qint64(2) << QPdfView::ZoomMode::FitToWidth;
}

void TestPageDisplay::displaySizeFitsThePage()
{
    QFETCH(qint64, displaySize);
    QFETCH(QPdfView::ZoomMode, zoom);
    // The mouse move brings the viewer out of hiding, so it has a real size to fit the page to.
    moveMouseOverTheViewerArea();
    QTRY_VERIFY(!m_window->viewer()->isHidden());
    // The size is read when the page is shown: 0 fits the whole page, and 1 and 2 both fit the
    // width.
    m_window->currentDicItem()->PDFdisplaysize = displaySize;
    showRow(QStringLiteral("01.pdf#2"));
    QCOMPARE(m_window->PDFView()->zoomMode(), zoom);
    // The page's top row is in view, also where the page is taller than the view.
    const QScrollBar *scroll = m_window->PDFView()->verticalScrollBar();
    QCOMPARE(scroll->value(), scroll->minimum());
    // Fitting the width makes the page overflow the view, so a range above 0 shows that the scroll
    // bar really sits at the top of a scrollable page.
    if (zoom == QPdfView::ZoomMode::FitToWidth)
        QVERIFY(scroll->maximum() > 0);
}

void TestPageDisplay::pagesThatCannotBeShownLeaveTheViewAsItWas()
{
    showRow(QStringLiteral("01.pdf#2"));
    const QPdfDocument *shown = m_window->PDFView()->document();
    // Content that is no PDF, a file that is not there, and a named pipe: each leaves the earlier
    // document at its page 1 (tag "#2") and empties the title.
    for (const QString &tag : {QStringLiteral("bad.pdf#1"), QStringLiteral("missing.pdf#1"),
                               QStringLiteral("pipe.pdf#1")}) {
        showRow(tag);
        QCOMPARE(m_window->PDFView()->document(), shown);
        QCOMPARE(m_window->PDFView()->currentPage(), 1);
        QCOMPARE(m_window->windowTitle(), QString());
    }
}

// Said once for the file, however often it is asked for in a row, and again once another
// page was shown in between.
void TestPageDisplay::aMissingPageFileIsNamedOnce()
{
    const QString missing =
        QStringLiteral("The page file \"01-old.pdf\" does not exist in this dictionary's folder "
                       "\"mImg\".");
    MessageCapture messages;
    showRow(QStringLiteral("01-old.pdf#2"));
    // Asking again for the same item, and then for another page of the same missing file, adds no
    // message.
    m_window->ShowPagePicture(m_window->currentDicItem());
    showRow(QStringLiteral("01-old.pdf#3"));
    QCOMPARE(messages.messages(), QStringList{missing});
    // Showing a page that exists in between makes the next miss of the same file be told again.
    showRow(QStringLiteral("01.pdf#1"));
    showRow(QStringLiteral("01-old.pdf#1"));
    QCOMPARE(messages.messages(), QStringList({missing, missing}));
}

void TestPageDisplay::aPageOutsideTheFolderOfPagesIsMissing_data()
{
    // The name in the message drops a PDF's "#page", as with "library/01.pdf#1" told as
    // "library/01.pdf", but an HTML tag is told whole, "#section" included.
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::newRow("HTML page in a sub-folder") << "library/stdtypes.html"
                                               << "library/stdtypes.html";
    QTest::newRow("PDF in a sub-folder") << "library/01.pdf#1"
                                         << "library/01.pdf";
    QTest::newRow("PDF beside the folder") << "../mImg/01.pdf#1"
                                           << "../mImg/01.pdf";
    QTest::newRow("HTML page with a place in it") << "0012.html#section"
                                                  << "0012.html#section";
}

// Pages sit directly in "mImg" and are shown whole: a page named by a path or with a place in
// it, even one that leads to a file, is told as missing, and the page shown before stays.
void TestPageDisplay::aPageOutsideTheFolderOfPagesIsMissing()
{
    QFETCH(QString, tag);
    QFETCH(QString, name);
    showRow(QStringLiteral("01.pdf#2"));
    const QPdfDocument *shown = m_window->PDFView()->document();
    MessageCapture messages;
    showRow(tag);
    QCOMPARE(
        messages.messages(),
        QStringList(QStringLiteral("The page file \"") + name +
                    QStringLiteral("\" does not exist in this dictionary's folder \"mImg\".")));
    QCOMPARE(m_window->windowTitle(), QString());
    QCOMPARE(m_window->PDFView()->document(), shown);
}

void TestPageDisplay::htmlPagesGoToTheHtmlViewerAndBack()
{
    const QRect area = m_window->viewer()->geometry();
    // The title the page display writes, not the one of the status timer, which may tick while
    // the engine starts.
    m_window->Timer1()->stop();
    showRow(QStringLiteral("0012.html"));
    // Index 1 is the HTML side, and the HTML mode check box follows it.
    QCOMPARE(m_window->ViewerIndex(), 1);
    QVERIFY(m_window->HTMLmodeCB()->isChecked());
    HtmlViewer &html = *m_window->Viewer_html();
    // The HTML viewer takes the same rectangle the page viewer had.
    QCOMPARE(html.geometry(), area);
    QCOMPARE(m_window->windowTitle(), html.url().toString());
    QVERIFY(ViewerText::settled(html).contains(QStringLiteral("page twelve")));

    showRow(QStringLiteral("01.pdf#1"));
    QCOMPARE(m_window->ViewerIndex(), 0);
    QVERIFY(!m_window->HTMLmodeCB()->isChecked());
    QCOMPARE(m_window->viewer()->geometry(), area);

    // A missing page still brings the HTML viewer, which keeps what it showed.
    showRow(QStringLiteral("gone.html"));
    QCOMPARE(m_window->ViewerIndex(), 1);
    QVERIFY(ViewerText::settled(html).contains(QStringLiteral("page twelve")));
    QCOMPARE(m_window->windowTitle(), QString());

    // A PDF page asked of the HTML viewer goes to the page side.
    m_window->currentDicItem()->PictureFi =
        m_window->currentDicItem()->mImg.child(QStringLiteral("01.pdf"));
    m_window->currentDicItem()->PdfPageNum = 3;
    m_window->ShowPagePicture(m_window->currentDicItem());
    QCOMPARE(m_window->ViewerIndex(), 0);
    // Stored page 3 is the view's 0-based page 2.
    QCOMPARE(m_window->PDFView()->currentPage(), 2);
}

void TestPageDisplay::zipPagesGoToTheCanvasAndBack()
{
    const QRect area = m_window->viewer()->geometry();
    showRow(QStringLiteral("01.zip#2"));
    // PDF mode 1 is the canvas, and its check box follows it; a zip page leaves the title empty.
    QCOMPARE(m_window->ViewerPDFMode(), 1);
    QVERIFY(m_window->CanvasCB()->isChecked());
    NewSmartCanvas &canvas = *m_window->ViewerCanvas();
    QCOMPARE(canvas.geometry(), area);
    QVERIFY(!canvas.picture().isNull());
    QCOMPARE(m_window->windowTitle(), QString());

    showRow(QStringLiteral("01.pdf#1"));
    QCOMPARE(m_window->ViewerPDFMode(), 0);
    QVERIFY(!m_window->CanvasCB()->isChecked());
    QCOMPARE(m_window->viewer()->geometry(), area);
    // Going back to a PDF page puts the PDF view into the area and hides the canvas.
    QVERIFY(canvas.isHidden());
}

void TestPageDisplay::switchingViewersHandsOverTheViewerArea()
{
    MainWindow &w = *m_window;
    const QRect area = w.viewer()->geometry();
    // SwitchViewer toggles between the page side (index 0) and the HTML side (index 1). The viewer
    // put away is hidden and parked at QRect(0, 0, 5, 5), and the page-side controls hide with it
    // while the search options stay.
    w.SwitchViewer();
    QCOMPARE(w.ViewerIndex(), 1);
    QVERIFY(w.viewer()->isHidden());
    QCOMPARE(w.viewer()->geometry(), QRect(0, 0, 5, 5));
    QVERIFY(w.PDFPageSizeSelection()->isHidden());
    QVERIFY(w.PageBT(3)->isHidden());
    QVERIFY(!w.SearchOptionBV()->isHidden());
    w.SwitchViewer();
    QCOMPARE(w.viewer()->geometry(), area);
    QVERIFY(!w.viewer()->isHidden());
    QCOMPARE(w.Viewer_html()->geometry(), QRect(0, 0, 5, 5));
    QVERIFY(w.Viewer_html()->isHidden());
    QVERIFY(!w.PageBT(0)->isHidden());

    // SwitchPDFViewer moves the canvas into the area, hides the search options and shows the
    // scroll arrows and field. A second call gives the area back to the PDF view and hides the
    // field again.
    w.SwitchPDFViewer();
    QCOMPARE(w.ViewerCanvas()->geometry(), area);
    QVERIFY(w.SearchOptionBV()->isHidden());
    QVERIFY(!w.ScrollUpDownArrows()->isHidden());
    QVERIFY(!w.ScrollTF()->isHidden());
    w.SwitchPDFViewer();
    QCOMPARE(w.viewer()->geometry(), area);
    QVERIFY(!w.SearchOptionBV()->isHidden());
    QVERIFY(w.ScrollTF()->isHidden());
}

// Both page viewers stay parked; the canvas comes with the next switch to the page side.
void TestPageDisplay::canvasChosenWhileTheHtmlViewerIsInFront()
{
    MainWindow &w = *m_window;
    const QRect area = w.viewer()->geometry();
    w.SwitchViewer();
    // Choosing the canvas while the HTML viewer is in front sets mode 1 but leaves the canvas
    // hidden.
    w.SwitchPDFViewer();
    QCOMPARE(w.ViewerPDFMode(), 1);
    QVERIFY(w.ViewerCanvas()->isHidden());
    QVERIFY(!w.Viewer_html()->isHidden());
    // This switch back to the page side brings the canvas into the area instead of the PDF view.
    w.SwitchViewer();
    QCOMPARE(w.ViewerCanvas()->geometry(), area);
    QVERIFY(!w.ViewerCanvas()->isHidden());
    QVERIFY(w.viewer()->isHidden());
}

void TestPageDisplay::aMouseMoveShowsTheViewerInUse()
{
    // After init the page viewer is still hidden.
    QVERIFY(m_window->viewer()->isHidden());
    moveMouseOverTheViewerArea();
    // QTRY_VERIFY polls, so the viewer may be shown while later events are handled. Only the
    // viewer of the current mode comes out; the canvas and the HTML viewer stay hidden.
    QTRY_VERIFY(!m_window->viewer()->isHidden());
    QVERIFY(m_window->ViewerCanvas()->isHidden());
    QVERIFY(m_window->Viewer_html()->isHidden());
}

// The search word is no valid pattern in the Normal mode.
void TestPageDisplay::aSearchThatFailsLeavesTheListEmpty()
{
    m_window->SearchTF()->setText(QStringLiteral("a"));
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(*m_window));
    // In the starting mode "a" lists both head words, amo and ars, so there are rows for the
    // failed search to clear.
    QCOMPARE(m_window->wordListModel()->rowCount(), 2);
    WindowDriving::clickSegment(*m_window->SearchTypeSC(), int(SearchMode::Normal));
    // The group opened by "(" is never closed.
    m_window->SearchTF()->setText(QStringLiteral("a("));
    MessageCapture messages;
    QTest::keyClick(m_window->SearchTF(), Qt::Key_Return);
    QVERIFY(WindowDriving::workEnds(*m_window));
    QCOMPARE(messages.messages(), QStringList(QStringLiteral("Something wrong.")));
    // Both the model and the list view's model are empty, so the two earlier rows are gone after
    // the failure.
    QCOMPARE(m_window->wordListModel()->rowCount(), 0);
    QCOMPARE(m_window->WordLB()->model()->rowCount(), 0);
}

LEXVANE_REGISTER_TEST(TestPageDisplay)
#include "tst_pagedisplay.moc"
