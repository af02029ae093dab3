#pragma once

#include "app/mainmenubar.h"
#include "app/pictures.h"
#include "mainwindow/mainwindowhost.h"
#include "platform/fsitem.h"

#include <array>
#include <QPointer>
#include <vector>

class MainWindow;

// The state the whole program shares: the registry of main windows in numbered slots, the
// number of main windows made so far, the one activated last, two flags and the three
// folders of the start-up. It makes every main window, and serves the windows as their host:
// the shared menu bar, the pictures, and the openers of the other windows.
class ThisAppModule : public MainWindowHost
{
public:
    static constexpr qint64 MajorVersion = 2;
    static constexpr qint64 MinorVersion = 5;
    // Slot 0 is never used; slots 1 to 9 are the window numbers.
    static constexpr qint64 SlotCount = 10;
    static constexpr qint64 MostMainWindowsPerRun = 9;

    ThisAppModule();
    ~ThisAppModule() override;
    ThisAppModule(const ThisAppModule &) = delete;
    ThisAppModule &operator=(const ThisAppModule &) = delete;

    std::array<QPointer<MainWindow>, SlotCount> MainWindows;
    // Main windows made since the start; never lowered, so a closed window's number is free
    // again but a tenth window is refused.
    qint64 CountOfMainwindows = 0;
    QPointer<MainWindow> ActiveMainWindow;
    bool FiveK = false;
    FsItem DicGroupeFolder;
    FsItem MyPreferencesFolder;
    FsItem MyDicGroupPrefFolder;

    // Where "DictionaryGroupFolder" stands: beside the program when it is there (a portable
    // set-up), otherwise in the program's data folder, so that a build folder thrown away
    // takes no dictionaries with it.
    static FsItem dictionaryGroupFolderHome(const FsItem &applicationFolder,
                                            const FsItem &dataFolder);
    // Sets the three folders up, each made when missing: "DictionaryGroupFolder" in its home
    // folder, "Lexvane2" in the preferences folder and "DictionaryGroup" in it.
    // A folder that can be neither found nor made is named in a message; then false.
    bool setUpFolders(const FsItem &groupFolderHome, const FsItem &preferencesRoot);

    // Makes, numbers and registers a new main window, or refuses once nine have been made.
    void MakeMainWindow();

    static bool isDicOrNot(const FsItem &folder);
    static bool isDicPossibleOrNot(const FsItem &folder);

    MainMenuBar &menuBar() { return m_menuBar; }

    // Openers of the windows that the application menu shows; each is the one place where
    // that window is wired in.
    void showDictionaryAppWindow();
    void minimizeDictionaryAppWindow();
    void searchInDictionaryAppWindow();
    void showExportDialog();

    // MainWindowHost
    FsItem preferencesFolder() const override { return MyPreferencesFolder; }
    FsItem dictionaryGroupPrefFolder() const override { return MyDicGroupPrefFolder; }
    FsItem dictionaryGroupFolder() const override { return DicGroupeFolder; }
    bool fiveK() const override { return FiveK; }
    void setFiveK(bool on) override { FiveK = on; }
    qint64 majorVersion() const override { return MajorVersion; }
    qint64 minorVersion() const override { return MinorVersion; }
    void windowActivated(MainWindow &window) override;
    void removeWindowMenuEntry(qint64 slot) override;
    void releaseSlot(qint64 slot) override;
    void forgetActiveWindow(MainWindow &window) override;
    void installMenuBar(QMainWindow &window) override;
    QAction *menuItem(const QString &name, qint64 index = -1) const override;
    QPixmap picture(const QString &name) const override;
    void showErrataWindow(MainWindow &parent, int left) override;
    void showAboutWindow() override;
    void lookUpWord(const QString &text) override;
    void showAdvancedWindow(MainWindow &window) override;
    void showDictionaryOrderDialog(MainWindow &window) override;
    int availableScreenWidth() const override;

private:
    static bool isWindowSlot(qint64 slot) { return slot >= 1 && slot < SlotCount; }
    void addWindowMenuEntry(qint64 slot);

    mutable Pictures m_pictures;
    MainMenuBar m_menuBar;
    // A main window is freed once it has closed, with its viewers and their renderers; those
    // not freed yet go with the registry.
    std::vector<QPointer<MainWindow>> m_madeWindows;
};
