#pragma once

#include "platform/fsitem.h"

#include <QPixmap>
#include <QString>

class MainWindow;
class QAction;
class QMainWindow;

// What a main window needs of the application around it: the shared folders and flags, the
// registry of main windows and its Window-menu entries, the shared menus, and the companion
// and maintenance windows it opens. The application shell implements it; tests use a fake.
class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // The folder "Lexvane2" of the user's preferences, which holds "MainWindowPrefs".
    virtual FsItem preferencesFolder() const = 0;
    // Its sub-folder "DictionaryGroup", one group preference file per group.
    virtual FsItem dictionaryGroupPrefFolder() const = 0;
    // "DictionaryGroupFolder" beside the program; its visible sub-folders are the groups.
    virtual FsItem dictionaryGroupFolder() const = 0;

    // The flag shared by every main window, saved with the window preferences.
    virtual bool fiveK() const = 0;
    virtual void setFiveK(bool on) = 0;

    virtual qint64 majorVersion() const = 0;
    virtual qint64 minorVersion() const = 0;

    // The registry: the window calls these from its activation and its closing.
    virtual void windowActivated(MainWindow &window) = 0;
    virtual void removeWindowMenuEntry(qint64 slot) = 0;
    virtual void releaseSlot(qint64 slot) = 0;
    virtual void forgetActiveWindow(MainWindow &window) = 0;

    // Fills the window's own menu bar with the shared menus.
    virtual void installMenuBar(QMainWindow &window) = 0;
    // The shared menu item of that name (and index within an item set); null when none.
    virtual QAction *menuItem(const QString &name, qint64 index = -1) const = 0;

    // The program's pictures by name ("GoBacksmall", "Orvelle_Logo", ...); null when unknown.
    virtual QPixmap picture(const QString &name) const = 0;

    // Companion and maintenance windows, each a single instance.
    virtual void showErrataWindow(MainWindow &parent, int left) = 0;
    virtual void showAboutWindow() = 0;
    // Puts the text into the look-up window's field, looks it up and gives the field focus.
    virtual void lookUpWord(const QString &text) = 0;
    virtual void showAdvancedWindow(MainWindow &window) = 0;
    virtual void showDictionaryOrderDialog(MainWindow &window) = 0;

    // The width of the main screen's available area, for placing the errata window.
    virtual int availableScreenWidth() const = 0;
};
