/*
 * Gives main windows under test their folders in a temporary root, and turns their requests to the
 * shell and other windows into entries in calls.
 */
#include "testhost.h"

#include "fixtures/dictionaryfixture.h"
#include "mainwindow/mainwindow.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QMainWindow>
#include <QMenuBar>

TestHost::TestHost()
{
    // Both folders exist from the start, so fixtures and windows can write into them without
    // creating them.
    QDir(m_root.path()).mkpath(QStringLiteral("Lexvane2/DictionaryGroup"));
    QDir(m_root.path()).mkpath(QStringLiteral("DictionaryGroupFolder"));
}

TestHost::~TestHost()
{
    // The host owns every menu item it handed out.
    qDeleteAll(m_menuItems);
}

FsItem TestHost::preferencesFolder() const
{
    return FsItem(m_root.filePath(QStringLiteral("Lexvane2")));
}

FsItem TestHost::dictionaryGroupPrefFolder() const
{
    return preferencesFolder().child(QStringLiteral("DictionaryGroup"));
}

FsItem TestHost::dictionaryGroupFolder() const
{
    return FsItem(m_root.filePath(QStringLiteral("DictionaryGroupFolder")));
}

QString TestHost::groupPath(const QString &group) const
{
    return dictionaryGroupFolder().path() + u'/' + group;
}

QString TestHost::groupPrefPath(const QString &group) const
{
    return dictionaryGroupPrefFolder().path() + u'/' + group + QStringLiteral(".text");
}

QString TestHost::windowPrefsPath() const
{
    return preferencesFolder().path() + QStringLiteral("/MainWindowPrefs");
}

void TestHost::makeDictionary(const QString &group, const QString &name) const
{
    // A temporary DictionaryFixture lays out the folder and is dropped.
    DictionaryFixture(groupPath(group) + u'/' + name);
}

void TestHost::windowActivated(MainWindow &window)
{
    activeWindow = &window;
}

void TestHost::removeWindowMenuEntry(qint64 slot)
{
    calls << QStringLiteral("removeWindowMenuEntry %1").arg(slot);
}

void TestHost::releaseSlot(qint64 slot)
{
    calls << QStringLiteral("releaseSlot %1").arg(slot);
}

void TestHost::forgetActiveWindow(MainWindow &window)
{
    // Only the window that is active is forgotten; another window leaves it set.
    if (activeWindow == &window)
        activeWindow = nullptr;
}

void TestHost::installMenuBar(QMainWindow &window)
{
    // Without withMenuBar windows get no menu, so the content area starts at the top.
    if (withMenuBar)
        window.menuBar()->addMenu(QStringLiteral("File"));
}

// Items are made on first request, so that a window's menu state can be read back.
QAction *TestHost::menuItem(const QString &name, qint64 index) const
{
    // The name is lowered, so "Find" and "find" share one item; the default index -1 gives keys
    // such as "find#-1".
    const QString key = name.toLower() + u'#' + QString::number(index);
    // A first lookup inserts a null entry, filled with a new action just below.
    QAction *&item = m_menuItems[key];
    if (!item)
        item = new QAction(name);
    return item;
}

// A plain square per name, so that controls with pictures have something to show.
QPixmap TestHost::picture(const QString &name) const
{
    QPixmap square(16, 16);
    // The hue is the name's hash modulo 360, so each name always gets the same colour.
    square.fill(QColor::fromHsv(int(qHash(name) % 360), 80, 200));
    return square;
}

void TestHost::showErrataWindow(MainWindow &, int left)
{
    calls << QStringLiteral("showErrataWindow %1").arg(left);
}

void TestHost::showAboutWindow()
{
    calls << QStringLiteral("showAboutWindow");
}

void TestHost::lookUpWord(const QString &text)
{
    calls << QStringLiteral("lookUpWord ") + text;
}

void TestHost::showAdvancedWindow(MainWindow &)
{
    calls << QStringLiteral("showAdvancedWindow");
}

void TestHost::showDictionaryOrderDialog(MainWindow &)
{
    calls << QStringLiteral("showDictionaryOrderDialog");
}
