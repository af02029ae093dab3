#include "app/mainmenubar.h"
#include "app/menudispatcher.h"
#include "app/pictures.h"
#include "common/dialogwatch.h"
#include "common/testregistry.h"
#include "companions/companionshell.h"
#include "fixtures/dictionaryfixture.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/wordlistmodel.h"
#include "platform/messagesink.h"
#include "shellfixture.h"
#include "viewers/mypdfview.h"
#include "viewers/newsmartcanvas.h"

#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

namespace {

// Both sides of the dispatch write what they were asked into one log; the front side
// handles the names it is given.
struct RecordingSides
{
    QStringList log;
    QStringList frontHandles;
    bool frontFails = false;

    MenuDispatcher::Side front()
    {
        return {[this](const QString &name, qint64 index) {
                    log << QStringLiteral("front %1 %2").arg(name).arg(index);
                    if (frontFails)
                        throw std::runtime_error("handler failed");
                    return frontHandles.contains(name);
                },
                [] {}};
    }
    MenuDispatcher::Side application()
    {
        return {[this](const QString &name, qint64 index) {
                    log << QStringLiteral("application %1 %2").arg(name).arg(index);
                    return true;
                },
                [] {}};
    }
};

// Lists the groups afresh and chooses the one of that name, which opens its first dictionary.
void chooseGroup(MainWindow &window, const QString &group)
{
    window.DicGrPU()->showPopup();
    window.DicGrPU()->hidePopup();
    // The offscreen platform activates the pop-up's list late, after it is hidden: let that
    // happen now and give the window its activation back, before a search lets the loop run.
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(&window);
    window.DicGrPU()->setCurrentIndex(window.DicGrPU()->findText(group));
}

QList<QMessageBox *> visibleMessageBoxes()
{
    QList<QMessageBox *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

} // namespace

class TestMenuDispatch : public QObject
{
    Q_OBJECT

private slots:
    void frontWindowIsAskedFirst_data();
    void frontWindowIsAskedFirst();
    void mainWindowInFrontIsAskedFirst();
    void failingHandlerSaysSomethingWrong();
    void failingEventSaysSomethingWrong();
    void repeatedFailureDoesNotStackMessages();
    void shortcutFollowsTheEnabledState();
    void windowShortcutBringsItsWindowToFront();
    void pageKeysWinOverTheSearchField();
    void nextDictionaryKeyLeavesNothingOfTheLast();
};

void TestMenuDispatch::frontWindowIsAskedFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qint64>("index");
    QTest::addColumn<QStringList>("frontHandles");
    QTest::addColumn<QStringList>("log");
    QTest::newRow("front handles")
        << "SpecialAdvanced" << qint64(-1) << QStringList{"SpecialAdvanced"}
        << QStringList{"front SpecialAdvanced -1"};
    QTest::newRow("front declines")
        << "SpecialAdvanced" << qint64(-1) << QStringList{}
        << QStringList{"front SpecialAdvanced -1", "application SpecialAdvanced -1"};
    QTest::newRow("member of a set")
        << "PageManipulation" << qint64(4) << QStringList{"PageManipulation"}
        << QStringList{"front PageManipulation 4"};
    QTest::newRow("submenu item") << "DicAppWinfromTF" << qint64(-1) << QStringList{}
                                  << QStringList{"front DicAppWinfromTF -1",
                                                 "application DicAppWinfromTF -1"};
}

void TestMenuDispatch::frontWindowIsAskedFirst()
{
    QFETCH(QString, name);
    QFETCH(qint64, index);
    QFETCH(QStringList, frontHandles);
    QFETCH(QStringList, log);
    Pictures pictures;
    MainMenuBar bar(pictures);
    RecordingSides sides;
    sides.frontHandles = frontHandles;
    MenuDispatcher dispatcher(bar, sides.front(), sides.application());

    bar.item(name, index)->trigger();

    QCOMPARE(sides.log, log);
}

// The real route: the main window in front takes its own commands, by menu or shortcut, and
// passes on the others ("New main window" makes a second window); its enable pass joins the
// application's.
void TestMenuDispatch::mainWindowInFrontIsAskedFirst()
{
    ShellFixture shell;
    MainWindow *first = shell.makeWindow();
    QVERIFY(ShellFixture::activate(*first));

    QTest::keyClick(first, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), first->SearchPDF());
    QVERIFY(!shell.item("DicAppWinfromPDF")->isEnabled());

    shell.item("FileNewmainwindow")->trigger();
    QCOMPARE(shell.module.CountOfMainwindows, 2);
    QVERIFY(shell.window(2));
}

void TestMenuDispatch::failingHandlerSaysSomethingWrong()
{
    Pictures pictures;
    MainMenuBar bar(pictures);
    RecordingSides sides;
    sides.frontFails = true;
    MenuDispatcher dispatcher(bar, sides.front(), sides.application());
    MessageCapture messages;

    bar.item("FitToScreen")->trigger();
    QCOMPARE(messages.messages(), QStringList{"Something wrong."});

    sides.frontFails = false;
    bar.item("FitToScreen")->trigger();
    QCOMPARE(sides.log.size(), 3);
    QCOMPARE(sides.log.last(), QString("application FitToScreen -1"));
    QCOMPARE(messages.messages().size(), 1);
}

// A failure that leaves any event handler reaches the application object, which says so and
// goes on.
void TestMenuDispatch::failingEventSaysSomethingWrong()
{
    MessageCapture messages;
    int clicks = 0;
    bool laterEventRan = false;
    QPushButton button("Fail");
    connect(&button, &QPushButton::clicked, &button, [&clicks] {
        ++clicks;
        throw std::runtime_error("handler failed");
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(messages.messages(), QStringList{"Something wrong."});

    QTimer::singleShot(0, &button, [&laterEventRan] { laterEventRan = true; });
    QTRY_VERIFY(laterEventRan);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(messages.messages().size(), 2);
}

// A timer that fails again while its message is still open does not pile up message boxes.
void TestMenuDispatch::repeatedFailureDoesNotStackMessages()
{
    const DialogWatch::Expected answeredHere;
    qsizetype boxesSeen = -1;
    // The timers go with the test, so that none fires into the next one.
    const QObject timers;
    QTimer::singleShot(0, &timers, [] { throw std::runtime_error("first"); });
    QTimer::singleShot(50, &timers, [] { throw std::runtime_error("again"); });
    QTimer::singleShot(150, &timers, [&boxesSeen] {
        const QList<QMessageBox *> boxes = visibleMessageBoxes();
        boxesSeen = boxes.size();
        for (QMessageBox *box : boxes)
            box->accept();
    });
    QTRY_VERIFY(boxesSeen >= 0);
    QCOMPARE(boxesSeen, 1);
    QTRY_VERIFY(visibleMessageBoxes().isEmpty());
}

// "Minimize DicAppWin" follows the look-up window's flag, also by its shortcut.
void TestMenuDispatch::shortcutFollowsTheEnabledState()
{
    ShellFixture shell;
    MainWindow *window = shell.makeWindow();
    QVERIFY(ShellFixture::activate(*window));
    QSignalSpy chosen(shell.item("DicAppWinMinimize"), &QAction::triggered);

    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(chosen.size(), 0);
    QVERIFY(!shell.item("DicAppWinfromTF")->isEnabled());

    CompanionShell::setDicAppWinShown(true);
    QTest::keyClick(window, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(chosen.size(), 1);
    QVERIFY(shell.item("DicAppWinfromTF")->isEnabled());
    CompanionShell::setDicAppWinShown(false);
}

void TestMenuDispatch::windowShortcutBringsItsWindowToFront()
{
    ShellFixture shell;
    for (int i = 0; i < 3; ++i)
        QVERIFY(shell.makeWindow());
    QVERIFY(ShellFixture::activate(*shell.window(1)));

    QTest::keyClick(shell.window(1), Qt::Key_3, Qt::ControlModifier);
    QTRY_COMPARE(QApplication::activeWindow(), shell.window(3));

    shell.item("WindowDicGroupWindow", 2)->trigger();
    QTRY_COMPARE(QApplication::activeWindow(), shell.window(2));
}

// The page shortcuts act while the search field has the focus, which would otherwise move its
// caret by words; "Backward" is Alt+Right, away from the desktop's Ctrl+Alt+arrows.
void TestMenuDispatch::pageKeysWinOverTheSearchField()
{
    ShellFixture shell;
    DictionaryFixture(shell.module.DicGroupeFolder.path() + QStringLiteral("/Group/Dic"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amo\tamo\t01.pdf#1")})
        .pageIndex({})
        .pdf(QStringLiteral("01.pdf"), 3);
    MainWindow *window = shell.makeWindow();
    QVERIFY(ShellFixture::activate(*window));
    chooseGroup(*window, QStringLiteral("Group"));
    QLineEdit *field = window->SearchTF();
    QTest::keyClicks(field, QStringLiteral("amo"));
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), window->WordLB());
    QCOMPARE(window->PDFView()->currentPage(), 0);

    field->setFocus();
    field->setCursorPosition(0);
    QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
    QCOMPARE(window->PDFView()->currentPage(), 1);
    QCOMPARE(field->cursorPosition(), 0);
    QTest::keyClick(field, Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(window->PDFView()->currentPage(), 0);
    QTest::keyClick(field, Qt::Key_Right);
    QCOMPARE(field->cursorPosition(), 1);
}

// Alt+Down from the word list opens the next dictionary with the word emptied: the zip page in
// the canvas goes with the list, and Ctrl+Right steps through nothing of the zip.
void TestMenuDispatch::nextDictionaryKeyLeavesNothingOfTheLast()
{
    ShellFixture shell;
    const QString group = shell.module.DicGroupeFolder.path() + QStringLiteral("/Group/");
    DictionaryFixture(group + QStringLiteral("A"))
        .headWords(QStringLiteral("a"), {QStringLiteral("amo\tamo\t01.zip#1")})
        .zipOfPictures(QStringLiteral("01.zip"), 3);
    DictionaryFixture(group + QStringLiteral("B")).pdf(QStringLiteral("01.pdf"), 1);
    MainWindow *window = shell.makeWindow();
    QVERIFY(ShellFixture::activate(*window));
    chooseGroup(*window, QStringLiteral("Group"));
    QTest::keyClicks(window->SearchTF(), QStringLiteral("amo"));
    QTest::keyClick(window->SearchTF(), Qt::Key_Return);
    const NewSmartCanvas &canvas = *window->ViewerCanvas();
    QTRY_VERIFY(!canvas.picture().isNull());

    QTest::keyClick(window->WordLB(), Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(window->CurrentDicItemNum(), 1);
    QVERIFY(canvas.picture().isNull());
    QCOMPARE(window->wordListModel()->rowCount(), 0);
    QTest::keyClick(window->SearchTF(), Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(canvas.picture().isNull());
    QVERIFY(canvas.ReturnPictureFi().isNull());
}

LEXVANE_REGISTER_TEST(TestMenuDispatch)
#include "tst_dispatch.moc"
