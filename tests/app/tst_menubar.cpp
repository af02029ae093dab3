/*
 * Checks the menu bar that main windows share and the picture store behind its icons. The whole
 * layout is compared as text: describe() flattens each menu into one line per item, carrying the
 * set index, caption, shortcut and hidden mark, so one comparison covers order, captions and
 * shortcuts together. Other slots look items up by name and index, check which page items have
 * icons, show that two main windows hold the same menu actions and list each other in the Window
 * menu, and show that each picture is loaded once and then handed out again.
 */
#include "app/mainmenubar.h"
#include "app/pictures.h"
#include "common/testregistry.h"
#include "mainwindow/mainwindow.h"
#include "shellfixture.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

// One line per menu and item, in menu order: submenu items follow their submenu, indented.
// "name index caption | shortcut", a separator's caption "-", a hidden item marked "(hidden)".
QStringList describe(const QMenu &menu, const QString &indent)
{
    QStringList lines;
    for (const QAction *item : menu.actions()) {
        QString line = indent + item->objectName();
        // indexOf gives a negative value for items outside an indexed set, so only set members get
        // a number, as in "PageManipulation 4 Forward | Alt+Left".
        if (const qint64 index = MainMenuBar::indexOf(*item); index >= 0)
            line += u' ' + QString::number(index);
        line += u' ' + (item->isSeparator() ? QStringLiteral("-") : item->text());
        // PortableText writes shortcuts the same way on every platform, such as "Ctrl+Shift+M", so
        // the expected lines do not depend on the platform's key names.
        if (!item->shortcut().isEmpty())
            line += " | " + item->shortcut().toString(QKeySequence::PortableText);
        if (!item->isVisible())
            line += " (hidden)";
        lines << line;
        // The recursive call adds two spaces, so a submenu's items come right after its own line:
        // DicAppWinfromPDF sits at four spaces under SpecialSearchonDicAppWin.
        if (item->menu())
            lines << describe(*item->menu(), indent + "  ");
    }
    return lines;
}

} // namespace

// Each slot builds its own Pictures, bar or shell, so no slot depends on another's state.
class TestMenuBar : public QObject
{
    Q_OBJECT

private slots:
    void everyItemAsListed();
    void itemsAreFoundByNameAndIndex();
    void pageItemsHaveIcons();
    void windowsShareTheMenus();
    void picturesLoadOnceAndAreShared();
};

void TestMenuBar::everyItemAsListed()
{
    Pictures pictures;
    MainMenuBar bar(pictures);
    QStringList lines;
    for (const QMenu *menu : bar.menus()) {
        // A top-level menu's line is built like an item line but without a shortcut, and its items
        // follow at two spaces.
        QString title = menu->menuAction()->objectName() + u' ';
        if (const qint64 index = MainMenuBar::indexOf(*menu->menuAction()); index >= 0)
            title += QString::number(index) + u' ';
        lines << title + menu->title();
        lines << describe(*menu, "  ");
    }

    // Captions are compared exactly, trailing space included, and the ChangeDic indices run 1, 0,
    // 3, 2 in menu order; with no main window open, the Window menu holds only its hidden entry at
    // index 0.
    const QStringList expected{
        "FileMenu ファイル",
        "  FileNewmainwindow New main window | Ctrl+N",
        "  UntitledSeparator1 -",
        "  FileQuit 終了 | Ctrl+Q",
        "EditMenu 編集",
        "  EditUndo 取り消す | Ctrl+Z",
        "  EditSeparator1 -",
        "  EditCut カット | Ctrl+X",
        "  EditCopy コピー | Ctrl+C",
        "  EditPaste 貼り付け | Ctrl+V",
        "  EditClear 削除",
        "  EditSeparator2 -",
        "  EditSelectAll すべてを選択 | Ctrl+A",
        "  EditSearchPDF SearchPDF | Ctrl+F",
        "PDFMenu PDF",
        "  PageManipulation 0 Previous page | Ctrl+Left",
        "  PageManipulation 1 Next page | Ctrl+Right",
        "  PageManipulation 2 Page top | Ctrl+Up",
        "  PageManipulation 3 Page bottom | Ctrl+Down",
        "  PageManipulation 4 Forward | Alt+Left",
        "  PageManipulation 5 Backward | Alt+Right",
        "  PageManipulation 6 First page",
        "  PageManipulation 7 Last page",
        "  UntitledSeparator3 -",
        "  PDFOpenwithSkim Open with Skim",
        "DictionaryManipulation Dictionary",
        "  ChangeDic 1 Previous Dictionary | Ctrl+Shift+Up",
        "  ChangeDic 0 Next Dictionary | Ctrl+Shift+Down",
        "  ChangeDic 3 Prev. Dic. + Int. search word | Alt+Up",
        "  ChangeDic 2 Next. Dic. + int. search word | Alt+Down",
        "  UntitledSeparator -",
        "  DictionarySetdictionarygroup Set dictionary group ...",
        "  DictionaryOpenDictionaryGroupFolder Open 'DictionaryGroupFolder'",
        "  DictionaryExportdictionaries Export dictionaries ...",
        "WindosManipulation Window",
        "  WindowDicGroupWindow 0 MainWindow (hidden)",
        "SpecialMenu 1 Special",
        "  SpecialOpenpreferencesfolder Open preferences folder",
        "  UntitledSeparator4 -",
        "  SpecialAdvanced Advanced ...",
        "  UntitledSeparator0 -",
        "  SpecialDictionaryAppWindow Show DicAppWin ...",
        "  DicAppWinMinimize Minimize DicAppWin | Ctrl+Shift+M",
        "  SpecialSearchonDicAppWin DicAppWin search the word",
        "    DicAppWinfromPDF of the PDF | Ctrl+Shift+D",
        "    DicAppWinfromTF of the TextField  | Ctrl+D",
        "  About 0 About this application ...",
        "  SpecialMinimizeMainWindow Minimize Main Window",
        "  FitToScreen Fit the windwo to the screen",
        "  MoveTo2dWin Move to the 2d window",
    };
    QCOMPARE(lines, expected);
    // QuitRole lets Qt move the quit item to the platform's application menu where there is one.
    QCOMPARE(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
}

void TestMenuBar::itemsAreFoundByNameAndIndex()
{
    Pictures pictures;
    MainMenuBar bar(pictures);

    QAction *fromTextField = bar.item("DicAppWinfromTF");
    QVERIFY(fromTextField);
    QCOMPARE(fromTextField->text(), QString("of the TextField "));
    // Lookup by name ignores case: "specialAdvanced" and "SPECIALDICTIONARYAPPWINDOW" find the
    // items of those names.
    QCOMPARE(bar.item("specialAdvanced"), bar.item("SpecialAdvanced"));
    QCOMPARE(bar.item("SPECIALDICTIONARYAPPWINDOW")->text(), QString("Show DicAppWin ..."));
    QCOMPARE(bar.item("PageManipulation", 4)->text(), QString("Forward"));
    QCOMPARE(bar.item("ChangeDic", 3)->text(), QString("Prev. Dic. + Int. search word"));
    QCOMPARE(bar.item("SpecialMenu", 1)->text(), QString("Special"));
    QVERIFY(!bar.item("WindowDicGroupWindow", 0)->isVisible());
    // An index past the end of a set, or an unknown name, gives null: the Window set has only
    // index 0, and the page set ends at 7.
    QVERIFY(!bar.item("WindowDicGroupWindow", 1));
    QVERIFY(!bar.item("PageManipulation", 8));
    QVERIFY(!bar.item("NoSuchItem"));
}

void TestMenuBar::pageItemsHaveIcons()
{
    Pictures pictures;
    MainMenuBar bar(pictures);
    for (qint64 index = 0; index < 8; ++index)
        QCOMPARE(!bar.item("PageManipulation", index)->icon().isNull(), index < 4);
}

// Two main windows: the same menus in both bars, each window's entry in both Window menus.
void TestMenuBar::windowsShareTheMenus()
{
    ShellFixture shell;
    MainWindow *first = shell.makeWindow();
    MainWindow *second = shell.makeWindow();
    QList<QAction *> shared;
    // The menu actions of the shell's one bar are what each window's menu bar must hold, in the
    // same order.
    for (const QMenu *menu : shell.bar().menus())
        shared << menu->menuAction();

    QCOMPARE(first->menuBar()->actions(), shared);
    QCOMPARE(second->menuBar()->actions(), shared);
    QCOMPARE(shell.windowEntries(), QStringList({"Main window 1 Ctrl+1", "Main window 2 Ctrl+2"}));

    // Closing the first window removes only its own Window entry; the second keeps number 2,
    // Ctrl+2 and the same menu actions.
    first->close();
    QCOMPARE(shell.windowEntries(), QStringList({"Main window 2 Ctrl+2"}));
    QCOMPARE(second->menuBar()->actions(), shared);
}

void TestMenuBar::picturesLoadOnceAndAreShared()
{
    Pictures pictures;
    const QStringList names{"cmd_FillHeight", "cmd_FillWidth",       "GoBacksmall",
                            "GoForwardsmall", "GoBottomsmall",       "GoTopsmall",
                            "Orvelle_Logo",   "cmd_grabber_horizon", "cmd_grabber_right",
                            "LexvaneICN"};
    for (const QString &name : names) {
        const QPixmap picture = pictures.picture(name);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        // An equal cacheKey on the second request shows the same pixmap data is handed back rather
        // than loaded again.
        QCOMPARE(pictures.picture(name).cacheKey(), picture.cacheKey());
    }
    // An unknown name gives a null pixmap on each request, and a name that climbs out of the
    // folder with "../" is not found, even though its last part is a known picture.
    QVERIFY(pictures.picture("NoSuchPicture").isNull());
    QVERIFY(pictures.picture("NoSuchPicture").isNull());
    QVERIFY(pictures.picture("../pictures/GoTopsmall").isNull());
}

LEXVANE_REGISTER_TEST(TestMenuBar)
#include "tst_menubar.moc"
