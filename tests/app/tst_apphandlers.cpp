/*
 * Tests the application's menu handlers through a ShellFixture. They cover window placement on a
 * screen's available area, moving to a second screen when there is one screen, minimizing the
 * front window, folders opened as file addresses, edit commands sent to the focused field or an
 * HTML viewer, and closing by Quit or by a signal. Each test makes its own shell, so windows and
 * preferences do not carry over.
 */
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "common/viewertext.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowplacement.h"
#include "platform/urlopener.h"
#include "shellfixture.h"
#include "viewers/htmlviewer.h"

#include <csignal>
#include <QAction>
#include <QClipboard>
#include <QLineEdit>
#include <QScreen>
#include <QtTest>

class TestAppHandlers : public QObject
{
    Q_OBJECT

private slots:
    void placement_data();
    void placement();
    void secondScreenWithOneScreen();
    void minimizeMainWindow();
    void foldersOpenInTheFileBrowser();
    void editCommandsReachTheFocusedField();
    void editCommandsReachAnHtmlViewer();
    void quitClosesEveryWindow();
    void signalsCloseAsQuitDoes_data();
    void signalsCloseAsQuitDoes();
};

// Each row expects left at the area's left plus 10, top at its top plus 30, and a height of at
// most the area's height less 30. In the first row, 770 - 30 gives 740. In the last, 1440 + 10
// gives 1450 and 1080 - 30 gives 1050.
void TestAppHandlers::placement_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    QTest::newRow("taller than the screen")
        << QRect(300, 200, 1000, 800) << QRect(0, 0, 1440, 770) << QRect(10, 30, 1000, 740);
    QTest::newRow("exactly fits") << QRect(300, 200, 1000, 740) << QRect(0, 0, 1440, 770)
                                  << QRect(10, 30, 1000, 740);
    QTest::newRow("short window") << QRect(-50, 900, 1200, 550) << QRect(0, 25, 1440, 875)
                                  << QRect(10, 55, 1200, 550);
    QTest::newRow("second screen")
        << QRect(100, 100, 1000, 1200) << QRect(1440, 0, 1920, 1080) << QRect(1450, 30, 1000, 1050);
}

void TestAppHandlers::placement()
{
    QFETCH(QRect, window);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(WindowPlacement::onScreen(window, available), placed);
}

void TestAppHandlers::secondScreenWithOneScreen()
{
    // The test needs exactly one screen: with no second screen the window must stay where it was.
    QCOMPARE(QGuiApplication::screens().size(), 1);
    ShellFixture shell;
    MainWindow *window = shell.makeWindow();
    window->setGeometry(QRect(120, 140, 1100, 600));

    shell.item("MoveTo2dWin")->trigger();

    QCOMPARE(window->geometry(), QRect(120, 140, 1100, 600));
}

void TestAppHandlers::minimizeMainWindow()
{
    ShellFixture shell;
    MainWindow *first = shell.makeWindow();
    MainWindow *second = shell.makeWindow();
    // The first window is made the active one, so only it shrinks and the second keeps 1300 by
    // 800.
    QVERIFY(ShellFixture::activate(*first));
    first->resize(1300, 800);
    second->resize(1300, 800);

    shell.item("SpecialMinimizeMainWindow")->trigger();
    QCOMPARE(first->size(), first->minimumSize());
    QCOMPARE(second->size(), QSize(1300, 800));

    first->close();
    // With no active main window, the command changes no window, not even the one left.
    QVERIFY(!shell.module.ActiveMainWindow);
    shell.item("SpecialMinimizeMainWindow")->trigger();
    QCOMPARE(second->size(), QSize(1300, 800));
}

void TestAppHandlers::foldersOpenInTheFileBrowser()
{
    ShellFixture shell;
    UrlCapture catcher;

    // The addresses are expected in the order the commands were triggered.
    shell.item("SpecialOpenpreferencesfolder")->trigger();
    shell.item("DictionaryOpenDictionaryGroupFolder")->trigger();

    QCOMPARE(
        catcher.urls(),
        QList<QUrl>({QUrl::fromLocalFile(shell.root.filePath("config/Lexvane2")),
                     QUrl::fromLocalFile(shell.root.filePath("program/DictionaryGroupFolder"))}));
}

void TestAppHandlers::editCommandsReachTheFocusedField()
{
    ShellFixture shell;
    QLineEdit field("amo amas amat");
    field.show();
    QVERIFY(QTest::qWaitForWindowActive(&field));
    field.setFocus();
    field.setSelection(4, 4);

    shell.dispatcher.dispatch("EditCopy", -1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("amas"));
    shell.dispatcher.dispatch("EditClear", -1);
    // The selection from 4 of length 4 is "amas". Clearing it leaves the two spaces around it.
    QCOMPARE(field.text(), QString("amo  amat"));
    shell.dispatcher.dispatch("EditSelectAll", -1);
    QCOMPARE(field.selectedText(), field.text());

    // A read-only field keeps its text when the clear command is sent.
    field.setReadOnly(true);
    shell.dispatcher.dispatch("EditClear", -1);
    QCOMPARE(field.text(), QString("amo  amat"));
}

// The focus lies in a part of the engine's view, inside the viewer.
void TestAppHandlers::editCommandsReachAnHtmlViewer()
{
    ShellFixture shell;
    HtmlViewer viewer;
    viewer.resize(400, 300);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    viewer.showText(QStringLiteral("<p>amo amas amat</p>"), QString());
    QVERIFY(ViewerText::waitFor(viewer, QStringLiteral("amat")));
    viewer.setFocus();
    // The focus passes to a widget inside the engine's view, so the commands must find the viewer
    // from a child of it.
    QVERIFY(QApplication::focusWidget() != &viewer);
    QGuiApplication::clipboard()->clear();

    shell.dispatcher.dispatch("EditSelectAll", -1);
    shell.dispatcher.dispatch("EditCopy", -1);
    // Waits, since the engine copies later; trimmed, so whitespace around the paragraph's text
    // does not count.
    QTRY_COMPARE(QGuiApplication::clipboard()->text().trimmed(), QString("amo amas amat"));
}

// Each window runs its own closing, which gives up its slot and its Window menu entry.
void TestAppHandlers::quitClosesEveryWindow()
{
    ShellFixture shell;
    QPointer<MainWindow> first = shell.makeWindow();
    QPointer<MainWindow> second = shell.makeWindow();

    shell.item("FileQuit")->trigger();

    // The QPointers are still set: the windows are hidden but not yet freed.
    QVERIFY(first && !first->isVisible());
    QVERIFY(second && !second->isVisible());
    // Closing gave up slots 1 and 2, and the Window menu shows no entry.
    QVERIFY(!shell.window(1) && !shell.window(2));
    QVERIFY(shell.windowEntries().isEmpty());
}

void TestAppHandlers::signalsCloseAsQuitDoes_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("Ctrl+C in the terminal") << SIGINT;
    QTest::newRow("termination request") << SIGTERM;
}

// The window saves the place it was moved to, as when Quit is chosen.
void TestAppHandlers::signalsCloseAsQuitDoes()
{
    QFETCH(int, signal);
    ShellFixture shell;
    QPointer<MainWindow> window = shell.makeWindow();
    QVERIFY(window && ShellFixture::activate(*window));
    window->move(123, 145);
    // Without a handler of the program's own, the signal would end the test run itself.
    struct sigaction current = {};
    // With no new action given, this only reads the handler in place.
    QVERIFY(::sigaction(signal, nullptr, &current) == 0);
    QVERIFY(current.sa_handler != SIG_DFL);

    // The window goes only later, so the check below waits for it.
    QVERIFY(::raise(signal) == 0);

    // Closed, and freed with it.
    QTRY_VERIFY(!window);
    QVERIFY(!shell.window(1));
    const QByteArray prefs = TestFiles::fileBytes(
        shell.root.filePath(QStringLiteral("config/Lexvane2/MainWindowPrefs")));
    // The saved preferences begin with the moved position, 123 and then 145, each on its own line;
    // on failure the file's text is shown.
    QVERIFY2(prefs.startsWith("123\n145\n"), prefs.constData());
}

// Adds the class to the registry that the test main runs.
LEXVANE_REGISTER_TEST(TestAppHandlers)
#include "tst_apphandlers.moc"
