/*
 * Maps menu command names to member functions in a table filled once at construction. handle()
 * looks a name up there and otherwise hands it to EditCommands::apply. Event_EnableMenuItems
 * enables the items these handlers serve, some only while their window exists or is shown. The
 * handlers act through the module: its main-window slots, its folders and its dialogs.
 */
#include "app/appmenuhandlers.h"

#include "app/editcommands.h"
#include "app/thisappmodule.h"
#include "companions/companionshell.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menucommands.h"
#include "mainwindow/windowplacement.h"
#include "platform/urlopener.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QUrl>

namespace {

// A null folder opens nothing.
void openInFileBrowser(const FsItem &folder)
{
    if (!folder.isNull())
        UrlOpener::open(QUrl::fromLocalFile(folder.path()));
}

// A missing menu item is skipped; with no second argument the item is enabled.
void enable(QAction *item, bool on = true)
{
    if (item)
        item->setEnabled(on);
}

} // namespace

AppMenuHandlers::AppMenuHandlers(ThisAppModule &module) : m_module(module)
{
    bindAll();
}

// Bound names are tried first, so a name bound here never reaches EditCommands.
bool AppMenuHandlers::handle(const QString &name, qint64 index)
{
    if (const Handler *handler = m_handlers.find(name))
        return (*handler)(index);
    return EditCommands::apply(name);
}

void AppMenuHandlers::bind(const QString &name, const Handler &handler)
{
    m_handlers.insert(name, handler);
}

void AppMenuHandlers::bindAll()
{
    // Adapts a handler with no arguments to the Handler form by ignoring the index; the indexed
    // adapter passes the index through.
    auto plain = [this](bool (AppMenuHandlers::*handler)()) {
        return [this, handler](qint64) { return (this->*handler)(); };
    };
    auto indexed = [this](bool (AppMenuHandlers::*handler)(qint64)) {
        return [this, handler](qint64 index) { return (this->*handler)(index); };
    };
    bind(MenuCommand::FileNewmainwindow, plain(&AppMenuHandlers::_FileNewmainwindow_Action));
    bind(MenuCommand::SpecialOpenpreferencesfolder,
         plain(&AppMenuHandlers::_SpecialOpenpreferencesfolder_Action));
    bind(MenuCommand::WindowDicGroupWindow,
         indexed(&AppMenuHandlers::_WindowDicGroupWindow_Action));
    bind(MenuCommand::SpecialDictionaryAppWindow,
         plain(&AppMenuHandlers::_specialDictionaryAppWindow_Action));
    bind(MenuCommand::DicAppWinMinimize, plain(&AppMenuHandlers::_DicAppWinMinimize_Action));
    bind(MenuCommand::DicAppWinfromTF, plain(&AppMenuHandlers::_DicAppWinfromTF_Action));
    bind(MenuCommand::DictionaryOpenDictionaryGroupFolder,
         plain(&AppMenuHandlers::_DictionaryOpenDictionaryGroupFolder_Action));
    bind(MenuCommand::DictionaryExportdictionaries,
         plain(&AppMenuHandlers::_DictionaryExportdictionaries_Action));
    bind(MenuCommand::About, indexed(&AppMenuHandlers::_About_Action));
    bind(MenuCommand::SpecialAdvanced, plain(&AppMenuHandlers::_specialAdvanced_Action));
    bind(MenuCommand::SpecialMinimizeMainWindow,
         plain(&AppMenuHandlers::_SpecialMinimizeMainWindow_Action));
    bind(MenuCommand::FitToScreen, plain(&AppMenuHandlers::_FitToScreen_Action));
    bind(MenuCommand::MoveTo2dWin, plain(&AppMenuHandlers::_MoveTo2dWin_Action));
    bind(MenuCommand::FileQuit, plain(&AppMenuHandlers::quit));
}

void AppMenuHandlers::Event_EnableMenuItems()
{
    MainMenuBar &bar = m_module.menuBar();
    enable(bar.item(MenuCommand::FileNewmainwindow));
    enable(bar.item(MenuCommand::SpecialOpenpreferencesfolder));
    // Slot 0 is skipped; an item is enabled only for a slot that holds a window.
    for (qint64 slot = 1; slot < ThisAppModule::SlotCount; ++slot) {
        if (m_module.MainWindows[size_t(slot)])
            enable(bar.item(MenuCommand::WindowDicGroupWindow, slot));
    }
    enable(bar.item(MenuCommand::SpecialSearchonDicAppWin));
    // These two are enabled only while the dictionary app window is shown.
    enable(bar.item(MenuCommand::DicAppWinMinimize), CompanionShell::dicAppWinShown());
    enable(bar.item(MenuCommand::DicAppWinfromTF), CompanionShell::dicAppWinShown());
    enable(bar.item(MenuCommand::SpecialAdvanced));
    enable(bar.item(MenuCommand::DictionaryOpenDictionaryGroupFolder));
}

bool AppMenuHandlers::_FileNewmainwindow_Action()
{
    m_module.MakeMainWindow();
    // The only handler here that returns false.
    return false;
}

bool AppMenuHandlers::_SpecialOpenpreferencesfolder_Action()
{
    openInFileBrowser(m_module.MyPreferencesFolder);
    return true;
}

bool AppMenuHandlers::_WindowDicGroupWindow_Action(qint64 index)
{
    // An index outside the slots returns true without acting, which keeps the access below within
    // MainWindows.
    if (index < 0 || index >= ThisAppModule::SlotCount)
        return true;
    // An empty slot holds null and is passed over.
    if (MainWindow *window = m_module.MainWindows[size_t(index)]) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return true;
}

bool AppMenuHandlers::_specialDictionaryAppWindow_Action()
{
    m_module.showDictionaryAppWindow();
    return true;
}

bool AppMenuHandlers::_DicAppWinMinimize_Action()
{
    m_module.minimizeDictionaryAppWindow();
    return true;
}

bool AppMenuHandlers::_DicAppWinfromTF_Action()
{
    m_module.searchInDictionaryAppWindow();
    return true;
}

bool AppMenuHandlers::_DictionaryOpenDictionaryGroupFolder_Action()
{
    openInFileBrowser(m_module.DicGroupeFolder);
    return true;
}

bool AppMenuHandlers::_DictionaryExportdictionaries_Action()
{
    m_module.showExportDialog();
    return true;
}

bool AppMenuHandlers::_About_Action(qint64)
{
    m_module.showAboutWindow();
    return true;
}

// "Advanced ..." works through the front main window; with another window in front the
// command only counts as handled.
bool AppMenuHandlers::_specialAdvanced_Action()
{
    return true;
}

bool AppMenuHandlers::_SpecialMinimizeMainWindow_Action()
{
    if (MainWindow *window = m_module.ActiveMainWindow) {
        // Width first, keeping the height, then height, keeping the new width, so the window ends
        // at its minimum size in both.
        window->resize(window->minimumWidth(), window->height());
        window->resize(window->width(), window->minimumHeight());
    }
    return true;
}

bool AppMenuHandlers::_FitToScreen_Action()
{
    placeMainWindowsOn(0);
    return true;
}

bool AppMenuHandlers::_MoveTo2dWin_Action()
{
    // Moving to a second screen needs more than one screen; otherwise the command does nothing but
    // still returns true.
    if (QGuiApplication::screens().size() > 1)
        placeMainWindowsOn(1);
    return true;
}

// Screen 0 is the main screen, screen 1 the first other one.
void AppMenuHandlers::placeMainWindowsOn(int screenNumber)
{
    // Reorders the list so that the primary screen is at index 0; for example, [B, A] with A
    // primary becomes [A, B].
    QList<QScreen *> screens = QGuiApplication::screens();
    screens.removeOne(QGuiApplication::primaryScreen());
    screens.prepend(QGuiApplication::primaryScreen());
    // A number past the end, or a null primary screen, leaves every window where it is.
    if (screenNumber >= screens.size() || !screens.at(screenNumber))
        return;
    for (const QPointer<MainWindow> &window : m_module.MainWindows) {
        if (window) {
            // The screen's available geometry leaves out the areas the desktop reserves, such as
            // panels.
            const QRect available = screens.at(screenNumber)->availableGeometry();
            window->setGeometry(WindowPlacement::onScreen(window->geometry(), available));
        }
    }
}

bool AppMenuHandlers::quit()
{
    // Closes every window before the event loop is told to quit.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
    return true;
}
