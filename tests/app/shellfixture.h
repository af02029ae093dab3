#pragma once

#include "app/appmenuhandlers.h"
#include "app/menudispatcher.h"
#include "app/thisappmodule.h"

#include <QStringList>
#include <QTemporaryDir>

class MainWindow;

// A shell of its own for one test: a fresh registry whose folders lie in a temporary folder,
// the application's menu handlers, and the menus dispatched to the front main window first
// and to the application after it, as in the program.
class ShellFixture
{
public:
    ShellFixture();
    ~ShellFixture();

    // A new main window through the registry; null when it refused.
    MainWindow *makeWindow();
    MainWindow *window(qint64 slot) const;
    MainMenuBar &bar() { return module.menuBar(); }
    QAction *item(const QString &name, qint64 index = -1) { return bar().item(name, index); }
    // Captions of the visible entries of the Window menu, in menu order.
    QStringList windowEntries();
    // Shows the window and waits until it is the active one.
    static bool activate(MainWindow &window);

    QTemporaryDir root;
    ThisAppModule module;
    AppMenuHandlers handlers{module};
    MenuDispatcher dispatcher{module.menuBar(), MenuDispatcher::frontMainWindow(),
                              MenuDispatcher::application(handlers)};
};
