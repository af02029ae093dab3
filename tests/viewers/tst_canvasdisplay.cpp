/*
 * Checks how NewSmartCanvas scales a picture and moves over it. Display mode 0 fits the height,
 * mode 1 fits the width, and mode 2 uses the given ratio. The ratio is worked out only when a
 * shown canvas paints, so most slots call paint before reading ratio or scrolling. Scroll offsets
 * are in picture pixels, held between zero and the picture size less what the canvas shows.
 * placePicture colours each pixel by its place, so a grabbed frame reveals which part of the
 * picture was drawn.
 */
#include "common/testregistry.h"
#include "viewers/newsmartcanvas.h"

#include <QTemporaryDir>
#include <QtTest>

// A picture whose pixel (x, y) tells its own place: red = x / 4, green = y / 4.
static QImage placePicture(const QSize &size)
{
    // Colours repeat every 1024 pixels because of % 256, so compared places must lie within that
    // span; the pictures used here are at most 400 wide and 900 high.
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x / 4) % 256, (y / 4) % 256, 200));
    return image;
}

class TestCanvasDisplay : public QObject
{
    Q_OBJECT

private:
    // The canvas is shown because ratio and drawing come only from a visible canvas; the slots
    // that never show one expect ratio 0.0.
    std::unique_ptr<NewSmartCanvas> shownCanvas(const QSize &canvasSize)
    {
        auto canvas = std::make_unique<NewSmartCanvas>();
        canvas->resize(canvasSize);
        canvas->show();
        return canvas;
    }
    // grab() makes the canvas paint, which is where the ratio is worked out, so it is called after
    // changing the picture or mode and before scrolling.
    static void paint(NewSmartCanvas &canvas) { canvas.grab(); }

private slots:
    void ratioOfEachMode_data();
    void ratioOfEachMode();
    void unknownModeKeepsTheLastRatio();
    void fitModesIgnoreTheGivenRatio();
    void screenStepsStopAtTheEdges();
    void unitStepsStopAtTheEdges();
    void pictureAsTallAsTheCanvasNeverScrolls();
    void widePageInFitWidthStaysAtTheTop();
    void nothingMovesWithoutARatio();
    void nothingMovesWithoutAPicture();
    void dragPansWithinTheBounds();
    void dragAcrossOnlyWhenWiderThanTheCanvas();
    void paintShowsThePictureFromItsOffsets();
    void paintWithoutPictureShowsTheAcknowledgement();
    void hiddenCanvasDrawsNothing();
    void newPictureStartsAtTheTopLeft();
};

void TestCanvasDisplay::ratioOfEachMode_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("expected");
    // Fit height divides canvas height by picture height, 500 / 2000 = 0.25; fit width divides the
    // widths, 800 / 1000 = 0.8; mode 2 keeps the given 1.0.
    QTest::newRow("taller, fit height") << QSize(1000, 2000) << QSize(800, 500) << 0 << 0.25;
    QTest::newRow("taller, fit width") << QSize(1000, 2000) << QSize(800, 500) << 1 << 0.8;
    QTest::newRow("taller, given ratio") << QSize(1000, 2000) << QSize(800, 500) << 2 << 1.0;
    // For the wider picture: 800 / 400 = 2.0 for height and 600 / 3000 = 0.2 for width.
    QTest::newRow("wider, fit height") << QSize(3000, 400) << QSize(600, 800) << 0 << 2.0;
    QTest::newRow("wider, fit width") << QSize(3000, 400) << QSize(600, 800) << 1 << 0.2;
    QTest::newRow("wider, given ratio") << QSize(3000, 400) << QSize(600, 800) << 2 << 1.0;
}

void TestCanvasDisplay::ratioOfEachMode()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, canvas);
    QFETCH(int, mode);
    QFETCH(double, expected);
    auto shown = shownCanvas(canvas);
    // Here the mode is set before the picture; the next slot sets them the other way round, so
    // both orders are covered.
    shown->SetDisplayMode(NewSmartCanvas::DisplayMode(mode), 1.0);
    shown->SetPicture(QImage(picture, QImage::Format_RGB32));
    paint(*shown);
    QCOMPARE(shown->ratio(), expected);
}

void TestCanvasDisplay::unknownModeKeepsTheLastRatio()
{
    auto canvas = shownCanvas({400, 400});
    canvas->SetPicture(QImage(800, 800, QImage::Format_RGB32));
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(2), 1.5);
    paint(*canvas);
    // Mode 7 is none of the three modes; the next paint leaves the ratio at 1.5 rather than taking
    // 1.0 or zero.
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(7), 1.0);
    paint(*canvas);
    QCOMPARE(canvas->ratio(), 1.5);
}

void TestCanvasDisplay::fitModesIgnoreTheGivenRatio()
{
    auto canvas = shownCanvas({400, 500});
    canvas->SetPicture(QImage(800, 2000, QImage::Format_RGB32));
    // The fit modes take the ratio from the sizes, 500 / 2000 = 0.25, and ignore the 5.0 passed
    // in.
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(0), 5.0);
    paint(*canvas);
    QCOMPARE(canvas->ratio(), 0.25);
}

void TestCanvasDisplay::screenStepsStopAtTheEdges()
{
    auto canvas = shownCanvas({1000, 600});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(1), 1.0);
    canvas->SetPicture(QImage(2000, 3000, QImage::Format_RGB32));
    paint(*canvas);
    // Canvas width 1000 over picture width 2000 gives 0.5, so the canvas shows 600 / 0.5 = 1200
    // picture rows, and the offset can reach 3000 - 1200 = 1800.
    QCOMPARE(canvas->ratio(), 0.5);
    // Each screen step moves 1190 rows, a little under the 1200 shown; the second step stops at
    // 1800, and a third changes nothing.
    for (int expected : {1190, 1800, 1800}) {
        canvas->Scroll_Vertical(NewSmartCanvas::Direction::Down);
        QCOMPARE(canvas->scrollPosition().y(), expected);
    }
    // Going up: 1800 - 1190 = 610, then the offset is held at 0.
    for (int expected : {610, 0, 0}) {
        canvas->Scroll_Vertical(NewSmartCanvas::Direction::Up);
        QCOMPARE(canvas->scrollPosition().y(), expected);
    }
    // A direction value that is neither Up nor Down does not scroll down; the offset stays at the
    // origin.
    canvas->Scroll_Vertical(NewSmartCanvas::Direction(5));
    QCOMPARE(canvas->scrollPosition(), QPoint(0, 0));
}

void TestCanvasDisplay::unitStepsStopAtTheEdges()
{
    auto canvas = shownCanvas({1000, 600});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(1), 1.0);
    canvas->SetPicture(QImage(2000, 3000, QImage::Format_RGB32));
    paint(*canvas);
    // Unit steps move by the given number of picture rows and are held in the same range: 40 up
    // from 25 stops at 0, and 1790 + 40 stops at 1800.
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 25);
    QCOMPARE(canvas->scrollPosition().y(), 25);
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Up, 40);
    QCOMPARE(canvas->scrollPosition().y(), 0);
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 1790);
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 40);
    QCOMPARE(canvas->scrollPosition().y(), 1800);
}

void TestCanvasDisplay::pictureAsTallAsTheCanvasNeverScrolls()
{
    auto canvas = shownCanvas({300, 600});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(2), 3.0);
    canvas->SetPicture(QImage(300, 600, QImage::Format_RGB32));
    paint(*canvas);
    canvas->Scroll_Vertical(NewSmartCanvas::Direction::Down);
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 50);
    QCOMPARE(canvas->scrollPosition(), QPoint(0, 0));
}

// Taller than the canvas in picture pixels but shorter once scaled: the page keeps its place
// instead of being pushed down with background above it.
void TestCanvasDisplay::widePageInFitWidthStaysAtTheTop()
{
    auto canvas = shownCanvas({1000, 600});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(1), 1.0);
    // Fit width gives 1000 / 3000, so 700 rows scale to about 233 pixels, less than 600; the
    // largest offset would be negative and is held at 0.
    canvas->SetPicture(QImage(3000, 700, QImage::Format_RGB32));
    paint(*canvas);
    canvas->Scroll_Vertical(NewSmartCanvas::Direction::Down);
    QCOMPARE(canvas->scrollPosition().y(), 0);
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 40);
    QCOMPARE(canvas->scrollPosition().y(), 0);
}

void TestCanvasDisplay::nothingMovesWithoutARatio()
{
    // Never shown and with height 0, the canvas is never painted, so no ratio exists, and both
    // scrolling and dragging are ignored.
    NewSmartCanvas canvas;
    canvas.resize(400, 0);
    canvas.SetPicture(QImage(800, 2000, QImage::Format_RGB32));
    canvas.Scroll_Vertical(NewSmartCanvas::Direction::Down);
    canvas.Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 40);
    QTest::mousePress(&canvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&canvas, QPoint(5, 5));
    QCOMPARE(canvas.ratio(), 0.0);
    QCOMPARE(canvas.scrollPosition(), QPoint(0, 0));
}

void TestCanvasDisplay::nothingMovesWithoutAPicture()
{
    auto canvas = shownCanvas({400, 400});
    paint(*canvas);
    canvas->Scroll_Vertical(NewSmartCanvas::Direction::Down);
    // Dragging with no picture moves nothing either.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(canvas.get(), QPoint(50, 50));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(canvas->scrollPosition(), QPoint(0, 0));
    QCOMPARE(canvas->ratio(), 0.0);
}

void TestCanvasDisplay::dragPansWithinTheBounds()
{
    auto canvas = shownCanvas({400, 400});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(2), 2.0);
    canvas->SetPicture(QImage(1000, 1000, QImage::Format_RGB32));
    paint(*canvas);
    // Ratio 2.0 shows 400 / 2 = 200 picture pixels each way, so offsets run from 0 to 800.
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(canvas.get(), QPoint(200, 230));
    QCOMPARE(canvas->scrollPosition(), QPoint(0, 0)); // moving down at the top
    // Drags are measured from the last mouse position, not from the press: moving from (200, 230)
    // to (170, 200) is 30 each way, and the offset moves by that same 30 without dividing by the
    // ratio.
    QTest::mouseMove(canvas.get(), QPoint(170, 200));
    QCOMPARE(canvas->scrollPosition(), QPoint(30, 30));
    // A move of 1200 upward is held at 800, while x stays at 30.
    QTest::mouseMove(canvas.get(), QPoint(170, -1000));
    QCOMPARE(canvas->scrollPosition(), QPoint(30, 800)); // 1000 - 400 / 2
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(170, -1000));
}

void TestCanvasDisplay::dragAcrossOnlyWhenWiderThanTheCanvas()
{
    auto canvas = shownCanvas({400, 400});
    // Fit width makes the picture exactly as wide as the canvas, 800 * 0.5 = 400, so the 50-pixel
    // move across is ignored and only the 50 down is applied.
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(1), 1.0);
    canvas->SetPicture(QImage(800, 2000, QImage::Format_RGB32));
    paint(*canvas);
    QTest::mousePress(canvas.get(), Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseMove(canvas.get(), QPoint(150, 150));
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, {}, QPoint(150, 150));
    QCOMPARE(canvas->scrollPosition(), QPoint(0, 50));
}

void TestCanvasDisplay::paintShowsThePictureFromItsOffsets()
{
    auto canvas = shownCanvas({200, 200});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(2), 1.0);
    const QImage picture = placePicture({400, 800});
    canvas->SetPicture(picture);
    paint(*canvas);
    // At ratio 1.0 a picture pixel is a screen pixel, so screen row 0 shows picture row 120, and
    // (100, 60) shows (100, 180).
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 120);
    const QImage shown = canvas->grab().toImage();
    QCOMPARE(shown.pixel(0, 0), picture.pixel(0, 120));
    QCOMPARE(shown.pixel(100, 60), picture.pixel(100, 180));
}

void TestCanvasDisplay::paintWithoutPictureShowsTheAcknowledgement()
{
    auto canvas = shownCanvas({400, 300});
    const QImage shown = canvas->grab().toImage();
    // With no picture the canvas fills with this background and draws yellow text in its top 25
    // rows, none of it left of x = 20.
    QCOMPARE(QColor(shown.pixel(5, 5)), QColor(0x3D, 0x4C, 0x4E));
    int yellowPixels = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 400; ++x) {
            const QColor colour(shown.pixel(x, y));
            if (colour.red() > 200 && colour.green() > 200 && colour.blue() < 100) {
                QVERIFY2(x >= 20, "text left of its margin");
                ++yellowPixels;
            }
        }
    QVERIFY(yellowPixels > 0);
}

void TestCanvasDisplay::hiddenCanvasDrawsNothing()
{
    NewSmartCanvas canvas;
    canvas.resize(200, 200);
    canvas.SetPicture(QImage(400, 800, QImage::Format_RGB32));
    QImage target(200, 200, QImage::Format_RGB32);
    target.fill(Qt::white);
    // The canvas paints nothing while it is not visible, even when asked to render, so the target
    // stays white and no ratio is set.
    canvas.render(&target, QPoint(), QRegion(), {});
    QCOMPARE(QColor(target.pixel(100, 100)), QColor(Qt::white));
    QCOMPARE(canvas.ratio(), 0.0);
}

void TestCanvasDisplay::newPictureStartsAtTheTopLeft()
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.png"));
    const QString second = folder.filePath(QStringLiteral("second.png"));
    QVERIFY(placePicture({400, 800}).save(first));
    QVERIFY(placePicture({400, 900}).save(second));
    auto canvas = shownCanvas({200, 200});
    canvas->SetDisplayMode(NewSmartCanvas::DisplayMode(2), 1.0);
    // Loaded from a file: 800 rows at ratio 1.0 on a 200-pixel canvas allow offsets up to 600, so
    // the 300 below is reached without being held.
    QVERIFY(canvas->GetPictureFromFi(FsItem(first)));
    paint(*canvas);
    canvas->Scroll_VerticalByUnit(NewSmartCanvas::Direction::Down, 300);
    // SetPicture keeps the current offset of 300, while loading through GetPictureFromFi moves
    // back to (0, 0).
    canvas->SetPicture(QImage(second));
    QCOMPARE(canvas->scrollPosition().y(), 300);
    QVERIFY(canvas->GetPictureFromFi(FsItem(second)));
    QCOMPARE(canvas->scrollPosition(), QPoint(0, 0));
}

LEXVANE_REGISTER_TEST(TestCanvasDisplay)
#include "tst_canvasdisplay.moc"
