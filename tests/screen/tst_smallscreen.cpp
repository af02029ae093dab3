#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/aboutwindow.h"
#include "companions/erratawindow.h"
#include "maintenance/advancedwindow.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menutoolbutton.h"
#include "mainwindow/picturecanvas.h"
#include "testhost.h"

#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <QWindow>

namespace {

// The frame of the menu as it shows when the user clicks the button; the menu is closed again.
QRect shownMenu(MenuToolButton &button)
{
    QRect shown;
    QMenu *menu = button.rowMenu();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, menu, [&] {
        if (menu->isVisible()) {
            shown = menu->frameGeometry();
            menu->close();
        }
    });
    poll.start(10);
    QTest::mouseClick(&button, Qt::LeftButton);
    return shown;
}

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The frame that openbox draws around the About box (its title bar above, a line on the other
// sides), which the offscreen screens leave out.
constexpr QMargins windowManagerFrame(1, 20, 1, 1);

// The main window's preference lines for a window of its least size at that place.
QByteArray windowPrefs(int left, int top)
{
    return QStringLiteral("%1\n%2\n1000\n550\n0").arg(left).arg(top).toUtf8();
}

} // namespace

// Every menu and window of the main road opens wholly inside the screen's available area,
// wherever its own rule would put it, on the small screens of many laptops (1280 x 800,
// 1366 x 768).
class TestSmallScreen : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensInsideTheScreen_data();
    void opensInsideTheScreen();

private:
    std::unique_ptr<TestHost> m_host;
    std::unique_ptr<MainWindow> m_window;
    QPointer<QWidget> m_opened;
};

void TestSmallScreen::init()
{
    QVERIFY(availableArea().height() <= 800);
    m_host = std::make_unique<TestHost>();
    m_host->withMenuBar = true;
    m_host->screenWidth = availableArea().width();
}

void TestSmallScreen::cleanup()
{
    delete m_opened;
    m_window.reset();
    m_host.reset();
}

void TestSmallScreen::opensInsideTheScreen_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QByteArray>("windowPrefs");
    // The main window at the screen's right edge: the menus right of their buttons would
    // reach past it.
    const QByteArray atTheRightEdge = windowPrefs(availableArea().right() - 999, 60);
    QTest::newRow("WEB menu") << "WebBV" << atTheRightEdge;
    QTest::newRow("Func. menu") << "LaunchBV" << atTheRightEdge;
    QTest::newRow("Table menu") << "ContentsBV" << atTheRightEdge;
    QTest::newRow("search-option menu") << "SearchOptionBV" << atTheRightEdge;
    // Level with a main window low on the screen, the errata window would reach below it.
    QTest::newRow("errata window") << "Errata" << windowPrefs(availableArea().right() - 999, 240);
    QTest::newRow("Advanced window") << "Advanced" << atTheRightEdge;
    QTest::newRow("About window") << "About" << atTheRightEdge;
    QTest::newRow("main window from far off")
        << "MainWindow" << QByteArray("-8000\n9000\n1000\n550\n0");
    QTest::newRow("main window too large") << "MainWindow" << QByteArray("10\n10\n3000\n2000\n0");
}

void TestSmallScreen::opensInsideTheScreen()
{
    QFETCH(QString, opened);
    QFETCH(QByteArray, windowPrefs);
    TestFiles::makeFile(m_host->windowPrefsPath(), windowPrefs);
    m_window = std::make_unique<MainWindow>(*m_host);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QRect frame;
    if (auto *button = m_window->findChild<MenuToolButton *>(opened)) {
        if (button->rowCount() == 0)
            button->addRow(QStringLiteral("A contents line as long as those of a real book's"));
        button->setEnabled(true);
        frame = shownMenu(*button);
        // Beside the button, at its height, as near its right as fits.
        QCOMPARE(frame.top(), button->mapToGlobal(QPoint(0, 0)).y());
    } else if (opened == QStringLiteral("Errata")) {
        m_window->ErrataBV()->setEnabled(true);
        QTest::mouseClick(m_window->ErrataBV(), Qt::LeftButton);
        const int left = m_host->calls.last().section(u' ', 1).toInt();
        ErrataWindow *errata = ErrataWindow::openFor(*m_window, left);
        m_opened = errata;
        QVERIFY(QTest::qWaitForWindowExposed(errata));
        frame = errata->frameGeometry();
        QCOMPARE(frame.left(), left);
    } else if (opened == QStringLiteral("Advanced")) {
        AdvancedWindow *editor = AdvancedWindow::instance();
        m_opened = editor;
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        frame = editor->frameGeometry();
    } else if (opened == QStringLiteral("About")) {
        AboutWindow *box = AboutWindow::instance(*m_host);
        m_opened = box;
        QVERIFY(QTest::qWaitForWindowExposed(box));
        frame = box->frameGeometry();
        // Where the frame goes is the window manager's to keep on the screen; that it fits
        // there is the box's.
        if (box->windowHandle()->frameMargins().isNull()) {
            const QSize framed = frame.size().grownBy(windowManagerFrame);
            QVERIFY2(framed.height() <= availableArea().height() &&
                         framed.width() <= availableArea().width(),
                     qPrintable(QStringLiteral("%1x%2").arg(framed.width()).arg(framed.height())));
        }
        // A box that only grew shorter would cut off what lies under the credits page.
        for (const QWidget *control : QList<QWidget *>{box->PushButton1(), box->Canvas2()})
            QVERIFY2(box->rect().contains(control->geometry()), qPrintable(control->objectName()));
    } else {
        frame = m_window->frameGeometry();
    }
    const QRect available = m_window->screen()->availableGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                       .arg(frame.x())
                                                       .arg(frame.y())
                                                       .arg(frame.width())
                                                       .arg(frame.height())));
}

LEXVANE_REGISTER_TEST(TestSmallScreen)
#include "tst_smallscreen.moc"
