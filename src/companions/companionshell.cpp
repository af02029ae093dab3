/*
 * Keeps the values that the companion windows read from the shell in one function-local static,
 * made on first use. The setters replace those values.
 */
#include "companions/companionshell.h"

#include "platform/standardfolders.h"

#include <utility>

namespace {

struct ShellState
{
    QString preferencesFolder;
    bool dicAppWinShown = false;
    CompanionShell::MainWindowProvider activeMainWindow;
};

ShellState &state()
{
    static ShellState shell;
    return shell;
}

} // namespace

QString CompanionShell::preferencesFolder()
{
    // An empty stored path counts as unset, so setting an empty string brings back the default
    // under the standard preferences folder.
    if (state().preferencesFolder.isEmpty())
        return StandardFolders::preferences().path() + "/Lexvane2";
    return state().preferencesFolder;
}

void CompanionShell::setPreferencesFolder(const QString &path)
{
    state().preferencesFolder = path;
}

bool CompanionShell::dicAppWinShown()
{
    return state().dicAppWinShown;
}

void CompanionShell::setDicAppWinShown(bool shown)
{
    state().dicAppWinShown = shown;
}

QWidget *CompanionShell::activeMainWindow()
{
    // With no provider set the answer is null, rather than a call to an empty std::function, which
    // would throw.
    return state().activeMainWindow ? state().activeMainWindow() : nullptr;
}

void CompanionShell::setActiveMainWindowProvider(MainWindowProvider provider)
{
    state().activeMainWindow = std::move(provider);
}
