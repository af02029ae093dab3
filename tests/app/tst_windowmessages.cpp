#include "common/dialogwatch.h"
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowmessages.h"
#include "platform/messagesink.h"
#include "shellfixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QtTest>

// A message about one main window, routed as the program routes it, holds that window alone and
// takes none of the keys typed into another: its box waits beside its window, and takes the keys
// once the user goes there. Run offscreen with the other shell tests, and again under a window
// manager, where the platform leaves the box unactivated as it asks.
class TestWindowMessages : public QObject
{
    Q_OBJECT

private slots:
    void aMessageAboutAnotherWindowTakesNoKeys();
};

namespace {

// A box that holds every window would wait for an answer the test never gives: it is closed at
// once, and the test goes on to fail.
class ApplicationModalCloser : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QMessageBox *>(watched);
        if (box && event->type() == QEvent::Show && box->windowModality() == Qt::ApplicationModal)
            QTimer::singleShot(0, box, &QDialog::reject);
        return false;
    }
};

// Keys go where the window system sends them: to the window that has the focus.
void typeIntoFocusWindow(const QString &text)
{
    for (const QChar letter : text)
        QTest::keyClick(QGuiApplication::focusWindow(), letter.toLatin1());
}

bool platformActivatesEveryShownWindow()
{
    return QGuiApplication::platformName() == QStringLiteral("offscreen");
}

} // namespace

void TestWindowMessages::aMessageAboutAnotherWindowTakesNoKeys()
{
    const DialogWatch::Expected shownOnPurpose;
    ApplicationModalCloser closer;
    qApp->installEventFilter(&closer);
    ShellFixture shell;
    MainWindow *first = shell.makeWindow();
    MainWindow *second = shell.makeWindow();
    QVERIFY(first && second);
    QVERIFY(ShellFixture::activate(*second));
    second->SearchTF()->setFocus();

    const QString text = QStringLiteral("The search word is a pattern too costly to match.");
    {
        const WindowMessages::Scope about(*first);
        MessageSink::show(text);
    }
    const QPointer<QMessageBox> box = first->findChild<QMessageBox *>();
    QVERIFY(box);
    QCOMPARE(box->text(), text);
    QVERIFY(box->isVisible());
    if (platformActivatesEveryShownWindow()) {
        // There the user has to come back to the window it typed in.
        QTRY_COMPARE(QApplication::activeWindow(), box.data());
        QVERIFY(ShellFixture::activate(*second));
    } else {
        // A window manager that gives the box the focus does so as the box comes on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::qWait(300);
    }
    QCOMPARE(QGuiApplication::focusWindow(), second->windowHandle());
    typeIntoFocusWindow(QStringLiteral("amor"));
    QCOMPARE(second->SearchTF()->text(), QStringLiteral("amor"));
    QVERIFY(box->isVisible());

    // The user goes to the first window: the box takes the keys, and the window takes none.
    first->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), box.data());
    QVERIFY(box->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(first->windowHandle(), Qt::Key_B);
    QCOMPARE(first->SearchTF()->text(), QString());
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Space);
    QTRY_VERIFY(!box);
    QCOMPARE(second->SearchTF()->text(), QStringLiteral("amor"));
}

LEXVANE_REGISTER_TEST(TestWindowMessages)
#include "tst_windowmessages.moc"
