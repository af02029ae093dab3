#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "testhost.h"

#include <QDir>
#include <QtTest>

class TestMainWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensAndCanBeSeen();
};

// A first look at the window, written under the build folder for a person to see.
void TestMainWindowLayout::windowOpensAndCanBeSeen()
{
    TestHost host;
    MainWindow window(host);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.findChild<QWidget *>(QStringLiteral("SearchTF")));
    QVERIFY(window.grab().save(QDir::current().filePath(QStringLiteral("mainwindow-first.png"))));
}

LEXVANE_REGISTER_TEST(TestMainWindowLayout)
#include "tst_mainwindowlayout.moc"
