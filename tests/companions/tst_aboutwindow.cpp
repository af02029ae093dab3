/*
 * Tests the single about box, using a host whose every picture is a 2x1 red-and-blue image. Each
 * test gets the box through AboutWindow::instance, which shows it on the first call and builds a
 * new one once the old box has been closed. init clears the contact addresses before each test.
 * cleanup closes the box and runs deferred deletes after each test, so every test starts from a
 * new box with no addresses unless it sets its own. The tests check the box's text and stacking,
 * its size and window flags, the two ways of closing it, the contact buttons against the clipboard
 * and the opened URLs, and how pictures are stretched into both canvases.
 */
#include "common/testregistry.h"
#include "companions/aboutwindow.h"
#include "mainwindow/picturecanvas.h"
#include "mainwindow/testhost.h"
#include "platform/urlopener.h"

#include <algorithm>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Pictures of two colours side by side, so that a test sees where each half was drawn.
class TwoColourHost : public TestHost
{
public:
    // Ignores the name asked for: every picture is the same two pixels, red at x 0 and blue at x
    // 1, so any stretching shows as a red left part and a blue right part.
    QPixmap picture(const QString &) const override
    {
        QImage image(2, 1, QImage::Format_RGB32);
        image.setPixel(0, 0, qRgb(255, 0, 0));
        image.setPixel(1, 0, qRgb(0, 0, 255));
        return QPixmap::fromImage(image);
    }
};

} // namespace

class TestAboutWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showsProgramAndVersion();
    void openingAgainGivesTheSameBox();
    void escapeAndCloseEndTheBox_data();
    void escapeAndCloseEndTheBox();
    void contactButtons_data();
    void contactButtons();
    void picturesFillTheirCanvases();

private:
    TwoColourHost m_host;
};

void TestAboutWindow::init()
{
    // Clears the mail and web addresses so that every test except contactButtons sees a box with
    // none; the check in showsProgramAndVersion that no '@' appears relies on this.
    AboutWindow::setAddresses({});
}

void TestAboutWindow::cleanup()
{
    // If the test already closed its box, instance() builds another, so there is always a box to
    // close here. Closing only queues deletion, so the flush below deletes the box, and the next
    // test's instance() call then makes a new one.
    AboutWindow::instance(m_host)->PushButton1()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAboutWindow::showsProgramAndVersion()
{
    AboutWindow *box = AboutWindow::instance(m_host);
    QCOMPARE(box->windowTitle(), QStringLiteral("About Lexvane2"));
    QCOMPARE(box->Label2()->text(), QStringLiteral("This is the version 2.5."));
    QVERIFY(box->HTMLViewer1()->toPlainText().contains(QStringLiteral("Lexvane2")));
    // With no addresses set, the credits text holds no mail address.
    QVERIFY(!box->HTMLViewer1()->toPlainText().contains(u'@'));
    // Waits for the box to be on screen before asking childAt which widget lies at a given point.
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Created before the credits page but drawn over it.
    const QPoint labelCentre = box->Label2()->geometry().center();
    // childAt returns the topmost child at a point, so these checks pass only if the label and the
    // second canvas lie above the credits viewer.
    QCOMPARE(box->childAt(labelCentre), box->Label2());
    QCOMPARE(box->childAt(box->Canvas2()->geometry().center()), box->Canvas2());
}

void TestAboutWindow::openingAgainGivesTheSameBox()
{
    AboutWindow *first = AboutWindow::instance(m_host);
    QVERIFY(first->isVisible());
    QVERIFY(first->isModal());
    // On a low screen the box gives up height (the small-screen tests hold how much).
    QCOMPARE(first->width(), 566);
    QVERIFY(first->height() <= 790);
    // The title bar has no close button; PushButton1 and Escape are the ways out.
    QVERIFY(!(first->windowFlags() & Qt::WindowCloseButtonHint));
    // A second call returns the same box, and the count below confirms that no other about box
    // exists among the top-level windows.
    QCOMPARE(AboutWindow::instance(m_host), first);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](QWidget *w) { return qobject_cast<AboutWindow *>(w) != nullptr; }),
             1);
}

void TestAboutWindow::escapeAndCloseEndTheBox_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Close button") << false;
    QTest::newRow("Escape") << true;
}

void TestAboutWindow::escapeAndCloseEndTheBox()
{
    QFETCH(bool, byEscape);
    QPointer<AboutWindow> first = AboutWindow::instance(m_host);
    // Escape goes to the active window, so the box must be active before the key is sent.
    QVERIFY(QTest::qWaitForWindowActive(first));
    if (byEscape)
        QTest::keyClick(first, Qt::Key_Escape);
    else
        QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
    // Closing hides the box at once and instance() already hands out a new one, but the old object
    // lives until deferred deletes run, and only then does the QPointer become null.
    QVERIFY(!first->isVisible());
    QVERIFY(AboutWindow::instance(m_host) != first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

void TestAboutWindow::contactButtons_data()
{
    QTest::addColumn<QString>("mail");
    QTest::addColumn<QString>("webSite");
    QTest::newRow("both addresses") << "author@example.org"
                                    << "https://example.org/lexvane2";
    QTest::newRow("mail only") << "author@example.org"
                               << "";
    QTest::newRow("web page only") << ""
                                   << "https://example.org/lexvane2";
    QTest::newRow("none") << ""
                          << "";
}

// The clipboard gets the whole mailto URL, the one that "Mail" opens; a button without its
// address cannot be pressed and does nothing.
void TestAboutWindow::contactButtons()
{
    QFETCH(QString, mail);
    QFETCH(QString, webSite);
    AboutWindow::setAddresses({mail, webSite});
    // A known value, so that a row without a mail address can show that nothing was copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Collects, in order, the URLs the box asks to open, for the comparison at the end.
    UrlCapture opened;
    AboutWindow *box = AboutWindow::instance(m_host);
    // Both mail buttons depend on the mail address alone and the web button on the web address
    // alone; the "mail only" row, for example, enables BevelButton1 and BevelButton3 and disables
    // BevelButton2.
    QCOMPARE(box->BevelButton1()->isEnabled(), !mail.isEmpty());
    QCOMPARE(box->BevelButton3()->isEnabled(), !mail.isEmpty());
    QCOMPARE(box->BevelButton2()->isEnabled(), !webSite.isEmpty());

    // All three buttons are clicked in every row; a click on a disabled button is not delivered,
    // so rows without an address check that nothing came of it.
    QTest::mouseClick(box->BevelButton1(), Qt::LeftButton);
    QTest::mouseClick(box->BevelButton3(), Qt::LeftButton);
    QTest::mouseClick(box->BevelButton2(), Qt::LeftButton);

    const QString mailURL = QStringLiteral("mailto:") + mail;
    QCOMPARE(QGuiApplication::clipboard()->text(), mail.isEmpty() ? "before" : mailURL);
    // BevelButton2 is clicked last, so with both addresses the expected list is the mailto URL
    // followed by the web page.
    QList<QUrl> expected;
    if (!mail.isEmpty())
        expected << QUrl(mailURL);
    if (!webSite.isEmpty())
        expected << QUrl(webSite);
    QCOMPARE(opened.urls(), expected);
}

// Each axis is stretched on its own: the left half of a 2x1 picture fills the left half.
void TestAboutWindow::picturesFillTheirCanvases()
{
    AboutWindow *box = AboutWindow::instance(m_host);
    // Both canvases show the same 2x1 picture, and each is grabbed at its own size.
    for (PictureCanvas *canvas : {box->Canvas1(), box->Canvas2()}) {
        const QImage drawn = canvas->grab().toImage();
        QCOMPARE(drawn.size(), canvas->size());
        // Red in both left corners and blue in both right corners means that the width and the
        // height were scaled separately, instead of the picture keeping its 2:1 shape.
        const int right = drawn.width() - 1, bottom = drawn.height() - 1;
        QCOMPARE(QColor(drawn.pixel(0, 0)), QColor(Qt::red));
        QCOMPARE(QColor(drawn.pixel(0, bottom)), QColor(Qt::red));
        QCOMPARE(QColor(drawn.pixel(right, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(drawn.pixel(right, bottom)), QColor(Qt::blue));
    }
}

LEXVANE_REGISTER_TEST(TestAboutWindow)
#include "tst_aboutwindow.moc"
