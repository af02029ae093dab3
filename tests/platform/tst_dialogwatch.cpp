/*
 * Starts this same program as a child running one ShowsDialogs function per row, with merged
 * output. A message box the test does not expect must fail its function and print the box's text.
 * A box shown while DialogWatch::Expected is held and answered by the test must pass.
 */
#include "common/dialogwatch.h"
#include "common/testregistry.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Shown by the box and searched for in the child's output.
const QString boxText = QStringLiteral("Cannot write /nowhere/MainWindowPrefs");
// A child's start under the sanitizers on a busy machine, far below Qt Test's 300 s for a box
// that nobody closes.
constexpr int childMs = 90 * 1000;

int showBox()
{
    // exec turns its own event loop and returns only when a button closes the box.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lexvane2"), boxText, QMessageBox::Ok);
    return box.exec();
}

} // namespace

// The child side: tests that show a box as a window of the program would.
class ShowsDialogs : public QObject
{
    Q_OBJECT

private slots:
    void unexpectedBox() { showBox(); }
    void expectedBox()
    {
        // Held for the whole function, so it covers the box shown below.
        const DialogWatch::Expected answeredHere;
        // With a delay of 0 this runs from exec's event loop, once the box is the active modal
        // widget; clicking Ok makes exec return Ok.
        QTimer::singleShot(0, [] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                box->button(QMessageBox::Ok)->click();
        });
        QCOMPARE(showBox(), int(QMessageBox::Ok));
    }
};

class TestDialogWatch : public QObject
{
    Q_OBJECT

private slots:
    void boxEndsItsTest_data();
    void boxEndsItsTest();
};

void TestDialogWatch::boxEndsItsTest_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<bool>("passes");
    QTest::newRow("a box the test does not expect") << "unexpectedBox" << false;
    QTest::newRow("a box the test answers") << "expectedBox" << true;
}

void TestDialogWatch::boxEndsItsTest()
{
    QFETCH(QString, function);
    QFETCH(bool, passes);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(TestRegistry::classVariable(), QStringLiteral("ShowsDialogs"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The function name as the only argument runs just that test function.
    child.start(QCoreApplication::applicationFilePath(), {function});

    QVERIFY(child.waitForFinished(childMs));

    const QString output = QString::fromLocal8Bit(child.readAll());
    // The child ends with 0 exactly when the row should pass.
    QVERIFY2((child.exitCode() == 0) == passes, qPrintable(output));
    QCOMPARE(output.contains("FAIL!  : ShowsDialogs::" + function), !passes);
    // The box's text reaches the output only when the box failed the test.
    QCOMPARE(output.contains(boxText), !passes);
}

LEXVANE_REGISTER_TEST(TestDialogWatch)
LEXVANE_REGISTER_TEST_ON_REQUEST(ShowsDialogs)

#include "tst_dialogwatch.moc"
