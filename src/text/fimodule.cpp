/*
 * File helpers built around FsItem. They handle names and extensions, copy a tree while listing
 * the paths that failed, count visible entries and list a folder's subfolders sorted by leading
 * number. A set-up step records the preferences folder and the picture extensions in a
 * function-local static. TreeCopy carries the failure list and the stack of open source folders
 * through its recursion. Each failure is recorded, and the copy goes on with the next entry.
 */
#include "text/fimodule.h"

#include "platform/messagesink.h"
#include "platform/numbertext.h"
#include "platform/pictureextensions.h"
#include "platform/standardfolders.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>

namespace {

// This is the key for names without a leading number; numbered names with lower keys sort first.
constexpr qint64 noNumberKey = 1000000;

QString canonicalPath(const FsItem &item)
{
    // Qt gives an empty string for a path that does not exist, and isSameOrInside answers false on
    // an empty path.
    return QFileInfo(item.path()).canonicalFilePath();
}

// A folder whose entries cannot be read lists as empty; it must not pass for an empty copy.
bool canList(const FsItem &folder)
{
    const QFileInfo info(folder.path());
    return info.isReadable() && info.isExecutable();
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The slash keeps /a/bc from counting as inside /a/b.
    const QString prefix = folder.endsWith(u'/') ? folder : folder + u'/';
    return path == folder || path.startsWith(prefix);
}

// Copies a tree depth first in listing order. It keeps the folders being copied so that a
// link back to one of them does not make the copy endless.
class TreeCopy
{
public:
    explicit TreeCopy(QStringList *failures) : m_failures(failures) {}

    FsItem copyItem(const FsItem &item, const FsItem &destination, const QString &shownPath)
    {
        if (!item.exists()) {
            fail(shownPath);
            return {};
        }
        return item.isDirectory() ? copyFolder(item, destination, shownPath)
                                  : copyFile(item, destination, shownPath);
    }

private:
    FsItem copyFile(const FsItem &file, const FsItem &destination, const QString &shownPath)
    {
        // A pipe or a device is no file to copy: reading one could wait for ever.
        if (!file.isFile() || !file.copyFileTo(destination)) {
            fail(shownPath);
            return {};
        }
        return destination.child(file.name());
    }

    FsItem copyFolder(const FsItem &folder, const FsItem &destination, const QString &shownPath)
    {
        const QString source = canonicalPath(folder);
        // Refuses three cases: a folder already open higher up the recursion, a destination inside
        // the source (which would copy into itself), and a folder that cannot be listed.
        if (m_openFolders.contains(source) || isSameOrInside(canonicalPath(destination), source) ||
            !canList(folder)) {
            fail(shownPath);
            return {};
        }
        FsItem copy = destination.child(folder.name());
        if (!copy.exists())
            copy.createAsFolder();
        // The name may already stand for a file, or for a link leading back into the source.
        if (!copy.isDirectory() || isSameOrInside(canonicalPath(copy), source)) {
            fail(shownPath);
            return {};
        }
        // The folder is pushed only around the loop over its entries, so the list holds exactly
        // the chain of folders being copied.
        m_openFolders.append(source);
        // Links are followed through resolved(), while failures report each entry's own path.
        for (const FsItem &entry : folder.trueItems())
            copyItem(entry.resolved(), copy, entry.path());
        m_openFolders.removeLast();
        return copy;
    }

    void fail(const QString &path)
    {
        if (m_failures)
            m_failures->append(path);
    }

    QStringList *m_failures;
    QStringList m_openFolders;
};

struct FiModuleState
{
    FsItem userPrefContainer;
    CiMap<QString> pictureExtensions;
};

FiModuleState &state()
{
    static FiModuleState moduleState;
    return moduleState;
}

} // namespace

namespace Fi_Module {

QString mFiMod_GetExtensionFromFileName(const QString &name)
{
    return FsItem::extensionOfName(name);
}

QString mFiMod_RemoveExtesionFromFileName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    // Cuts at the last dot: archive.tar.gz gives archive.tar, .profile gives an empty string, and
    // a name without a dot comes back whole.
    return dot < 0 ? name : name.left(dot);
}

FsItem mFiMod_CopyFileOrFolderTo_Complete(const FsItem &source, const FsItem &destination,
                                          QStringList *failures)
{
    if (source.isNull())
        return {};
    if (!destination.isDirectory()) {
        if (failures)
            failures->append(source.path());
        return {};
    }
    return TreeCopy(failures).copyItem(source, destination, source.path());
}

qint64 mFiMod_VisibleCount(const FsItem &folder)
{
    // Returning -1 tells a non-folder apart from an empty folder, which gives 0.
    if (!folder.isDirectory())
        return -1;
    const QList<FsItem> items = folder.items();
    return std::count_if(items.begin(), items.end(),
                         [](const FsItem &item) { return item.isVisible(); });
}

void mFiMod_MakeDirFiArray_Directory(const FsItem &folder, QList<FsItem> &items, bool useTrueItems)
{
    // The list is cleared first, so it holds only this folder's entries.
    items.clear();
    const QList<FsItem> entries = useTrueItems ? folder.trueItems() : folder.items();
    for (const FsItem &entry : entries) {
        // With useTrueItems, a link is left out even when it leads to a folder.
        const bool isFolder = entry.isDirectory() && !(useTrueItems && entry.isSymLink());
        if (entry.isVisible() && isFolder)
            items.append(entry);
    }
    mFiMod_SortFiArray(items);
}

qint64 leadingNumberSortKey(const QString &name)
{
    // A leading number of 0 counts only when the name starts with 0; otherwise the name gets the
    // no-number key.
    if (NumberText::leadingNumber(name) == 0 && !name.startsWith(u'0'))
        return noNumberKey;
    return NumberText::leadingInteger(name);
}

void mFiMod_SortFiArray(QList<FsItem> &items)
{
    struct Keyed
    {
        qint64 key;
        QString name;
        FsItem item;
    };
    QList<Keyed> keyed;
    keyed.reserve(items.size());
    for (const FsItem &item : items)
        keyed.append({leadingNumberSortKey(item.name()), item.name(), item});
    // Keys are worked out once per item. Keys 2, 10 and the no-number key sort in that order
    // whatever the names are. Equal keys fall back to listing order, and the stable sort keeps
    // full ties in their first order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.key != b.key)
            return a.key < b.key;
        return FsItem::listingOrderLess(a.name, b.name);
    });
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i] = keyed[i].item;
}

void mFiMod_OpenThisModule()
{
    FsItem base = StandardFolders::preferences();
    if (base.isNull())
        base = StandardFolders::application();
    const FsItem container = base.child(QStringLiteral("Orvelle_SoftWare"));
    // On a null child, the message is shown and the module's state keeps its earlier values, which
    // are empty before any set-up.
    if (container.isNull()) {
        MessageSink::show(QStringLiteral("Error: mFiMod_OpenThisModule "));
        return;
    }
    // ~/.config itself may not exist yet on a new account.
    if (!container.exists())
        QDir().mkpath(container.path());

    FiModuleState &moduleState = state();
    moduleState.userPrefContainer = container;
    moduleState.pictureExtensions = PictureFiles::extensions();
}

const FsItem &pFiMod_UserPrefContainer()
{
    return state().userPrefContainer;
}

const CiMap<QString> &pPictureExtensions()
{
    return state().pictureExtensions;
}

} // namespace Fi_Module
