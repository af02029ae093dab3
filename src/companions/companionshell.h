#pragma once

#include <functional>
#include <QString>

class QWidget;

// What the companion windows need of the application shell. The shell sets these at
// start-up; until it does, the preferences folder is ~/.config/Lexvane2 and there is no
// active main window.
class CompanionShell
{
public:
    using MainWindowProvider = std::function<QWidget *()>;

    static QString preferencesFolder();
    static void setPreferencesFolder(const QString &path);

    // True while the word look-up window is open; the shell enables its menu items from it.
    static bool dicAppWinShown();
    static void setDicAppWinShown(bool shown);

    // The main window that was active last, or null when none is.
    static QWidget *activeMainWindow();
    static void setActiveMainWindowProvider(MainWindowProvider provider);
};
