/*
 * Tests the page commands of the main window in each viewer: the PDF view, the canvas that draws
 * one page picture, and the HTML viewer. runCommand sends commands 0 to 3 through their page
 * buttons and the rest through handleMenuCommand("PageManipulation"). Going by the data tables,
 * commands 0 to 7 are previous, next, page top, page bottom, forward, backward, first page and
 * last page. A fixture dictionary with a four-page PDF, three HTML pages and an eleven-line table
 * of contents is built once per run. Further tests cover the scroll speed field and its arrows,
 * the page size selector and its field in the group line, and the contents menu.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewertext.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/segmentedcontrol.h"
#include "mainwindow/updownarrows.h"
#include "platform/messagesink.h"
#include "shownpage.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// The PDF view counts pages from 0, while showPage, the canvas and PdfPageNum count from 1, so the
// last page is 3 in one and 4 in the others.
constexpr int pageCount = 4;

// What a test checks of the vertical scroll bar after a command: at its minimum, at its maximum,
// or not checked.
enum Place { Top, Bottom, Anywhere };

// Commands 0 to 3 through their page buttons, the others through the PDF menu.
void runCommand(MainWindow &window, int command)
{
    if (command < 4)
        QTest::mouseClick(window.PageBT(command), Qt::LeftButton);
    else
        QVERIFY(window.handleMenuCommand(QStringLiteral("PageManipulation"), command));
}

// The canvas chosen as the page viewer, with the viewer area.
NewSmartCanvas &showCanvas(MainWindow &window)
{
    // Shown so that the canvas is laid out; callers size their test pictures from canvas.height().
    window.show();
    window.CanvasCB()->setChecked(true);
    return *window.ViewerCanvas();
}

} // namespace

// Needed so that Place can be a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(Place)

class TestNavigation : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_tmp;
    FsItem m_folder;

private slots:
    void initTestCase();
    void pdfViewCommands_data();
    void pdfViewCommands();
    void forwardAndBackwardFollowTheViewHistory();
    void canvasCommands_data();
    void canvasCommands();
    void canvasPageTopAndBottomScrollByAScreen();
    void commandsBeforeAnyPageDoNothing();
    void commandsDoNothingInTheHtmlViewer();
    void forwardAndBackwardGoThroughTheHtmlPagesShown();
    void scrollArrowsMoveByTheSpeed_data();
    void scrollArrowsMoveByTheSpeed();
    void invalidSpeedBecomesTwo_data();
    void invalidSpeedBecomesTwo();
    void sizeSelectorRecordsTheSizeInTheGroupLine();
    void sizeSelectorIsKeptInTheGroupFile();
    void sizeSelectorWithoutDictionaryChangesNothing();
    void sizeSelectorOnAShortGroupLineFails();
    void contentsRowSetsItsPage_data();
    void contentsRowSetsItsPage();
};

void TestNavigation::initTestCase()
{
    QVERIFY(m_tmp.isValid());
    DictionaryFixture dic(m_tmp.filePath(QStringLiteral("Dic")));
    // The order of the contents lines sets the menu rows: the first line is row 0, "01.pdf#4
    // Last". The lines cover parsing cases: leading zeros, a second #, an empty or non-numeric
    // page, a line with no tab, a missing file, a name that climbs out with "..", and a repeated
    // label.
    dic.pdf(QStringLiteral("01.pdf"), pageCount)
        .htmlPage(QStringLiteral("intro.html"), QStringLiteral("<p>Introduction</p>"))
        .htmlPage(QStringLiteral("0001.html"), QStringLiteral("<p>page one</p>"))
        .htmlPage(QStringLiteral("0002.html"), QStringLiteral("<p>page two</p>"))
        .toc({QStringLiteral("01.pdf#4\tLast"), QStringLiteral("01.pdf#3\tLettre C"),
              QStringLiteral("01.pdf#003\tPreface"), QStringLiteral("01.pdf#2#9\tOdd"),
              QStringLiteral("01.pdf#\tCover"), QStringLiteral("01.pdf#x\tA"),
              QStringLiteral("intro.html\tIntroduction"), QStringLiteral("intro.html"),
              QStringLiteral("99.pdf#2\tGone"), QStringLiteral("../Dic/mImg/01.pdf#2\tEvil"),
              QStringLiteral("01.pdf#2\tLast")});
    m_folder = dic.folder();
}

void TestNavigation::pdfViewCommands_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("page");
    QTest::addColumn<Place>("place");
    const int last = pageCount - 1;
    QTest::newRow("previous on the first page stays there") << 0 << 0 << 0 << Top;
    QTest::newRow("previous on the last page") << last << 0 << last - 1 << Top;
    QTest::newRow("next on the first page") << 0 << 1 << 1 << Top;
    QTest::newRow("next on the last page stays there") << last << 1 << last << Top;
    QTest::newRow("page top, first page") << 0 << 2 << 0 << Top;
    QTest::newRow("page top, last page") << last << 2 << last << Top;
    QTest::newRow("page bottom, first page") << 0 << 3 << 0 << Bottom;
    QTest::newRow("page bottom, last page") << last << 3 << last << Bottom;
    // With no history, forward and backward leave the page alone, so the scroll position is not
    // checked.
    QTest::newRow("forward without history") << last << 4 << last << Anywhere;
    QTest::newRow("backward without history") << 0 << 5 << 0 << Anywhere;
    QTest::newRow("first page from the last") << last << 6 << 0 << Top;
    // Already on the first page, nothing moves, so the scroll bar keeps its middle position and is
    // not checked.
    QTest::newRow("first page on the first") << 0 << 6 << 0 << Anywhere;
    QTest::newRow("last page from the first") << 0 << 7 << last << Top;
    QTest::newRow("last page on the last") << last << 7 << last << Anywhere;
}

// Fitted to the width, a page is taller than the view, so its top and bottom differ.
void TestNavigation::pdfViewCommands()
{
    QFETCH(int, start);
    QFETCH(int, command);
    QFETCH(int, page);
    QFETCH(Place, place);
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    // showPage counts from 1, so start 0 shows the first page.
    ShownPage::showPage(window, dic, QStringLiteral("01.pdf"), start + 1);
    window.PDFView()->fitWidth();
    QScrollBar *scroll = window.PDFView()->verticalScrollBar();
    QVERIFY(scroll->maximum() > 0);
    // Halfway down, so that moving to the top or to the bottom changes the value.
    scroll->setValue(scroll->maximum() / 2);

    runCommand(window, command);
    QCOMPARE(window.PDFView()->currentPage(), page);
    if (place == Top)
        QCOMPARE(scroll->value(), scroll->minimum());
    if (place == Bottom)
        QCOMPARE(scroll->value(), scroll->maximum());
}

void TestNavigation::forwardAndBackwardFollowTheViewHistory()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    ShownPage::showPage(window, dic, QStringLiteral("01.pdf"), 1);
    // Pairs of command and expected 0-based page: next, next reach page 2; three backward steps go
    // 1, 0, 0, the last one having nothing left; two forward steps return to 1 and 2.
    const QList<QPair<int, int>> steps{{1, 1}, {1, 2}, {5, 1}, {5, 0}, {5, 0}, {4, 1}, {4, 2}};
    for (auto [command, page] : steps) {
        runCommand(window, command);
        QCOMPARE(window.PDFView()->currentPage(), page);
    }
}

void TestNavigation::canvasCommands_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("page");
    // Canvas page numbers count from 1.
    QTest::newRow("previous on the first page stays there") << 1 << 0 << 1;
    QTest::newRow("previous on the last page") << pageCount << 0 << pageCount - 1;
    QTest::newRow("next on the first page") << 1 << 1 << 2;
    QTest::newRow("next on the last page stays there") << pageCount << 1 << pageCount;
    // Forward and backward have no effect in the canvas, which matches their items being off in
    // canvas mode.
    QTest::newRow("forward does nothing") << 2 << 4 << 2;
    QTest::newRow("backward does nothing") << 2 << 5 << 2;
    QTest::newRow("first page from the last") << pageCount << 6 << 1;
    QTest::newRow("first page on the first") << 1 << 6 << 1;
    QTest::newRow("last page from the first") << 1 << 7 << pageCount;
    QTest::newRow("last page on the last") << pageCount << 7 << pageCount;
}

void TestNavigation::canvasCommands()
{
    QFETCH(int, start);
    QFETCH(int, command);
    QFETCH(int, page);
    TestHost host;
    MainWindow window(host);
    NewSmartCanvas &canvas = showCanvas(window);
    MessageCapture messages;
    // Loads the start page of the PDF in the dictionary's mImg folder.
    QVERIFY(canvas.GetPageFromFi(m_folder.child("mImg").child("01.pdf"), start));
    // Rendering finishes later, so the test waits up to 30 seconds before sending the command.
    QTRY_VERIFY_WITH_TIMEOUT(!canvas.isRendering(), 30000);
    runCommand(window, command);
    QCOMPARE(canvas.ReturnPageNum(), page);
    // No command may report a message, even at the first or last page.
    QCOMPARE(messages.messages(), QStringList());
}

// One screen less 10 picture pixels each way, stopping at the edges.
void TestNavigation::canvasPageTopAndBottomScrollByAScreen()
{
    TestHost host;
    MainWindow window(host);
    NewSmartCanvas &canvas = showCanvas(window);
    // At ratio 1.0 the expected offsets are worked out in picture pixels, using the canvas height.
    canvas.SetDisplayMode(NewSmartCanvas::DisplayMode::GivenRatio, 1.0);
    QImage tall(200, 3 * canvas.height(), QImage::Format_RGB32);
    tall.fill(Qt::white);
    canvas.SetPicture(tall);
    // For a canvas 300 high: step 290 and bottom 600. Page bottom scrolls to 290, 580, then stops
    // at 600; page top scrolls to 310, 20, then stops at 0.
    const int step = canvas.height() - 10;
    const int bottom = tall.height() - canvas.height();
    const QList<QPair<int, int>> steps{{3, step},          {3, 2 * step},          {3, bottom},
                                       {2, bottom - step}, {2, bottom - 2 * step}, {2, 0}};
    for (auto [command, y] : steps) {
        runCommand(window, command);
        QCOMPARE(canvas.scrollPosition().y(), y);
    }
}

// Neither a view without a document nor a canvas without a page file moves or complains.
void TestNavigation::commandsBeforeAnyPageDoNothing()
{
    TestHost host;
    MainWindow window(host);
    window.show();
    MessageCapture messages;
    // Runs every command once in the PDF view and once in the canvas, both without a page.
    for (bool canvas : {false, true}) {
        window.CanvasCB()->setChecked(canvas);
        // Return values are ignored: only the absence of movement and of messages is checked.
        for (int command = 0; command <= 8; ++command)
            window.handleMenuCommand(QStringLiteral("PageManipulation"), command);
    }
    // -1 means that no page has ever been shown.
    QCOMPARE(window.PDFView()->currentPage(), -1);
    QCOMPARE(window.ViewerCanvas()->ReturnPageNum(), -1);
    QCOMPARE(messages.messages(), QStringList());
}

void TestNavigation::commandsDoNothingInTheHtmlViewer()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    // Page 2 of the file, which is page 1 in the PDF view.
    ShownPage::showPage(window, dic, QStringLiteral("01.pdf"), 2);
    window.HTMLmodeCB()->setChecked(true);
    for (int command = 0; command <= 7; ++command)
        window.handleMenuCommand(QStringLiteral("PageManipulation"), command);
    // Switching to the HTML viewer did not unload the PDF, and none of the commands moved it.
    QCOMPARE(window.PDFView()->currentPage(), 1);
}

void TestNavigation::forwardAndBackwardGoThroughTheHtmlPagesShown()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    for (const QString &page : {QStringLiteral("one"), QStringLiteral("two")}) {
        // Sets the page file on the dictionary and then shows it, so the HTML viewer shows
        // 0001.html and then 0002.html.
        dic->SetPDFandPage(page == u"one" ? QStringLiteral("0001.html")
                                          : QStringLiteral("0002.html"));
        window.ShowPagePicture(dic);
        // The HTML page loads later, so the test waits for its text before going on.
        QVERIFY(ViewerText::waitFor(*window.Viewer_html(), QStringLiteral("page ") + page));
    }

    // Backward returns to the page shown before, and forward goes back to the later one.
    window.handleMenuCommand(QStringLiteral("PageManipulation"), 5);
    QVERIFY(ViewerText::waitFor(*window.Viewer_html(), QStringLiteral("page one")));
    window.handleMenuCommand(QStringLiteral("PageManipulation"), 4);
    QVERIFY(ViewerText::waitFor(*window.Viewer_html(), QStringLiteral("page two")));
}

void TestNavigation::scrollArrowsMoveByTheSpeed_data()
{
    QTest::addColumn<QString>("speed");
    QTest::addColumn<int>("pixels");
    // Each arrow click moves by the speed times 10, cut to a whole number: 9.99 gives 99.9, which
    // becomes 99, and 0.05 gives 0.5, which becomes 0.
    QTest::newRow("the starting speed") << "4" << 40;
    QTest::newRow("a half") << "0.5" << 5;
    QTest::newRow("fraction cut off") << "9.99" << 99;
    QTest::newRow("too slow to move") << "0.05" << 0;
}

void TestNavigation::scrollArrowsMoveByTheSpeed()
{
    QFETCH(QString, speed);
    QFETCH(int, pixels);
    TestHost host;
    MainWindow window(host);
    NewSmartCanvas &canvas = showCanvas(window);
    canvas.SetDisplayMode(NewSmartCanvas::DisplayMode::GivenRatio, 1.0);
    QImage tall(200, 3 * canvas.height(), QImage::Format_RGB32);
    tall.fill(Qt::white);
    canvas.SetPicture(tall);
    window.ScrollTF()->setText(speed);
    // The two arrows are taken in the order findChildren returns them; the second scrolls down and
    // the first scrolls up.
    const QList<QToolButton *> arrows = window.ScrollUpDownArrows()->findChildren<QToolButton *>();
    QCOMPARE(arrows.size(), 2);
    QTest::mouseClick(arrows.at(1), Qt::LeftButton);
    QTest::mouseClick(arrows.at(1), Qt::LeftButton);
    // Two clicks down, then one up, leave one step below the top.
    QCOMPARE(canvas.scrollPosition().y(), 2 * pixels);
    QTest::mouseClick(arrows.at(0), Qt::LeftButton);
    QCOMPARE(canvas.scrollPosition().y(), pixels);
}

void TestNavigation::invalidSpeedBecomesTwo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // From these rows and the speeds used above, 9, 9.99 and 0.5 are kept, while 10, 0, negatives,
    // text and an empty field become 2.
    QTest::newRow("ten") << "10"
                         << "2";
    QTest::newRow("zero") << "0"
                          << "2";
    QTest::newRow("negative") << "-3"
                              << "2";
    QTest::newRow("no number") << "abc"
                               << "2";
    QTest::newRow("empty") << ""
                           << "2";
    QTest::newRow("nine") << "9"
                          << "9";
    QTest::newRow("a fraction") << "0.5"
                                << "0.5";
}

void TestNavigation::invalidSpeedBecomesTwo()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    TestHost host;
    MainWindow window(host);
    // The field starts at 4.
    QCOMPARE(window.ScrollTF()->text(), QStringLiteral("4"));
    // setText alone triggers the check, with no editing signal sent by the test.
    window.ScrollTF()->setText(typed);
    QCOMPARE(window.ScrollTF()->text(), kept);
}

// Only the current dictionary's line changes, and loses any field after the third.
void TestNavigation::sizeSelectorRecordsTheSizeInTheGroupLine()
{
    TestHost host;
    MainWindow window(host);
    // Two group lines of the form name, number, size; the first row is left current, and its
    // dictionary is open since currentDicItem is checked non-null.
    window.fillDicPU({m_folder, m_folder.parent().child(QStringLiteral("B"))},
                     {QStringLiteral("Dic\t1\t0\textra"), QStringLiteral("B\t0\t0")});
    auto dic = window.currentDicItem();
    QVERIFY(dic);
    window.show();
    WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 1);
    QCOMPARE(dic->PDFdisplaysize, 1);
    // The third field of the current line becomes the segment number and "extra" is dropped; B's
    // line is not changed.
    QCOMPARE(window.DictionaryGroupPref(),
             QStringList({QStringLiteral("Dic\t1\t1"), QStringLiteral("B\t0\t0")}));
    WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 0);
    QCOMPARE(dic->PDFdisplaysize, 0);
    QCOMPARE(window.DictionaryGroupPref().first(), QStringLiteral("Dic\t1\t0"));
}

// The line reaches the group file when the window closes, and the next listing of the group
// opens the dictionary at that size.
void TestNavigation::sizeSelectorIsKeptInTheGroupFile()
{
    TestHost host;
    // The dictionary is placed inside group G, so choosing G lists and opens it.
    DictionaryFixture(host.groupPath(QStringLiteral("G")) + QStringLiteral("/Dic"))
        .pdf(QStringLiteral("01.pdf"), 1);
    {
        MainWindow window(host);
        WindowDriving::chooseGroup(window, QStringLiteral("G"));
        QCOMPARE(window.CurrentDicItemNum(), 0);
        window.show();
        WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 1);
        // Closing writes the group file; the inner scope destroys this window before the file is
        // read.
        window.close();
    }
    // The file holds exactly the one line, with no line end after it.
    QCOMPARE(TestFiles::fileBytes(host.groupPrefPath(QStringLiteral("G"))), "Dic\t1\t1");
    MainWindow window(host);
    // Before any group is chosen, a new window shows size 0; the saved size appears only after the
    // group is listed again.
    QCOMPARE(window.PDFPageSizeSelection()->selectedSegment(), 0);
    WindowDriving::chooseGroup(window, QStringLiteral("G"));
    QCOMPARE(window.currentDicItem()->PDFdisplaysize, 1);
    QCOMPARE(window.PDFPageSizeSelection()->selectedSegment(), 1);
}

// A group whose first entry failed to open, or an entry not opened yet.
void TestNavigation::sizeSelectorWithoutDictionaryChangesNothing()
{
    TestHost host;
    MainWindow window(host);
    const QTemporaryDir group;
    const FsItem broken(group.filePath(QStringLiteral("Dic")));
    // Replacing the PageIndex file with a folder of the same name makes this dictionary fail to
    // open.
    DictionaryFixture(broken.path()).pdf(QStringLiteral("01.pdf"), 1).pageIndex({});
    QVERIFY(QFile::remove(broken.child(QStringLiteral("PageIndex")).path()));
    QVERIFY(QDir().mkpath(broken.child(QStringLiteral("PageIndex")).path()));
    // Listed with size 1 in its line but not opened.
    ShownPage::listUnopened(window, {broken}, {QStringLiteral("Dic\t1\t0")});
    window.show();
    MessageCapture messages;
    // A click with no open dictionary must neither change the line nor report anything.
    WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 1);
    {
        // Opening the broken dictionary is expected to report a failure; this inner capture takes
        // those messages, so the outer one only sees what the clicks report.
        const MessageCapture failedOpening;
        window.DicPU()->setCurrentIndex(0);
        // The row stays selected even though opening failed.
        QCOMPARE(window.CurrentDicItemNum(), 0);
    }
    WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 0);
    // Neither click, before or after the failed opening, touched the line.
    QCOMPARE(window.DictionaryGroupPref(), QStringList{QStringLiteral("Dic\t1\t0")});
    QCOMPARE(messages.messages(), QStringList());
}

void TestNavigation::sizeSelectorOnAShortGroupLineFails()
{
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    // A group line with no tabs has no size field to replace.
    window.replaceCurrentGroupLine(QStringLiteral("Dic"));
    window.show();
    MessageCapture messages;
    WindowDriving::clickSegment(*window.PDFPageSizeSelection(), 1);
    // The error is reported, yet the dictionary still takes the new size while the line stays as
    // it was.
    QCOMPARE(messages.messages(), QStringList{QStringLiteral("Something wrong.")});
    QCOMPARE(dic->PDFdisplaysize, 1);
    QCOMPARE(window.DictionaryGroupPref(), QStringList{QStringLiteral("Dic")});
}

void TestNavigation::contentsRowSetsItsPage_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("page");
    // The row is the contents line's position; "01.pdf#3" gives page 3.
    QTest::newRow("file and page") << 1 << "Lettre C"
                                   << "01.pdf" << 3;
    // "#003" also gives page 3.
    QTest::newRow("leading zeros") << 2 << "Preface"
                                   << "01.pdf" << 3;
    // "#2#9" reads only up to the second #, so page 2.
    QTest::newRow("page up to the next #") << 3 << "Odd"
                                           << "01.pdf" << 2;
    QTest::newRow("no page number: the first") << 4 << "Cover"
                                               << "01.pdf" << 1;
    QTest::newRow("page not a number: the first") << 5 << "A"
                                                  << "01.pdf" << 1;
    // Row 10 has the same label as row 0 but goes to page 2, so the row is chosen by position, not
    // by label.
    QTest::newRow("a label met before") << 10 << "Last"
                                        << "01.pdf" << 2;
    // Page 0 stands for a whole HTML file.
    QTest::newRow("whole html file") << 6 << "Introduction"
                                     << "intro.html" << 0;
    QTest::newRow("no tab, no #: the whole line") << 7 << ""
                                                  << "intro.html" << 0;
    // A missing file, and a name that climbs out of the page folder with "..", are both refused;
    // the empty file and -1 select the unchanged-page checks.
    QTest::newRow("missing file") << 8 << "Gone"
                                  << "" << -1;
    QTest::newRow("name outside the page folder") << 9 << "Evil"
                                                  << "" << -1;
}

// The row chosen is the line of the table of contents. A line whose file is not a page file
// of the dictionary leaves the page shown as it was.
void TestNavigation::contentsRowSetsItsPage()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, file);
    QFETCH(int, page);
    TestHost host;
    MainWindow window(host);
    auto dic = ShownPage::openDictionary(window, m_folder);
    window.show();
    // The contents button is enabled once a dictionary with a table of contents is open.
    QVERIFY(window.ContentsBV()->isEnabled());
    QCOMPARE(window.ContentsBV()->rowText(row), label);
    // Row 0 shows page 4, a known start that differs from every page the rows lead to; it is 3 in
    // the PDF view.
    window.ContentsBV()->rowMenu()->actions().at(0)->trigger();
    QCOMPARE(window.PDFView()->currentPage(), pageCount - 1);
    // Kept to show that a refused row leaves the window title unchanged.
    const QString title = window.windowTitle();
    MessageCapture messages;

    window.ContentsBV()->rowMenu()->actions().at(row)->trigger();
    // Even a refused row reports nothing.
    QCOMPARE(messages.messages(), QStringList());
    if (file.isEmpty()) {
        QCOMPARE(dic->PictureFi.name(), QStringLiteral("01.pdf"));
        QCOMPARE(dic->PdfPageNum, pageCount);
        QCOMPARE(window.PDFView()->currentPage(), pageCount - 1);
        QCOMPARE(window.windowTitle(), title);
        return;
    }
    QCOMPARE(dic->PictureFi.name(), file);
    QCOMPARE(dic->PdfPageNum, page);
    // A whole HTML file switches to the HTML viewer and loads that file; a PDF row stays in the
    // PDF view at the 0-based page.
    if (page == 0) {
        QCOMPARE(window.ViewerIndex(), 1);
        QCOMPARE(window.Viewer_html()->url().fileName(), file);
    } else {
        QCOMPARE(window.ViewerIndex(), 0);
        QCOMPARE(window.PDFView()->currentPage(), page - 1);
    }
}

// Registers this class with the test run; the moc include is needed for a Q_OBJECT class declared
// in a .cpp file.
LEXVANE_REGISTER_TEST(TestNavigation)
#include "tst_navigation.moc"
