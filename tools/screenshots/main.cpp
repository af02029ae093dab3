// Opens the program's windows with the sample dictionary group, in a folder of its own, and
// writes a picture of each into the folder given (default "screenshots"): the main window
// after a search, every menu, the About box, the look-up window with a definition, a
// misspelled word and collapsed, the Latin analyser's answer, and the Advanced window with
// a misspelled contents label. Run it on a screen or with QT_QPA_PLATFORM=offscreen.

#include "app/lexvane.h"
#include "app/thisappmodule.h"
#include "companions/companionshell.h"
#include "companions/dictionaryappwindow.h"
#include "companions/latinwordtool.h"
#include "maintenance/advancedwindow.h"
#include "mainwindow/grouppopup.h"
#include "mainwindow/mainwindow.h"
#include "samplegroup/samplegroup.h"

#include <cstdio>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

// Set once in main before any picture is saved.
QDir outputFolder;

void save(QWidget &widget, const QString &name)
{
    // The pause lets pending repaints and layout finish before the grab. A failed write is
    // reported and the run goes on.
    QTest::qWait(300);
    const QString path = outputFolder.filePath(name + QStringLiteral(".png"));
    if (!widget.grab().save(path))
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

void bringToFront(QWidget &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    // The result is ignored: if activation times out, the pictures are still taken.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window);
}

void searchInMainWindow(MainWindow &window, const QString &word)
{
    GroupPopup *groups = window.DicGrPU();
    groups->showPopup();
    groups->hidePopup();
    groups->setCurrentIndex(groups->findText(SampleGroup::groupName()));
    window.SearchTF()->setText(word);
    QTest::keyClick(window.SearchTF(), Qt::Key_Return);
    // Waits up to 30 s for the search to end, then saves whatever is shown.
    [[maybe_unused]] const bool ended =
        QTest::qWaitFor([&window] { return !window.isBusy(); }, 30000);
    save(window, QStringLiteral("mainwindow-after-search"));
}

void menus(ThisAppModule &module, MainWindow &window)
{
    for (QMenu *menu : module.menuBar().menus()) {
        // Each menu opens at the window's top-left corner. The file is named after the menu
        // action's objectName, so two menus with the same name write the same file.
        menu->popup(window.mapToGlobal(QPoint(0, 0)));
        save(*menu, QStringLiteral("menu-") + menu->menuAction()->objectName());
        menu->hide();
    }
}

void lookupWindow(ThisAppModule &module)
{
    module.showDictionaryAppWindow();
    DictionaryAppWindow *window = DictionaryAppWindow::instance();
    // The spy is made before Search so the signal cannot be missed. The wait lasts at most 6 s.
    QSignalSpy finished(window, &DictionaryAppWindow::searchFinished);
    window->TF()->setText(QStringLiteral("house"));
    window->Search();
    finished.wait(6000);
    save(*window, QStringLiteral("lookup-definition"));
    window->TA()->clear();
    window->TA()->setFocus();
    QTest::keyClicks(window->TA(), QStringLiteral("Teh speling of this house"));
    save(*window, QStringLiteral("lookup-spelling"));
    window->Minimize();
    save(*window, QStringLiteral("lookup-collapsed"));
    // This step runs only when program() is non-empty.
    if (!LatinWordTool::program().isEmpty()) {
        window->LatinWordCB()->setChecked(true);
        window->TF()->setText(QStringLiteral("amo"));
        window->Search();
        save(*window, QStringLiteral("lookup-latin"));
    }
    window->close();
}

void advancedWindow(ThisAppModule &module, MainWindow &window)
{
    bringToFront(window);
    module.menuBar().item(QStringLiteral("SpecialAdvanced"))->trigger();
    AdvancedWindow *editor = AdvancedWindow::instance();
    editor->LB(0)->setCurrentItem(editor->LB(0)->topLevelItem(0));
    editor->TocTA()->setFocus();
    // Selecting everything first makes the typed text replace the existing contents.
    editor->TocTA()->selectAll();
    QTest::keyClicks(editor->TocTA(), QStringLiteral("Preface, speling as writen"));
    // Scrolls the edited field into view so that it is in the picture.
    editor->scrollArea()->ensureWidgetVisible(editor->TocTA());
    save(*editor, QStringLiteral("advanced-spelling"));
    editor->close();
}

} // namespace

int main(int argc, char **argv)
{
    Lexvane app(argc, argv);
    // The first argument, if given, names the output folder. Otherwise "screenshots" is used,
    // relative to the working directory.
    outputFolder.setPath(argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("screenshots"));
    // The program and config folders live under this temporary directory, which is removed when
    // root goes out of scope.
    QTemporaryDir root;
    ThisAppModule &module = app.module();
    // Short-circuit order: the output folder, then the program's folders, then the sample group
    // written into the dictionary group folder. Any failure exits with 1 before a window opens.
    if (!outputFolder.mkpath(QStringLiteral(".")) ||
        !module.setUpFolders(FsItem(root.filePath(QStringLiteral("program"))),
                             FsItem(root.filePath(QStringLiteral("config")))) ||
        !SampleGroup::write(module.DicGroupeFolder.path()))
        return 1;
    CompanionShell::setPreferencesFolder(module.MyPreferencesFolder.path());
    CompanionShell::setActiveMainWindowProvider(
        [&module]() -> QWidget * { return module.ActiveMainWindow.data(); });

    module.MakeMainWindow();
    MainWindow &window = *module.MainWindows[1];
    bringToFront(window);
    searchInMainWindow(window, QStringLiteral("a"));
    menus(module, window);
    module.showAboutWindow();
    // The About box is taken as the active modal widget and closed after its picture.
    save(*QApplication::activeModalWidget(), QStringLiteral("about"));
    QApplication::activeModalWidget()->close();
    lookupWindow(module);
    advancedWindow(module, window);
    QApplication::closeAllWindows();
    std::printf("pictures in %s\n", qPrintable(outputFolder.absolutePath()));
    return 0;
}
