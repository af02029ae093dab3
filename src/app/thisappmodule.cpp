/*
 * Sets up the three start-up folders, makes and numbers the main windows, and answers the windows'
 * host calls from the shared slot registry, menu bar and pictures. MakeMainWindow puts each new
 * window in the lowest free slot from 1 to 9 and adds a Window menu entry for that slot.
 * releaseSlot, removeWindowMenuEntry and forgetActiveWindow undo those steps by slot or by window.
 * Windows made here are deleted when they close, and those still alive are deleted with the
 * module.
 */
#include "app/thisappmodule.h"

#include "app/menushortcut.h"
#include "dictionary/dicitem.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/menucommands.h"
#include "platform/messagesink.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>

namespace {

const QString windowEntryName = MenuCommand::WindowDicGroupWindow;
const QString groupFolderName = QStringLiteral("DictionaryGroupFolder");

// The folder as it is, or made when missing; a message names it when neither works.
bool haveFolder(const FsItem &folder, const QString &name)
{
    // A null item cannot be made, so only an existing directory or a successful mkpath counts; the
    // message then gives the bare name, since a null item has no path.
    if (folder.isDirectory() || (!folder.isNull() && QDir().mkpath(folder.path())))
        return true;
    MessageSink::show(
        QStringLiteral("Lexvane2 cannot start: the folder \"%1\" can be neither found nor made.")
            .arg(folder.isNull() ? name : folder.path()));
    return false;
}

} // namespace

ThisAppModule::ThisAppModule() : m_menuBar(m_pictures) {}

ThisAppModule::~ThisAppModule()
{
    // A QPointer to a window already freed on close is null, and deleting null does nothing.
    for (const QPointer<MainWindow> &window : m_madeWindows)
        delete window.data();
}

FsItem ThisAppModule::dictionaryGroupFolderHome(const FsItem &applicationFolder,
                                                const FsItem &dataFolder)
{
    // Only a directory of that name beside the program counts; a plain file of that name sends the
    // choice to the data folder.
    if (applicationFolder.child(groupFolderName).isDirectory())
        return applicationFolder;
    return dataFolder;
}

bool ThisAppModule::setUpFolders(const FsItem &groupFolderHome, const FsItem &preferencesRoot)
{
    const FsItem groupFolder = groupFolderHome.child(groupFolderName);
    // Each folder is stored only once it exists, so a failure leaves it and the folders after it
    // unset.
    if (!haveFolder(groupFolder, groupFolderName))
        return false;
    DicGroupeFolder = groupFolder;

    const QString preferencesName = QStringLiteral("Lexvane2");
    const FsItem preferences = preferencesRoot.child(preferencesName);
    if (!haveFolder(preferences, preferencesName))
        return false;
    MyPreferencesFolder = preferences;

    const QString groupPreferencesName = QStringLiteral("DictionaryGroup");
    const FsItem groupPreferences = preferences.child(groupPreferencesName);
    if (!haveFolder(groupPreferences, groupPreferencesName))
        return false;
    MyDicGroupPrefFolder = groupPreferences;
    return true;
}

void ThisAppModule::MakeMainWindow()
{
    // The count is never lowered, so a window is refused even while slots are free: with 9 made
    // and 3 of them closed, the call still stops here.
    if (CountOfMainwindows >= MostMainWindowsPerRun) {
        MessageSink::show(QStringLiteral("You cant make more than 9 main windows."));
        return;
    }
    ++CountOfMainwindows;
    // Windows that closed and were deleted have left null pointers; dropping them keeps the list
    // to live windows.
    std::erase_if(m_madeWindows, [](const QPointer<MainWindow> &made) { return !made; });
    auto &window = *new MainWindow(*this);
    // Nothing refers to a closed window but through a guarded pointer, and the deletion waits
    // for the event that closed it to end.
    window.setAttribute(Qt::WA_DeleteOnClose);
    m_madeWindows.emplace_back(&window);
    window.show();
    // Slot 0 is skipped and the first free slot is taken: with windows 1 to 3 open and 2 closed,
    // the new window becomes number 2.
    for (qint64 slot = 1; slot < SlotCount; ++slot) {
        if (!MainWindows[size_t(slot)]) {
            MainWindows[size_t(slot)] = &window;
            window.takeSlot(slot);
            addWindowMenuEntry(slot);
            return;
        }
    }
}

void ThisAppModule::addWindowMenuEntry(qint64 slot)
{
    // Each window gets its own clone of the Window entry, indexed by its slot, so
    // removeWindowMenuEntry finds it again by the same name and slot.
    QAction *entry = m_menuBar.installClone(windowEntryName);
    m_menuBar.setItemIndex(*entry, slot);
    entry->setText(QStringLiteral("Main window %1").arg(slot));
    // The entry names only the digit; the platform's command key goes with it.
    entry->setShortcut(menuShortcut(QStringLiteral("Cmd+%1").arg(slot)));
    entry->setVisible(true);
}

bool ThisAppModule::isDicOrNot(const FsItem &folder)
{
    return DicItem::isDictionaryFolder(folder);
}

bool ThisAppModule::isDicPossibleOrNot(const FsItem &folder)
{
    return isDicOrNot(folder);
}

void ThisAppModule::windowActivated(MainWindow &window)
{
    ActiveMainWindow = &window;
}

void ThisAppModule::removeWindowMenuEntry(qint64 slot)
{
    // Slots outside 1 to 9 are ignored, here and in releaseSlot.
    if (isWindowSlot(slot))
        m_menuBar.closeItem(m_menuBar.item(windowEntryName, slot));
}

void ThisAppModule::releaseSlot(qint64 slot)
{
    if (isWindowSlot(slot))
        MainWindows[size_t(slot)] = nullptr;
}

void ThisAppModule::forgetActiveWindow(MainWindow &window)
{
    // Cleared only while this window is still the active one, so another window activated since
    // then stays active.
    if (ActiveMainWindow == &window)
        ActiveMainWindow = nullptr;
}

void ThisAppModule::installMenuBar(QMainWindow &window)
{
    m_menuBar.installOn(window);
}

QAction *ThisAppModule::menuItem(const QString &name, qint64 index) const
{
    return m_menuBar.item(name, index);
}

QPixmap ThisAppModule::picture(const QString &name) const
{
    return m_pictures.picture(name);
}

int ThisAppModule::availableScreenWidth() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen the width is 0.
    return screen ? screen->availableGeometry().width() : 0;
}
