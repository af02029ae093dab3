#include "common/testregistry.h"
#include "companions/aboutwindow.h"
#include "mainwindow/picturecanvas.h"
#include "mainwindow/testhost.h"
#include "platform/urlopener.h"

#include <algorithm>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Pictures of two colours side by side, so that a test sees where each half was drawn.
class TwoColourHost : public TestHost
{
public:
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
    void cleanup();
    void showsProgramAndVersion();
    void openingAgainGivesTheSameBox();
    void escapeAndCloseEndTheBox_data();
    void escapeAndCloseEndTheBox();
    void contactButtonsAreDisabled();
    void picturesFillTheirCanvases();
    void looksRight();

private:
    TwoColourHost m_host;
};

void TestAboutWindow::cleanup()
{
    AboutWindow::instance(m_host)->PushButton1()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestAboutWindow::showsProgramAndVersion()
{
    AboutWindow *box = AboutWindow::instance(m_host);
    QCOMPARE(box->windowTitle(), QStringLiteral("About Lexvane2"));
    QCOMPARE(box->Label2()->text(), QStringLiteral("This is the version 2.5."));
    QVERIFY(box->HTMLViewer1()->toPlainText().contains(QStringLiteral("Lexvane2")));
    QVERIFY(!box->HTMLViewer1()->toPlainText().contains(u'@'));
    QVERIFY(QTest::qWaitForWindowExposed(box));
    // Created before the credits page but drawn over it.
    const QPoint labelCentre = box->Label2()->geometry().center();
    QCOMPARE(box->childAt(labelCentre), box->Label2());
    QCOMPARE(box->childAt(box->Canvas2()->geometry().center()), box->Canvas2());
}

void TestAboutWindow::openingAgainGivesTheSameBox()
{
    AboutWindow *first = AboutWindow::instance(m_host);
    QVERIFY(first->isVisible());
    QVERIFY(first->isModal());
    QCOMPARE(first->size(), QSize(566, 790));
    QVERIFY(!(first->windowFlags() & Qt::WindowCloseButtonHint));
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
    QVERIFY(QTest::qWaitForWindowActive(first));
    if (byEscape)
        QTest::keyClick(first, Qt::Key_Escape);
    else
        QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
    QVERIFY(!first->isVisible());
    QVERIFY(AboutWindow::instance(m_host) != first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

// With no contact address or web page to give, the three buttons cannot be pressed.
void TestAboutWindow::contactButtonsAreDisabled()
{
    UrlCapture opened;
    AboutWindow *box = AboutWindow::instance(m_host);
    for (QPushButton *button : {box->BevelButton1(), box->BevelButton2(), box->BevelButton3()}) {
        QVERIFY(!button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QCOMPARE(opened.urls(), QList<QUrl>());
}

// Each axis is stretched on its own: the left half of a 2x1 picture fills the left half.
void TestAboutWindow::picturesFillTheirCanvases()
{
    AboutWindow *box = AboutWindow::instance(m_host);
    for (PictureCanvas *canvas : {box->Canvas1(), box->Canvas2()}) {
        const QImage drawn = canvas->grab().toImage();
        QCOMPARE(drawn.size(), canvas->size());
        const int right = drawn.width() - 1, bottom = drawn.height() - 1;
        QCOMPARE(QColor(drawn.pixel(0, 0)), QColor(Qt::red));
        QCOMPARE(QColor(drawn.pixel(0, bottom)), QColor(Qt::red));
        QCOMPARE(QColor(drawn.pixel(right, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(drawn.pixel(right, bottom)), QColor(Qt::blue));
    }
}

// Written under the build folder for a person to look at, with the program's usual
// placeholder pictures.
void TestAboutWindow::looksRight()
{
    TestHost plainHost;
    AboutWindow *box = AboutWindow::instance(plainHost);
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QVERIFY(box->grab().save(QDir::current().filePath(QStringLiteral("about.png"))));
}

LEXVANE_REGISTER_TEST(TestAboutWindow)
#include "tst_aboutwindow.moc"
