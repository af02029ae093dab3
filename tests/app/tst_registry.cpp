/*
 * Checks how ThisAppModule, reached through ShellFixture, hands out numbered main-window slots and
 * how it tells dictionary folders apart. Slots run from 1 to 9, and slot 0 stays empty. A freed
 * slot goes to the next new window. CountOfMainwindows rises with every window made and never
 * falls, and once it reaches nine a new window is refused with a message. The last test builds
 * small folder trees in a temporary folder and requires isDicOrNot and isDicPossibleOrNot to agree
 * on each one.
 */
#include "app/thisappmodule.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"
#include "shellfixture.h"

#include <algorithm>
#include <QTemporaryDir>
#include <QtTest>

class TestWindowRegistry : public QObject
{
    Q_OBJECT

private slots:
    void nineWindowsThenRefusal();
    void freedSlotIsTakenAgain();
    void closingTheActiveWindowForgetsIt();
    void dictionaryFolders_data();
    void dictionaryFolders();
};

// Nine windows per run, however many have been closed meanwhile.
void TestWindowRegistry::nineWindowsThenRefusal()
{
    ShellFixture shell;
    // Collects the messages that would be shown to the user, so the test can require none or
    // exactly one.
    MessageCapture messages;
    for (qint64 slot = 1; slot <= 9; ++slot) {
        MainWindow *window = shell.makeWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->MyMainWinIDNum(), slot);
        QCOMPARE(shell.window(slot), window);
    }
    QCOMPARE(shell.module.CountOfMainwindows, 9);
    QCOMPARE(shell.windowEntries().size(), 9);
    QVERIFY(messages.messages().isEmpty());
    // Guarded pointers to slots 1 to 9, skipping slot 0, so the test can see which windows get
    // deleted.
    QList<QPointer<MainWindow>> made(shell.module.MainWindows.begin() + 1,
                                     shell.module.MainWindows.end());
    // Windows 1 to 8 close; window 9 stays open.
    for (qint64 slot = 1; slot <= 8; ++slot)
        shell.window(slot)->close();
    // Closed windows are freed; the one left open stays.
    QTRY_VERIFY(std::none_of(made.begin(), made.end() - 1,
                             [](const QPointer<MainWindow> &window) { return window; }));
    QVERIFY(made.last() && made.last()->isVisible());
    shell.window(9)->close();
    // Once window 9 closes, no window entries are left.
    QVERIFY(shell.windowEntries().isEmpty());

    // Every slot is free, but the count is already nine, so the window is refused.
    QVERIFY(!shell.makeWindow());

    QCOMPARE(messages.messages(), QStringList{"You cant make more than 9 main windows."});
    // A refused window does not raise the count.
    QCOMPARE(shell.module.CountOfMainwindows, 9);
    for (const QPointer<MainWindow> &slot : shell.module.MainWindows)
        QVERIFY(!slot);
    QVERIFY(shell.windowEntries().isEmpty());
}

void TestWindowRegistry::freedSlotIsTakenAgain()
{
    ShellFixture shell;
    for (int i = 0; i < 3; ++i)
        QVERIFY(shell.makeWindow());
    QCOMPARE(shell.windowEntries(),
             QStringList({"Main window 1 Ctrl+1", "Main window 2 Ctrl+2", "Main window 3 Ctrl+3"}));

    // The slot is freed at once: window(2) is null right after close.
    shell.window(2)->close();
    QVERIFY(!shell.window(2));
    QCOMPARE(shell.windowEntries(), QStringList({"Main window 1 Ctrl+1", "Main window 3 Ctrl+3"}));
    QVERIFY(!shell.item("WindowDicGroupWindow", 2));

    MainWindow *again = shell.makeWindow();
    QVERIFY(again);
    // The freed slot 2 is taken rather than 4, while the count still rises to 4.
    QCOMPARE(again->MyMainWinIDNum(), 2);
    QCOMPARE(shell.module.CountOfMainwindows, 4);
    QCOMPARE(shell.windowEntries(),
             QStringList({"Main window 1 Ctrl+1", "Main window 2 Ctrl+2", "Main window 3 Ctrl+3"}));
    QVERIFY(!shell.module.MainWindows[0]);
}

void TestWindowRegistry::closingTheActiveWindowForgetsIt()
{
    ShellFixture shell;
    MainWindow *first = shell.makeWindow();
    MainWindow *second = shell.makeWindow();
    QVERIFY(ShellFixture::activate(*first));
    QCOMPARE(shell.module.ActiveMainWindow, first);

    // Closing a window that is not active leaves ActiveMainWindow as it was; closing the active
    // one clears it.
    second->close();
    QCOMPARE(shell.module.ActiveMainWindow, first);
    first->close();
    QVERIFY(!shell.module.ActiveMainWindow);
}

void TestWindowRegistry::dictionaryFolders_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("tested");
    QTest::addColumn<bool>("isDictionary");
    QTest::addColumn<QString>("linkTo");
    // A dictionary folder holds FW, ImageIndex and mImg; the rows below take one away at a time.
    const QStringList complete{"Dic/FW", "Dic/ImageIndex", "Dic/mImg/01.pdf"};
    QTest::newRow("complete") << complete << "Dic" << true << "";
    // A name starting with a dot is rejected even with all three entries inside.
    QTest::newRow("hidden") << QStringList{".Dic/FW", ".Dic/ImageIndex", ".Dic/mImg/01.pdf"}
                            << ".Dic" << false << "";
    QTest::newRow("no FW") << QStringList{"Dic/ImageIndex", "Dic/mImg/01.pdf"} << "Dic" << false
                           << "";
    QTest::newRow("no ImageIndex")
        << QStringList{"Dic/FW", "Dic/mImg/01.pdf"} << "Dic" << false << "";
    QTest::newRow("no mImg") << QStringList{"Dic/FW", "Dic/ImageIndex"} << "Dic" << false << "";
    // A plain file named mImg is enough, so only the entry's presence counts.
    QTest::newRow("mImg a plain file")
        << QStringList{"Dic/FW", "Dic/ImageIndex", "Dic/mImg"} << "Dic" << true << "";
    QTest::newRow("a file") << complete << "Dic/FW" << false << "";
    QTest::newRow("missing") << complete << "Other" << false << "";
    // The tested paths in these rows are a file, a name that does not exist, and no path at all.
    QTest::newRow("empty path") << complete << "" << false << "";
    // A link named Link that points at the Dic folder counts as a dictionary.
    QTest::newRow("link to a dictionary") << complete << "Link" << true << "Dic";
}

void TestWindowRegistry::dictionaryFolders()
{
    QFETCH(QStringList, files);
    QFETCH(QString, tested);
    QFETCH(bool, isDictionary);
    QFETCH(QString, linkTo);
    QTemporaryDir root;
    for (const QString &file : files)
        TestFiles::makeFile(root.filePath(file));
    if (!linkTo.isEmpty())
        TestFiles::makeLink(root.filePath(linkTo), root.filePath(tested));
    // An empty tested path becomes a default FsItem rather than a path inside root.
    const FsItem folder = tested.isEmpty() ? FsItem() : FsItem(root.filePath(tested));

    QCOMPARE(ThisAppModule::isDicOrNot(folder), isDictionary);
    // Both checks must give the same answer for each row.
    QCOMPARE(ThisAppModule::isDicPossibleOrNot(folder), isDictionary);
}

LEXVANE_REGISTER_TEST(TestWindowRegistry)
#include "tst_registry.moc"
