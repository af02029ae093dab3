/*
 * Runs each application command against real windows and checks its effect, then checks that the
 * look-up window carries the shared menus. Scene builds a fresh shell for each test with one main
 * window. It also writes a DICT server setting that points at a local listener that never answers,
 * and it shortens the dictionary time-out. Each Command row gives a prepare step, which sets up
 * and returns the window to put in front, and a done check. The data-driven test requires done to
 * be false first, then fires the command by its keys or its menu item, then waits for done to turn
 * true.
 */
#include "app/mainmenubar.h"
#include "common/testfiles.h"
#include "common/testregistry.h"
#include "companions/aboutwindow.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "companions/dictserversetting.h"
#include "maintenance/expdicdlg.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/windowplacement.h"
#include "shellfixture.h"

#include <functional>
#include <optional>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTcpServer>
#include <QTextEdit>
#include <QtTest>

namespace {

// Returns the first visible top-level widget of that type. Hidden or closed instances are skipped,
// so a window closed earlier does not count. Returns null when none is shown.
template <typename Window> Window *openWindowOf()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *window = qobject_cast<Window *>(widget); window && window->isVisible())
            return window;
    }
    return nullptr;
}

// The item of that name (and index) as the window's own menu bar holds it.
QAction *itemInBar(QMainWindow &window, const QString &name, qint64 index)
{
    // A breadth-first walk: it starts with the bar's top-level actions and appends each submenu's
    // actions as it reaches them, so an item at any depth is found. A negative index matches any
    // item of that name; otherwise MainMenuBar::indexOf must equal it, which picks one of several
    // items that share a name.
    const QList<QAction *> inBar = window.menuBar()->actions();
    QList<QAction *> pending(inBar.begin(), inBar.end());
    while (!pending.isEmpty()) {
        QAction *candidate = pending.takeFirst();
        if (candidate->objectName() == name &&
            (index < 0 || MainMenuBar::indexOf(*candidate) == index))
            return candidate;
        if (QMenu *menu = candidate->menu())
            pending.append(menu->actions());
    }
    return nullptr;
}

// Captions of the visible entries of the Window menu in the window's own menu bar; nothing
// when the bar holds no such menu.
std::optional<QStringList> windowMenuOf(QMainWindow &window)
{
    // Index -1 takes the first item of that name, whatever its index.
    const QAction *item = itemInBar(window, "WindosManipulation", -1);
    if (!item || !item->menu())
        return std::nullopt;
    QStringList captions;
    for (const QAction *entry : item->menu()->actions()) {
        // Only visible entries are taken, so the captions are what a user would see.
        if (entry->isVisible())
            captions << entry->text();
    }
    return captions;
}

// One test's program: a shell with one main window in front, the look-up window's
// preferences in the shell's folder, and a DICT server that never answers.
struct Scene
{
    Scene()
    {
        CompanionShell::setPreferencesFolder(shell.module.MyPreferencesFolder.path());
        // Port 0 lets the system pick a free port. The server listens, but nothing reads from or
        // writes to its connections, so a look-up can only wait out the time-out.
        silentServer.listen(QHostAddress::LocalHost, 0);
        // The setting holds the host on one line and the port the system chose on the next.
        TestFiles::makeFile(shell.module.MyPreferencesFolder.path() + '/' +
                                DictServerSetting::fileName(),
                            "127.0.0.1\n" + QByteArray::number(silentServer.serverPort()));
        // The 200 ms time-out keeps the DicAppWinfromTF row well inside QTRY_VERIFY's default
        // five-second wait.
        DictionaryAppWindow::setDictTimeout(200);
        // This first window is the one mainWindowInFront hands back.
        main = shell.makeWindow();
    }
    // The windows close while their folders and menus are still there.
    ~Scene()
    {
        // Every top-level window is closed, not only those this Scene made, so no window carries
        // over into the next data row.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close();
        // A window that deletes itself on close only posts a DeferredDelete. Flushing it here runs
        // that deletion while shell, which is destroyed after this body, still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    DictionaryAppWindow *openLookupWindow()
    {
        shell.module.showDictionaryAppWindow();
        return openWindowOf<DictionaryAppWindow>();
    }

    // Declared first, so it is built before the constructor body uses its folder and destroyed
    // after silentServer.
    ShellFixture shell;
    QTcpServer silentServer;
    // Not owned; it is set in the constructor.
    MainWindow *main = nullptr;
};

// A command of the application: the window in front before it, and whether it has done its
// work. Keys are pressed in the front window; without keys the item is chosen in the
// front window's own menu bar.
struct Command
{
    // The menu item's objectName, also used as the data row's name.
    QString item;
    // Handed to itemInBar; -1 matches any index.
    qint64 index;
    // When empty, the command is fired through the menu item instead.
    QKeySequence keys;
    // Sets up what the command needs and returns the window to put in front; a null return fails
    // the row.
    std::function<QMainWindow *(Scene &)> prepare;
    // Must be false before the command runs and true once it has had its effect.
    std::function<bool(Scene &)> done;
};

QMainWindow *mainWindowInFront(Scene &scene)
{
    return scene.main;
}

const QList<Command> &commands()
{
    // Built once, on the first call, and shared by the _data function and each test row, which
    // look rows up by position.
    static const QList<Command> table{
        {"FileNewmainwindow", -1, QKeySequence("Ctrl+N"), mainWindowInFront,
         [](Scene &scene) { return scene.shell.window(2) && scene.shell.window(2)->isVisible(); }},
        {"WindowDicGroupWindow", 1, QKeySequence("Ctrl+1"),
         [](Scene &scene) -> QMainWindow * { return scene.shell.makeWindow(); },
         [](Scene &scene) { return QApplication::activeWindow() == scene.main; }},
        {"SpecialDictionaryAppWindow",
         -1,
         {},
         mainWindowInFront,
         [](Scene &) { return openWindowOf<DictionaryAppWindow>() != nullptr; }},
        {"DicAppWinMinimize", -1, QKeySequence("Ctrl+Shift+M"),
         [](Scene &scene) -> QMainWindow * { return scene.openLookupWindow(); },
         [](Scene &) {
             const DictionaryAppWindow *window = openWindowOf<DictionaryAppWindow>();
             // The check is that the content height shrinks to collapsedHeight, not that the
             // window is minimized.
             return window && window->contentHeight() == DictionaryAppWindow::collapsedHeight;
         }},
        {"DicAppWinfromTF", -1, QKeySequence("Ctrl+D"),
         [](Scene &scene) -> QMainWindow * {
             // A word is typed before Ctrl+D so the look-up has something to ask the silent
             // server, and done can look for the time-out text.
             DictionaryAppWindow *window = scene.openLookupWindow();
             if (window)
                 window->TF()->setText("house");
             return window;
         },
         [](Scene &) {
             const DictionaryAppWindow *window = openWindowOf<DictionaryAppWindow>();
             return window && window->TA()->toPlainText().startsWith(
                                  "The dictionary service did not answer in time");
         }},
        {"DictionaryExportdictionaries",
         -1,
         {},
         mainWindowInFront,
         [](Scene &) { return openWindowOf<ExpDicDlg>() != nullptr; }},
        {"About",
         0,
         {},
         mainWindowInFront,
         [](Scene &) { return openWindowOf<AboutWindow>() != nullptr; }},
        {"SpecialMinimizeMainWindow",
         -1,
         {},
         [](Scene &scene) -> QMainWindow * {
             // Made a different size from the minimum, so the check that runs first fails until
             // the command shrinks the window.
             scene.main->resize(1300, 800);
             return scene.main;
         },
         [](Scene &scene) { return scene.main->size() == scene.main->minimumSize(); }},
        {"FitToScreen",
         -1,
         {},
         [](Scene &scene) -> QMainWindow * {
             // The same rectangle goes through WindowPlacement::onScreen in done, so the expected
             // geometry follows whatever primary screen the test runs on.
             scene.main->setGeometry(300, 200, 1000, 5000);
             return scene.main;
         },
         [](Scene &scene) {
             const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
             return scene.main->geometry() ==
                    WindowPlacement::onScreen(QRect(300, 200, 1000, 5000), available);
         }},
    };
    return table;
}

} // namespace

class TestMenuCommands : public QObject
{
    Q_OBJECT

private slots:
    void eachCommandDoesItsWork_data();
    void eachCommandDoesItsWork();
    void lookupWindowInFrontHasTheMenus();
};

void TestMenuCommands::eachCommandDoesItsWork_data()
{
    // Only the row number goes into the column; each test reads its Command from the shared table.
    QTest::addColumn<int>("row");
    for (int row = 0; row < commands().size(); ++row)
        QTest::newRow(qPrintable(commands().at(row).item)) << row;
}

void TestMenuCommands::eachCommandDoesItsWork()
{
    QFETCH(int, row);
    const Command &command = commands().at(row);
    // A fresh Scene per row, so windows and preferences from one command never reach the next.
    Scene scene;
    QMainWindow *front = command.prepare(scene);
    QVERIFY(front);
    // Show, raise and activate, then wait, so typed keys reach this window and activeWindow is the
    // one the row expects.
    front->show();
    front->raise();
    front->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(front));
    // Checking done first shows that the effect comes from the command and not from prepare.
    QVERIFY(!command.done(scene));

    if (command.keys.isEmpty()) {
        // The item is looked up in the front window's own bar, as Command states.
        QAction *item = itemInBar(*front, command.item, command.index);
        QVERIFY(item);
        item->trigger();
    } else {
        QTest::keySequence(front, command.keys);
    }
    // QTRY_VERIFY polls, since effects such as the DICT time-out text or a window appearing come
    // later through the event loop.
    QTRY_VERIFY(command.done(scene));
}

// With the look-up window in front, its own menu bar holds the shared menus: the Window
// menu lists the main windows, and the menu shortcuts reach the application.
void TestMenuCommands::lookupWindowInFrontHasTheMenus()
{
    Scene scene;
    DictionaryAppWindow *window = scene.openLookupWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The look-up window is expected to open with a content height of 600 and a text area 550
    // high.
    QCOMPARE(window->contentHeight(), 600);
    QCOMPARE(window->TA()->height(), 550);
    // Each window's Window menu is read from its own bar; both must list the same main windows.
    const std::optional<QStringList> lookupMenu = windowMenuOf(*window);
    const std::optional<QStringList> mainMenu = windowMenuOf(*scene.main);
    QVERIFY(lookupMenu && mainMenu);
    QCOMPARE(*lookupMenu, QStringList{"Main window 1"});
    QCOMPARE(*mainMenu, *lookupMenu);

    // Ctrl+Shift+M collapses the content, but the text field stays shown.
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window->contentHeight(), DictionaryAppWindow::collapsedHeight);
    QVERIFY(window->TF()->isVisible());

    // The look-up window is activated again so that Ctrl+N is typed there, which shows that the
    // menu shortcut reaches the application from it.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    QVERIFY(scene.shell.window(2));
    // Making a second main window adds an entry to the Window menu in every bar, the look-up
    // window's included.
    const std::optional<QStringList> lookupMenuOfTwo = windowMenuOf(*window);
    const std::optional<QStringList> secondMenu = windowMenuOf(*scene.shell.window(2));
    QVERIFY(lookupMenuOfTwo && secondMenu);
    QCOMPARE(*lookupMenuOfTwo, (QStringList{"Main window 1", "Main window 2"}));
    QCOMPARE(*secondMenu, *lookupMenuOfTwo);

    // The stored height is the strip's, without the bar.
    window->close();
    // Closing writes DicAppWinPrefs in the shell's folder; only its last line is checked.
    const QString stored = scene.shell.module.MyPreferencesFolder.path() + "/DicAppWinPrefs";
    QVERIFY(TestFiles::fileBytes(stored).endsWith("\n50"));
}

LEXVANE_REGISTER_TEST(TestMenuCommands)
#include "tst_menucommands.moc"
