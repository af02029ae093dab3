/*
 * Sets up a shell per test. The constructor puts the registry's program and config folders under
 * the temporary root and ends the run if that fails. makeWindow finds the new window by comparing
 * slots before and after the registry makes it.
 */
#include "shellfixture.h"

#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QMenu>
#include <QTest>

ShellFixture::ShellFixture()
{
    const bool ready = module.setUpFolders(FsItem(root.filePath(QStringLiteral("program"))),
                                           FsItem(root.filePath(QStringLiteral("config"))));
    if (!ready)
        qFatal("The shell's folders could not be set up");
}

ShellFixture::~ShellFixture() = default;

// The new window lies in the slot that was empty before.
MainWindow *ShellFixture::makeWindow()
{
    // A copy of the slots before: the new window is the slot that was null there and holds a
    // window now. Slot 0 is not looked at.
    const auto before = module.MainWindows;
    module.MakeMainWindow();
    for (size_t slot = 1; slot < before.size(); ++slot) {
        if (!before[slot] && module.MainWindows[slot])
            return module.MainWindows[slot];
    }
    // Also reached when the window took a slot past the old list's end.
    return nullptr;
}

MainWindow *ShellFixture::window(qint64 slot) const
{
    return module.MainWindows[size_t(slot)];
}

QStringList ShellFixture::windowEntries()
{
    QStringList captions;
    QMenu *windowMenu = item(QStringLiteral("WindosManipulation"))->menu();
    for (const QAction *entry : windowMenu->actions()) {
        if (entry->isVisible())
            captions << entry->text() + u' ' + entry->shortcut().toString();
    }
    return captions;
}

bool ShellFixture::activate(MainWindow &window)
{
    window.show();
    window.raise();
    window.activateWindow();
    // False when the window is not active before QTest's wait runs out.
    return QTest::qWaitForWindowActive(&window);
}
