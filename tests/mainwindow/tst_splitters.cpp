/*
 * Drives a real MainWindow over a TestHost to check its two splitter handles, the pictures that
 * the handles and the logo draw, clicks on the logo, the version label and the FiveKSel button.
 * Each test builds its own host and window and shows it with showAndWait before sending mouse
 * events, because grabbing and layout act on a shown window. The expected rectangles follow from
 * numbers in the rows: 13-point square handles, panes that keep 60 points, and a right handle that
 * starts at x 342.
 */
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/picturecanvas.h"
#include "testhost.h"
#include "viewers/htmlviewer.h"
#include "viewers/newsmartcanvas.h"
#include "windowdriving.h"

#include <QCheckBox>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QtTest>

using WindowDriving::showAndWait;

namespace {

// Drags the handle with real mouse events: pressed at its top left corner, the pointer goes
// by the distance, and the handle's corner follows it there.
void drag(QWidget *handle, QPoint distance)
{
    // Pressing at the handle's origin makes its corner move by exactly the given distance.
    QTest::mousePress(handle, Qt::LeftButton, {}, {0, 0});
    QTest::mouseMove(handle, distance);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, distance);
}

QColor centreColour(QWidget *control)
{
    // Renders the widget with grab and samples the middle pixel, away from the widget's edges.
    return control->grab().toImage().pixelColor(control->width() / 2, control->height() / 2);
}

} // namespace

class TestSplitters : public QObject
{
    Q_OBJECT

private slots:
    void verticalSplitter_data();
    void verticalSplitter();
    void horizontalSplitter_data();
    void horizontalSplitter();
    void theViewerOnShowFollowsTheSplitter();
    void handlesDrawTheirPictures();
    void logoOpensTheAboutBox();
    void doubleClickOnTheLogoOpensTheAboutBoxOnce();
    void versionAndFiveK();
};

void TestSplitters::verticalSplitter_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("handleLeft");
    // The right handle starts at 342, so dragging by 100 gives 442 and by -100 gives 242.
    QTest::newRow("right 100") << 100 << 442;
    QTest::newRow("left 100") << -100 << 242;
    // Both panes keep 60 points.
    QTest::newRow("far right") << 2000 << 1000 - 13 - 60;
    QTest::newRow("far left") << -2000 << 3 + 60;
}

void TestSplitters::verticalSplitter()
{
    QFETCH(int, x);
    QFETCH(int, handleLeft);
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // The vertical 30 in the drag shows that the right handle keeps its top at 260 however the
    // pointer moves.
    drag(window.GrabberR(), {x, 30});
    QCOMPARE(window.GrabberR()->geometry(), QRect(handleLeft, 260, 13, 13));
    QCOMPARE(window.viewer()->geometry(), QRect(handleLeft + 13, 60, 1000 - handleLeft - 13, 490));
    const int listWidth = handleLeft - 3;
    QCOMPARE(window.WordLB()->geometry(), QRect(3, 60, listWidth, 200));
    QCOMPARE(window.TextHV()->geometry(), QRect(3, 273, listWidth, 276));
    // The horizontal handle stays centred over the list: a list 439 wide gives int(219.5 - 6.5) =
    // 213.
    QCOMPARE(window.GrabberH()->geometry(), QRect(int(listWidth / 2.0 - 6.5), 260, 13, 13));
}

void TestSplitters::horizontalSplitter_data()
{
    QTest::addColumn<int>("windowHeight");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("handleTop");
    QTest::addColumn<int>("rightHandleTop");
    // A window one point taller moves neither handle; the right handle sits at 305 in a 550- or
    // 551-high window and at 380 in a 700-high one.
    QTest::newRow("down 40") << 550 << 40 << 300 << 305;
    QTest::newRow("one taller") << 551 << 40 << 300 << 305;
    QTest::newRow("up 100") << 550 << -100 << 160 << 305;
    QTest::newRow("far down") << 700 << 2000 << 700 - 13 - 60 << 380;
    QTest::newRow("far up") << 550 << -2000 << 60 + 60 << 305;
}

void TestSplitters::horizontalSplitter()
{
    QFETCH(int, windowHeight);
    QFETCH(int, y);
    QFETCH(int, handleTop);
    QFETCH(int, rightHandleTop);
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // The resize comes after showing, so the drag acts on the resized layout.
    window.resize(1000, windowHeight);
    drag(window.GrabberH(), {30, y});
    QCOMPARE(window.GrabberH()->geometry(), QRect(164, handleTop, 13, 13));
    QCOMPARE(window.WordLB()->geometry(), QRect(3, 60, 340, handleTop - 60));
    QCOMPARE(window.TextHV()->geometry(),
             QRect(3, handleTop + 13, 340, windowHeight - handleTop - 13));
    QCOMPARE(window.GrabberR()->geometry(), QRect(342, rightHandleTop, 13, 13));
}

// The page canvas holds the viewer area: it moves with the PDF view's parked host.
void TestSplitters::theViewerOnShowFollowsTheSplitter()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // With the canvas ticked, the drag moves the canvas by 100 and narrows it; the viewer takes
    // the canvas's new x and width but keeps its own y and height.
    window.CanvasCB()->setChecked(true);
    window.ViewerCanvas()->setGeometry(355, 60, 645, 490);
    window.viewer()->setGeometry(0, 0, 5, 5);
    drag(window.GrabberR(), {100, 0});
    QCOMPARE(window.ViewerCanvas()->geometry(), QRect(455, 60, 545, 490));
    QCOMPARE(window.viewer()->geometry(), QRect(455, 0, 545, 5));
    // The HTML viewer is expected past the window's right edge.
    QCOMPARE(window.Viewer_html()->geometry(), QRect(1012, 70, 121, 93));
}

void TestSplitters::handlesDrawTheirPictures()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // The host picture's top-left pixel is compared with each widget's centre, so the check holds
    // only for pictures of the same colour at both points.
    const auto colourOf = [&](const char *picture) {
        return host.picture(QString::fromLatin1(picture)).toImage().pixelColor(0, 0);
    };
    QCOMPARE(centreColour(window.GrabberR()), colourOf("cmd_grabber_right"));
    QCOMPARE(centreColour(window.GrabberH()), colourOf("cmd_grabber_horizon"));
    QCOMPARE(centreColour(window.Canvas1()), colourOf("Orvelle_Logo"));
}

// Released anywhere, once per click (a double click starts with one).
void TestSplitters::logoOpensTheAboutBox()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // The release lands far from the press and still opens the box exactly once.
    QTest::mousePress(window.Canvas1(), Qt::LeftButton, {}, {10, 10});
    QTest::mouseRelease(window.Canvas1(), Qt::LeftButton, {}, {300, 300});
    QCOMPARE(host.calls, QStringList({"showAboutWindow"}));
    // The cursor stays an arrow until an enter event reaches the logo, and then it becomes a
    // pointing hand.
    QCOMPARE(window.Canvas1()->cursor().shape(), Qt::ArrowCursor);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), window.Canvas1()->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(window.Canvas1(), &enter);
    QCOMPARE(window.Canvas1()->cursor().shape(), Qt::PointingHandCursor);
}

void TestSplitters::doubleClickOnTheLogoOpensTheAboutBoxOnce()
{
    TestHost host;
    MainWindow window(host);
    showAndWait(window);
    // Through the window, which makes press, release, double click and release of it.
    QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                       window.Canvas1()->mapTo(&window, QPoint(10, 10)));
    // The first release opens the box, and the double click and its release add no call.
    QCOMPARE(host.calls, QStringList({"showAboutWindow"}));
}

void TestSplitters::versionAndFiveK()
{
    TestHost host;
    MainWindow window(host);
    // Checked before the window is shown, so the label is already set by the constructor.
    QCOMPARE(window.VersionST()->text(), QStringLiteral("v. 2.5."));
    // Made visible before showing so the clicks reach it, and each click flips host.fiveK.
    window.FiveKSel()->setVisible(true);
    showAndWait(window);
    QTest::mouseClick(window.FiveKSel(), Qt::LeftButton);
    QVERIFY(host.fiveK());
    QTest::mouseClick(window.FiveKSel(), Qt::LeftButton);
    QVERIFY(!host.fiveK());
}

LEXVANE_REGISTER_TEST(TestSplitters)
#include "tst_splitters.moc"
