/*
 * Does the file work behind exporting dictionaries. listDictionaries finds one dictionary folder
 * per name across the visible groups. The constructor records the canonical paths of the group
 * folder and of every source, and mayReplace checks items against them. exportOne copies a
 * dictionary into a hidden staging folder in the destination, gives that folder the source's
 * permissions, deletes the item to be replaced only then, and renames the copy into place. Every
 * failing step removes the staging folder.
 */
#include "maintenance/dictionaryexport.h"

#include "dictionary/dicitem.h"
#include "text/fimodule.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <sys/stat.h>

namespace {

QString canonicalPath(const FsItem &item)
{
    // The canonical path has symbolic links resolved. It is empty for a null item and for a path
    // that does not exist.
    return item.isNull() ? QString() : QFileInfo(item.path()).canonicalFilePath();
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    // Empty paths never match, so an item without a canonical path is never taken to be inside
    // anything.
    if (path.isEmpty() || folder.isEmpty())
        return false;
    // The added '/' keeps "/g/dic" from matching "/g/dictionary"; only "/g/dic" itself or paths
    // below "/g/dic/" match.
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

// A new hidden folder in the destination, so that a copy under way never looks complete.
QString makeStagingFolder(const FsItem &destination, const QString &name)
{
    // QTemporaryDir fills the XXXXXX with unique characters, as in "dest/.Name-export-a1B2c3".
    // Auto-removal is turned off so that the folder outlives this object.
    QTemporaryDir staging(destination.path() + QStringLiteral("/.") + name +
                          QStringLiteral("-export-XXXXXX"));
    if (!staging.isValid())
        return {};
    staging.setAutoRemove(false);
    return staging.path();
}

// A link's target copied under the link's own name.
bool copyLinkTarget(const FsItem &link, const FsItem &staging, QStringList &failures)
{
    // The target is copied into a folder of its own first, because the copy keeps the target's
    // name; it is then renamed to the link's name. The aside folder is removed both after a move
    // and after a failure.
    const QString aside = makeStagingFolder(staging, link.name());
    if (aside.isEmpty())
        return false;
    const FsItem copy =
        Fi_Module::mFiMod_CopyFileOrFolderTo_Complete(link.resolved(), FsItem(aside), &failures);
    const bool moved =
        !copy.isNull() && QDir().rename(copy.path(), staging.path() + u'/' + link.name());
    QDir(aside).removeRecursively();
    return moved;
}

bool copyEntries(const FsItem &source, const FsItem &staging)
{
    QStringList failures;
    bool copied = true;
    for (const FsItem &entry : source.trueItems()) {
        if (entry.isSymLink())
            copied = copyLinkTarget(entry, staging, failures) && copied;
        else
            copied = !Fi_Module::mFiMod_CopyFileOrFolderTo_Complete(entry, staging, &failures)
                          .isNull() &&
                     copied;
    }
    return copied && failures.isEmpty();
}

// The folder aside is made private to the copy; the dictionary folder is not.
bool takePermissions(const FsItem &folder, const FsItem &source)
{
    struct stat status = {};
    // The mode bits, including set-id and sticky bits, are taken from the source; a failed stat or
    // chmod counts as a failed copy.
    return ::stat(QFile::encodeName(source.path()).constData(), &status) == 0 &&
           ::chmod(QFile::encodeName(folder.path()).constData(), status.st_mode & 07777) == 0;
}

bool deleteItem(const FsItem &item)
{
    // A link goes alone: its target is never touched.
    if (item.isSymLink() || !item.isDirectory())
        return QFile::remove(item.path());
    return QDir(item.path()).removeRecursively();
}

} // namespace

QList<FsItem> DictionaryExport::listDictionaries(const FsItem &groupFolder)
{
    QList<FsItem> dictionaries;
    QSet<QString> names;
    // Only visible folders in the group folder count as groups. Names are case-folded, so of "Foo"
    // and "foo" only the first met is kept.
    for (const FsItem &group : groupFolder.items()) {
        if (!group.isVisible() || !group.isDirectory())
            continue;
        for (const FsItem &item : group.items()) {
            const QString name = item.name().toCaseFolded();
            if (names.contains(name) || !DicItem::isDictionaryFolder(item))
                continue;
            dictionaries.append(item);
            names.insert(name);
        }
    }
    // The sort is stable, so names that the listing order ranks as equal keep the order in which
    // they were found.
    std::stable_sort(dictionaries.begin(), dictionaries.end(),
                     [](const FsItem &a, const FsItem &b) {
                         return FsItem::listingOrderLess(a.name(), b.name());
                     });
    return dictionaries;
}

DictionaryExport::DictionaryExport(const FsItem &groupFolder, const QList<FsItem> &sources)
{
    m_protectedPaths.append(canonicalPath(groupFolder));
    for (const FsItem &source : sources)
        m_protectedPaths.append(canonicalPath(source));
    // Sources without a canonical path are dropped; isSameOrInside could never match them.
    m_protectedPaths.removeAll(QString());
}

FsItem DictionaryExport::sourceHolding(const FsItem &destination, const QList<FsItem> &chosen)
{
    const QString target = canonicalPath(destination);
    for (const FsItem &source : chosen) {
        // The first chosen source is returned that the destination is, or lies inside.
        if (isSameOrInside(target, canonicalPath(source)))
            return source;
    }
    return {};
}

bool DictionaryExport::liesInGroupFolder(const FsItem &destination, const FsItem &groupFolder)
{
    return isSameOrInside(canonicalPath(destination), canonicalPath(groupFolder));
}

FsItem DictionaryExport::replacedItem(const FsItem &source, const FsItem &destination)
{
    return destination.child(source.name());
}

bool DictionaryExport::isPresent(const FsItem &item)
{
    return item.exists() || item.isSymLink();
}

bool DictionaryExport::mayReplace(const FsItem &item) const
{
    const QString path = canonicalPath(item);
    // Both directions are checked: an item inside a protected path, or a folder holding one, is
    // refused. Canonical paths make a link to a dictionary count as that dictionary, while a
    // dangling link has no canonical path and may always be replaced.
    return std::none_of(m_protectedPaths.begin(), m_protectedPaths.end(), [&](const QString &kept) {
        return isSameOrInside(path, kept) || isSameOrInside(kept, path);
    });
}

DictionaryExport::Outcome
DictionaryExport::exportOne(const FsItem &source, const FsItem &destination, bool replaceExisting)
{
    // The staging folder lies in the destination itself, so the final step is a rename within one
    // folder rather than a second copy.
    const QString staging = makeStagingFolder(destination, source.name());
    if (staging.isEmpty())
        return Outcome::CopyFailed;
    if (!copyEntries(source, FsItem(staging)) || !takePermissions(FsItem(staging), source)) {
        QDir(staging).removeRecursively();
        return Outcome::CopyFailed;
    }
    const FsItem existing = replacedItem(source, destination);
    // The existing item is deleted only after the copy is complete, so a failed copy leaves it as
    // it was.
    if (replaceExisting && isPresent(existing) && !deleteItem(existing)) {
        QDir(staging).removeRecursively();
        return Outcome::NotDeleted;
    }
    // When the rename fails, for instance because the name is still taken, the staging folder is
    // removed and the outcome is CopyFailed.
    if (!QDir().rename(staging, destination.path() + u'/' + source.name())) {
        QDir(staging).removeRecursively();
        return Outcome::CopyFailed;
    }
    return Outcome::Arrived;
}
