/*
 * Tests how the look-up window keeps its position and size in preference files inside the
 * fixture's preferences folder. Each test writes a file with makeFile and opens the window through
 * instance(), which reads the stored rectangle. It then closes the window with closeLookupWindow,
 * which writes the rectangle back, and reads the bytes again with fileBytes. DicAppWinPrefs holds
 * four numbers on lines with no final newline. DitionaryAppWindowPref ends with a newline, is read
 * in preference to it when both exist, and is not made when absent. Problems such as hostile files
 * or a missing folder reach MessageCapture while the window still opens.
 */
#include "common/hostileinputs.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "lookupwindowfixture.h"
#include "lookupwindowtesting.h"
#include "mainwindow/testhost.h"
#include "platform/messagesink.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace LookupWindowTesting;
using namespace TestFiles;

class TestLookupGeometry : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshFolderWritesOnlyTheNewFile();
    void olderFileWinsAndBothAreRewritten();
    void storedGeometry_data();
    void storedGeometry();
    void offScreenPositionIsNotApplied();
    void collapsedWindowReopensCollapsed();
    void heightsLeaveOutTheMenuBar_data();
    void heightsLeaveOutTheMenuBar();
    void hostileFile_data();
    void hostileFile();
    void folderInPlaceIsToldAndPassedOver();
    void unwritableFolderIsReported();

private:
    QString file(const QString &name) const { return m_fixture.preferencesFile(name); }

    LookupWindowFixture m_fixture;
};

void TestLookupGeometry::init()
{
    m_fixture.beginTest(); // with no server: searches here only restore the height
}

void TestLookupGeometry::cleanup()
{
    m_fixture.endTest();
}

void TestLookupGeometry::freshFolderWritesOnlyTheNewFile()
{
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    // With no file, the window opens at its default 378 by 600.
    QCOMPARE(window->size(), QSize(378, 600));
    window->setGeometry(120, 80, 378, 600);
    closeLookupWindow();
    // Four lines, x, y, width and height, with no newline after the last.
    QCOMPARE(fileBytes(file("DicAppWinPrefs")), "120\n80\n378\n600");
    // The older-named file is not made when it was absent.
    QVERIFY(!QFile::exists(file("DitionaryAppWindowPref")));
}

void TestLookupGeometry::olderFileWinsAndBothAreRewritten()
{
    makeFile(file("DicAppWinPrefs"), "100\n100\n300\n300");
    makeFile(file("DitionaryAppWindowPref"), "150\n90\n400\n500\n");
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    // The older file's rectangle wins over the newer file's 100, 100, 300, 300.
    QCOMPARE(window->geometry(), QRect(150, 90, 400, 500));
    window->setGeometry(160, 70, 380, 520);
    closeLookupWindow();
    // Both files get the new rectangle, each in its own format: only the older one ends with a
    // newline.
    QCOMPARE(fileBytes(file("DicAppWinPrefs")), "160\n70\n380\n520");
    QCOMPARE(fileBytes(file("DitionaryAppWindowPref")), "160\n70\n380\n520\n");
}

void TestLookupGeometry::storedGeometry_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QRect>("geometry");
    // Each row feeds one file content and the rectangle the window must open with.
    QTest::newRow("four values") << QByteArray("10\n20\n300\n400") << QRect(10, 20, 300, 400);
    QTest::newRow("CR LF, and lines after the fourth ignored")
        << QByteArray("10\r\n20\r\n300\r\n400\r\n999\r\n") << QRect(10, 20, 300, 400);
    QTest::newRow("two lines: no size, so the minimum")
        << QByteArray("300\n200") << QRect(300, 200, 64, 64);
    QTest::newRow("partly left of the screen")
        << QByteArray("-20\n10\n300\n400") << QRect(-20, 10, 300, 400);
    // Each line is read as its leading number: abc gives 0, 12abc gives 12, 190.9 gives 190, and
    // the blank before 300.7 is skipped, giving 300.
    QTest::newRow("leading numbers, fractions cut off")
        << QByteArray("abc\n12abc\n190.9\n 300.7") << QRect(0, 12, 190, 300);
    // 50 is the height a collapsed window writes, so it is kept; a height of 3 is not, and it
    // rises to the 64 minimum.
    QTest::newRow("collapsed strip") << QByteArray("10\n20\n300\n50") << QRect(10, 20, 300, 50);
    QTest::newRow("lower than the strip: the minimum")
        << QByteArray("10\n20\n300\n3") << QRect(10, 20, 300, 64);
    // 5 gives x, the empty lines give 0 for y and no size, so the size is 64 by 64.
    QTest::newRow("empty lines") << QByteArray("5\n\n\n") << QRect(5, 0, 64, 64);
}

void TestLookupGeometry::storedGeometry()
{
    QFETCH(QByteArray, content);
    QFETCH(QRect, geometry);
    makeFile(file("DicAppWinPrefs"), content);
    // The file is read when instance() opens the window.
    QCOMPARE(DictionaryAppWindow::instance()->geometry(), geometry);
}

// A rectangle out of every screen, even a huge one, cannot hide the window: it keeps
// the position of its default placement and takes the size, bounded.
void TestLookupGeometry::offScreenPositionIsNotApplied()
{
    const QPoint defaultPlace = DictionaryAppWindow::instance()->pos();
    closeLookupWindow();
    // Twenty-digit numbers cannot fit an int. The position falls back to the default place, the
    // height ends at the 32000 bound, and the width 300 is kept.
    makeFile(file("DicAppWinPrefs"), "99999999999999999999\n5000\n300\n99999999999999999999");
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    QCOMPARE(window->pos(), defaultPlace);
    QCOMPARE(window->size(), QSize(300, 32000));
}

void TestLookupGeometry::collapsedWindowReopensCollapsed()
{
    DictionaryAppWindow::instance()->Minimize();
    closeLookupWindow();
    // A collapsed window stores its strip height as the fourth line.
    QVERIFY(fileBytes(file("DicAppWinPrefs")).endsWith("\n50"));
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    QCOMPARE(window->height(), DictionaryAppWindow::collapsedHeight);
    QVERIFY(searchAndWait(window, "house"));
    // A search restores it to 600, as it was not resized before collapsing.
    QCOMPARE(window->height(), 600);
}

void TestLookupGeometry::heightsLeaveOutTheMenuBar_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("collapse");
    QTest::addColumn<int>("contentHeight");
    QTest::newRow("first opened") << QByteArray() << false << 600;
    QTest::newRow("stored height applied") << QByteArray("10\n20\n300\n400") << false << 400;
    QTest::newRow("collapsed") << QByteArray() << true << DictionaryAppWindow::collapsedHeight;
}

// The program's window gives the look-up window its menu bar, on top of the area below it,
// which alone the heights, stored ones included, measure.
void TestLookupGeometry::heightsLeaveOutTheMenuBar()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, collapse);
    QFETCH(int, contentHeight);
    if (!stored.isEmpty())
        makeFile(file("DicAppWinPrefs"), stored);
    TestHost host;
    host.withMenuBar = true;
    // The host gives the window a menu bar above its central widget.
    DictionaryAppWindow *window = DictionaryAppWindow::instance(&host);
    if (collapse)
        window->Minimize();
    QVERIFY(window->menuWidget()->height() > 0);
    QCOMPARE(window->centralWidget()->height(), contentHeight);
    QCOMPARE(window->contentHeight(), contentHeight);
    closeLookupWindow();
    // The fourth line stores the central widget's height, not the whole window's.
    QCOMPARE(fileBytes(file("DicAppWinPrefs")).split('\n').value(3),
             QByteArray::number(contentHeight));
}

void TestLookupGeometry::hostileFile_data()
{
    HostileInputs::addPreferenceFileRows();
}

// Whatever stands there, the window opens; only a regular file is written, also through a link.
void TestLookupGeometry::hostileFile()
{
    QFETCH(QString, kind);
    QFETCH(int, toldAtOpen);
    QFETCH(int, toldAtClose);
    const QTemporaryDir outside;
    const QString path = file("DicAppWinPrefs");
    // Builds the row's kind of thing at the file's path; the outside folder and the content serve
    // kinds that need them, as the outside-link checks below show.
    HostileInputs::make(kind, path, 200 << 10, outside.path(), "150\n90\n400\n500");
    MessageCapture capture;
    // A hang while opening or closing is reported under this description instead of stalling the
    // run.
    const HangWatchdog watchdog("the look-up window over a hostile geometry file");
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    QVERIFY(window->isVisible());
    QVERIFY(CompanionShell::dicAppWinShown());
    // Each row sets how many messages opening and closing give.
    QCOMPARE(capture.messages().size(), toldAtOpen);
    if (kind == "outside link")
        QCOMPARE(window->geometry(), QRect(150, 90, 400, 500));

    window->setGeometry(160, 70, 380, 520);
    closeLookupWindow();
    QCOMPARE(capture.messages().size(), toldAtOpen + toldAtClose);
    // Whatever stood at the path is still of the same kind after the close.
    HostileInputs::verifyKindKept(kind, path, outside.path());
    if (kind == "outside link")
        QCOMPARE(fileBytes(outside.filePath("outside-target")), "160\n70\n380\n520");
}

void TestLookupGeometry::folderInPlaceIsToldAndPassedOver()
{
    makeFolder(file("DicAppWinPrefs"));
    MessageCapture capture;
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    // One message at opening, and the window still opens.
    QCOMPARE(capture.messages().size(), 1);
    QVERIFY(capture.messages().first().contains("is not a regular file"));
    QVERIFY(window->isVisible());
    QVERIFY(CompanionShell::dicAppWinShown());
    closeLookupWindow();
    // Closing adds no message and leaves the folder in place.
    QCOMPARE(capture.messages().size(), 1);
    QVERIFY(QFileInfo(file("DicAppWinPrefs")).isDir());
}

void TestLookupGeometry::unwritableFolderIsReported()
{
    makeFile(file("DitionaryAppWindowPref"), "150\n90\n400\n500\n");
    DictionaryAppWindow::instance();
    // The folder is switched after opening, so reading worked but writing on close cannot.
    CompanionShell::setPreferencesFolder(file("missing"));
    // Created after opening, so only the close's messages are counted.
    MessageCapture capture;
    closeLookupWindow();
    QCOMPARE(capture.messages(), QStringList{"Something wrong."});
    // The older file, in the first folder, keeps its old bytes.
    QCOMPARE(fileBytes(file("DitionaryAppWindowPref")), "150\n90\n400\n500\n");
}

LEXVANE_REGISTER_TEST(TestLookupGeometry)
#include "tst_lookupgeometry.moc"
