#pragma once

#include "mainwindow/mainwindowhost.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>

class QAction;

// A host for main windows under test: its folders live in a temporary folder, and it records
// what the window asks of the shell and of the other windows.
class TestHost : public MainWindowHost
{
public:
    TestHost();
    ~TestHost() override;

    FsItem preferencesFolder() const override;
    FsItem dictionaryGroupPrefFolder() const override;
    FsItem dictionaryGroupFolder() const override;
    bool fiveK() const override { return m_fiveK; }
    void setFiveK(bool on) override { m_fiveK = on; }
    qint64 majorVersion() const override { return 2; }
    qint64 minorVersion() const override { return 5; }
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
    int availableScreenWidth() const override { return screenWidth; }

    QString root() const { return m_root.path(); }
    QString groupPath(const QString &group) const;
    // The group's preference file, "<group>.text" in "DictionaryGroup".
    QString groupPrefPath(const QString &group) const;
    QString windowPrefsPath() const;
    // A folder that lists as a dictionary: it holds "FW", "ImageIndex" and "mImg".
    void makeDictionary(const QString &group, const QString &name) const;

    int screenWidth = 1440;
    // Windows get a menu bar of one menu, which takes room above the content area.
    bool withMenuBar = false;
    MainWindow *activeWindow = nullptr;
    // What the window asked for, one entry per call, e.g. "releaseSlot 3", "lookUpWord amo".
    QStringList calls;

private:
    QTemporaryDir m_root;
    bool m_fiveK = false;
    mutable QHash<QString, QAction *> m_menuItems;
};
