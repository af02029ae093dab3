/*
 * Tests of the window preference file, which a MainWindow reads when it is built and writes when
 * it closes. The file holds five lines: left, top, the content area's width and height, and the
 * fiveK flag. Bounds gathers the same four numbers from a window so the tests can compare them
 * with the file. Other tests cover malformed contents, bounds off the screen, hostile files made
 * by HostileInputs, and how closing takes a window out of the host's registry, seen in host.calls
 * and host.activeWindow.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "platform/messagesink.h"
#include "testhost.h"
#include "windowdriving.h"

#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

struct Bounds
{
    int left;
    int top;
    int width;
    int height;
};

Bounds boundsOf(const MainWindow &window)
{
    // The window's position with its central widget's size, so a menu bar above the content does
    // not change the height.
    return {window.x(), window.y(), window.centralWidget()->width(),
            window.centralWidget()->height()};
}

} // namespace

class TestWindowPrefs : public QObject
{
    Q_OBJECT

private slots:
    void firstCloseWritesFiveLines();
    void boundsAndFlagComeBack();
    void loading_data();
    void loading();
    void aRestoredWindowLiesOnTheScreen_data();
    void aRestoredWindowLiesOnTheScreen();
    void hostileFile_data();
    void hostileFile();
    void closingLeavesTheRegistry();
    void aFailedWriteStillLeavesTheRegistry();
};

void TestWindowPrefs::firstCloseWritesFiveLines()
{
    TestHost host;
    {
        MainWindow window(host);
        window.takeSlot(3);
        WindowDriving::showAndWait(window);
        window.move(120, 80);
        window.close();
    }
    // With no file to read, the content area is 1000 by 550 and the flag is 0.
    QCOMPARE(TestFiles::fileBytes(host.windowPrefsPath()), QByteArray("120\n80\n1000\n550\n0"));
    // No group was ever chosen: no group file.
    QVERIFY(QDir(host.dictionaryGroupPrefFolder().path()).isEmpty());
}

// With a menu bar above the content area too.
void TestWindowPrefs::boundsAndFlagComeBack()
{
    TestHost host;
    host.withMenuBar = true;
    {
        MainWindow window(host);
        WindowDriving::showAndWait(window);
        QVERIFY(window.menuBar()->height() > 0);
        QCOMPARE(window.centralWidget()->size(), QSize(1000, 550));
        window.move(130, 90);
        window.resize(window.size() + QSize(210, 170));
        // Clicking the selector sets the host's flag; it is cleared after the close so that the
        // file must set it again.
        window.FiveKSel()->click();
        QVERIFY(host.fiveK());
        window.close();
    }
    // The content grew by 210 and 170, from 1000 by 550 to 1210 by 720.
    QCOMPARE(TestFiles::fileBytes(host.windowPrefsPath()), QByteArray("130\n90\n1210\n720\n1"));
    host.setFiveK(false);
    MainWindow again(host);
    const Bounds bounds = boundsOf(again);
    QCOMPARE(QList<int>({bounds.left, bounds.top, bounds.width, bounds.height}),
             QList<int>({130, 90, 1210, 720}));
    QVERIFY(host.fiveK());
    QVERIFY(again.FiveKSel()->isChecked());
    // The controls follow the size the window opens at.
    WindowDriving::showAndWait(again);
    // 1210 − 355 = 855 and 720 − 60 = 660, so the viewer reaches the right and bottom edges of the
    // content area.
    QCOMPARE(again.viewer()->geometry(), QRect(355, 60, 855, 660));
}

// The flag starts set, so that a file too short to hold it shows that it is left alone.
void TestWindowPrefs::loading_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("bounds");
    QTest::addColumn<bool>("fiveK");
    const QList<int> layout{-1, -1, 1000, 550};
    // Only a fifth line of "1" sets the flag; "0", empty, "yes" and "2" clear it, and files of
    // four lines or fewer leave it set. Position fields read their leading integer or fall back to
    // 0: " 120.9" gives 120, and "abc" gives 0.
    QTest::newRow("all five") << QByteArray("120\n80\n1200\n700\n1")
                              << QList<int>{120, 80, 1200, 700} << true;
    QTest::newRow("flag 0") << QByteArray("120\n80\n1200\n700\n0") << QList<int>{120, 80, 1200, 700}
                            << false;
    QTest::newRow("flag empty") << QByteArray("120\n80\n1200\n700\n")
                                << QList<int>{120, 80, 1200, 700} << false;
    QTest::newRow("flag yes") << QByteArray("120\n80\n1200\n700\nyes")
                              << QList<int>{120, 80, 1200, 700} << false;
    QTest::newRow("flag 2") << QByteArray("120\n80\n1200\n700\n2") << QList<int>{120, 80, 1200, 700}
                            << false;
    QTest::newRow("abc for left") << QByteArray("abc\n80\n1200\n700\n1")
                                  << QList<int>{0, 80, 1200, 700} << true;
    // A top above the screen's would hide the title bar.
    QTest::newRow("fractions and blanks")
        << QByteArray(" 120.9\n-40.7\n1200.5px\n700\n1") << QList<int>{120, 0, 1200, 700} << true;
    // Below the smallest size the window can take.
    QTest::newRow("no size") << QByteArray("120\n80\nabc\n10\n1") << QList<int>{120, 80, 1000, 550}
                             << true;
    QTest::newRow("four lines") << QByteArray("120\n80\n1200\n700")
                                << QList<int>{120, 80, 1200, 700} << true;
    QTest::newRow("two lines") << QByteArray("120\n80") << QList<int>{120, 80, 1000, 550} << true;
    QTest::newRow("empty") << QByteArray() << layout << true;
    // Lines after the fifth are ignored.
    QTest::newRow("seven lines") << QByteArray("120\n80\n1200\n700\n0\n9\n9")
                                 << QList<int>{120, 80, 1200, 700} << false;
}

void TestWindowPrefs::loading()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, bounds);
    TestHost host;
    host.setFiveK(true);
    QList<int> expected = bounds;
    // -1: where a window opens without the file.
    if (expected.at(0) == -1) {
        // A window made before the file exists gives the default place to expect.
        const MainWindow withoutFile(host);
        expected[0] = withoutFile.x();
        expected[1] = withoutFile.y();
    }
    TestFiles::makeFile(host.windowPrefsPath(), file);
    MessageCapture messages;
    MainWindow window(host);
    const Bounds opened = boundsOf(window);
    QCOMPARE(QList<int>({opened.left, opened.top, opened.width, opened.height}), expected);
    QTEST(host.fiveK(), "fiveK");
    // A file too short to set the flag leaves the new window's selector off.
    QCOMPARE(window.FiveKSel()->isChecked(), file.count('\n') >= 4 && host.fiveK());
    QCOMPARE(messages.messages(), QStringList());
}

// Saved on a screen that is gone, or larger than this one: the window comes back wholly on
// the screen, as near its place as fits.
void TestWindowPrefs::aRestoredWindowLiesOnTheScreen_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QRect>("bounds");
    // Going by the last row, the screen is 1920 by 1200: a left of 2500 with width 1000 becomes
    // 1920 − 1000 = 920, and a top of 5000 with height 550 becomes 1200 − 550 = 650. Values this
    // far out, down to the smallest int, clamp to 0.
    QTest::newRow("right of the screen")
        << QByteArray("2500\n100\n1000\n550\n0") << QRect(920, 100, 1000, 550);
    QTest::newRow("below the screen")
        << QByteArray("300\n5000\n1000\n550\n0") << QRect(300, 650, 1000, 550);
    QTest::newRow("far left and above")
        << QByteArray("-2147483648\n-99999\n1000\n550\n0") << QRect(0, 0, 1000, 550);
    QTest::newRow("larger than the screen")
        << QByteArray("50\n50\n30000\n30000\n0") << QRect(0, 0, 1920, 1200);
}

void TestWindowPrefs::aRestoredWindowLiesOnTheScreen()
{
    QFETCH(QByteArray, file);
    QFETCH(QRect, bounds);
    TestHost host;
    TestFiles::makeFile(host.windowPrefsPath(), file);
    MainWindow window(host);
    QCOMPARE(QRect(window.pos(), window.size()), bounds);
}

void TestWindowPrefs::hostileFile_data()
{
    HostileInputs::addPreferenceFileRows();
}

// The window opens whatever stands there, and writes only a regular file, also through a link.
void TestWindowPrefs::hostileFile()
{
    QFETCH(QString, kind);
    QFETCH(int, toldAtOpen);
    QFETCH(int, toldAtClose);
    TestHost host;
    const QTemporaryDir outside;
    const QString path = host.windowPrefsPath();
    // The fallback content has width 1200, which only the "outside link" kind lets the window
    // read.
    HostileInputs::make(kind, path, 200 << 10, outside.path(), "120\n80\n1200\n700\n0");
    MessageCapture messages;
    {
        const HangWatchdog watchdog("a main window over a hostile preference file");
        MainWindow window(host);
        QCOMPARE(messages.messages().size(), toldAtOpen);
        // These two kinds are not width-checked; of the rest, only the link to a file outside is
        // read for its 1200, and the others open at 1000.
        if (kind != "one-line" && kind != "binary")
            QCOMPARE(window.centralWidget()->width(), kind == "outside link" ? 1200 : 1000);
        // The new position makes the written file distinguishable from the one made: the link's
        // target and a huge file must both start with "130\n90\n".
        window.move(130, 90);
        window.close();
    }
    QCOMPARE(messages.messages().size(), toldAtOpen + toldAtClose);
    HostileInputs::verifyKindKept(kind, path, outside.path());
    if (kind == "outside link")
        QVERIFY(TestFiles::fileBytes(outside.filePath("outside-target")).startsWith("130\n90\n"));
    if (kind == "huge")
        QVERIFY(TestFiles::fileBytes(path).startsWith("130\n90\n"));
}

void TestWindowPrefs::closingLeavesTheRegistry()
{
    TestHost host;
    MainWindow first(host);
    MainWindow second(host);
    first.takeSlot(1);
    second.takeSlot(3);
    host.activeWindow = &first;
    // Closing a window that is not active leaves activeWindow alone; the menu entry is removed
    // before the slot is released.
    second.close();
    QCOMPARE(host.activeWindow, &first);
    QCOMPARE(host.calls, QStringList({"removeWindowMenuEntry 3", "releaseSlot 3"}));
    first.close();
    // Closing the active window clears activeWindow.
    QCOMPARE(host.activeWindow, nullptr);
}

// A preference file that cannot be read or written is reported once, and the closed window is
// still forgotten by the registry.
void TestWindowPrefs::aFailedWriteStillLeavesTheRegistry()
{
    TestHost host;
    // A folder inside makes the preference path a folder, so the file can be neither read nor
    // written.
    TestFiles::makeFolder(host.windowPrefsPath() + QStringLiteral("/blocked"));
    MessageCapture messages;
    MainWindow window(host);
    window.takeSlot(2);
    host.activeWindow = &window;
    window.close();
    QCOMPARE(messages.messages().size(), 1);
    QVERIFY(messages.messages().first().contains("is not a regular file"));
    // The failure to write does not keep the window in the registry.
    QCOMPARE(host.activeWindow, nullptr);
    QCOMPARE(host.calls, QStringList({"removeWindowMenuEntry 2", "releaseSlot 2"}));
}

LEXVANE_REGISTER_TEST(TestWindowPrefs)
#include "tst_prefs.moc"
