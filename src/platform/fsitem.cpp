/*
 * Wraps an absolute, cleaned path and asks QFileInfo afresh on each query, keeping no other state;
 * an empty path is the null item, for which every query gives false, zero or nothing. Listings all
 * come from entryNames(), which takes every entry but . and .. and sorts them with
 * listingOrderLess. child() tries the exact name before searching that listing by comparableName.
 */
#include "platform/fsitem.h"

#include "platform/codepoints.h"

#include <algorithm>
#include <dirent.h>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

// A relative path is made absolute against the current directory now, so a later change of
// directory does not move the item.
FsItem::FsItem(const QString &path)
    : m_path(path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath()))
{
}

QString FsItem::name() const
{
    return QFileInfo(m_path).fileName();
}

FsItem FsItem::parent() const
{
    if (isNull())
        return {};
    return FsItem(QFileInfo(m_path).absolutePath());
}

bool FsItem::exists() const
{
    return !isNull() && QFileInfo::exists(m_path);
}

bool FsItem::isDirectory() const
{
    return !isNull() && QFileInfo(m_path).isDir();
}

bool FsItem::isFile() const
{
    return !isNull() && QFileInfo(m_path).isFile();
}

bool FsItem::isSymLink() const
{
    return !isNull() && QFileInfo(m_path).isSymLink();
}

bool FsItem::isVisible() const
{
    return !isNull() && !name().startsWith(u'.');
}

qint64 FsItem::size() const
{
    return isNull() ? 0 : QFileInfo(m_path).size();
}

QString FsItem::comparableName(const QString &name)
{
    // NFC comes first, so a decomposed and a precomposed accented letter match, then case folding.
    return name.normalized(QString::NormalizationForm_C).toCaseFolded();
}

bool FsItem::isSinglePathComponent(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') &&
           !name.contains(QChar(0));
}

QString FsItem::extensionOfName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

bool FsItem::listingOrderLess(const QString &a, const QString &b)
{
    // Equal folded names fall back to the exact text, so "A" and "a" keep a fixed order: "A"
    // first.
    const int folded = CodePoints::compare(a.toCaseFolded(), b.toCaseFolded());
    if (folded != 0)
        return folded < 0;
    return CodePoints::compare(a, b) < 0;
}

FsItem FsItem::child(const QString &name) const
{
    if (isNull() || !isSinglePathComponent(name))
        return {};
    const QString exact = m_path + u'/' + name;
    QFileInfo exactInfo(exact);
    // exists() follows links, so a dangling link at the exact name is caught by isSymLink.
    if (exactInfo.exists() || exactInfo.isSymLink())
        return FsItem(exact);

    const QString wanted = comparableName(name);
    QString match;
    for (const QString &entry : entryNames()) {
        if (comparableName(entry) != wanted)
            continue;
        // A second folded match makes the name ambiguous; the exact, missing path is returned
        // instead of either.
        if (!match.isEmpty())
            return FsItem(exact);
        match = entry;
    }
    return FsItem(match.isEmpty() ? exact : m_path + u'/' + match);
}

QStringList FsItem::entryNames() const
{
    if (!isDirectory())
        return {};
    QStringList names = QDir(m_path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                               QDir::NoDotAndDotDot);
    std::sort(names.begin(), names.end(), &FsItem::listingOrderLess);
    return names;
}

QList<FsItem> FsItem::items() const
{
    QList<FsItem> result;
    for (const QString &entry : entryNames()) {
        const FsItem item(m_path + u'/' + entry);
        // Dangling links fail exists() and are dropped; the rest are replaced by their targets.
        if (item.exists())
            result.append(item.resolved());
    }
    return result;
}

QList<FsItem> FsItem::trueItems() const
{
    QList<FsItem> result;
    for (const QString &entry : entryNames())
        result.append(FsItem(m_path + u'/' + entry));
    return result;
}

qsizetype FsItem::count() const
{
    return entryNames().size();
}

QStringList FsItem::undecodableFolderNames() const
{
    QStringList names;
    const std::unique_ptr<DIR, int (*)(DIR *)> folder(
        isNull() ? nullptr : ::opendir(QFile::encodeName(m_path).constData()), &::closedir);
    if (!folder)
        return names;
    while (const dirent *entry = ::readdir(folder.get())) {
        const QByteArray name(entry->d_name);
        // Hidden names and names that decode as UTF-8 are skipped; only the other visible ones are
        // kept.
        if (name.startsWith('.') || QByteArrayView(name).isValidUtf8())
            continue;
        struct stat info = {};
        // Flag 0 follows links, so a link to a folder is listed as a folder.
        if (::fstatat(::dirfd(folder.get()), entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode))
            names.append(QString::fromUtf8(name));
    }
    std::sort(names.begin(), names.end(), &FsItem::listingOrderLess);
    return names;
}

FsItem FsItem::resolved() const
{
    if (!isSymLink())
        return *this;
    const QString target = QFileInfo(m_path).canonicalFilePath();
    return target.isEmpty() ? *this : FsItem(target);
}

bool FsItem::createAsFolder() const
{
    return !isNull() && !exists() && QDir().mkdir(m_path);
}

bool FsItem::copyFileTo(const FsItem &folder) const
{
    if (isNull() || !folder.isDirectory())
        return false;
    return QFile::copy(m_path, folder.path() + u'/' + name());
}

bool FsItem::remove() const
{
    if (isNull())
        return false;
    // A link to a folder is removed as a link, never through rmdir on its target.
    if (isDirectory() && !isSymLink())
        return QDir().rmdir(m_path);
    return QFile::remove(m_path);
}

bool FsItem::makeWayForFile() const
{
    if (isNull())
        return false;
    const QFileInfo info(m_path);
    // Nothing there, a regular file or a real folder needs no removal; links and special files
    // fall through.
    if (!info.isSymLink() && (!info.exists() || info.isFile() || info.isDir()))
        return true;
    return QFile::remove(m_path);
}

bool FsItem::rename(const QString &newName)
{
    if (isNull() || !isSinglePathComponent(newName))
        return false;
    const QString target = QFileInfo(m_path).absolutePath() + u'/' + newName;
    if (!QFile::rename(m_path, target))
        return false;
    // The path changes only once the rename has succeeded.
    m_path = target;
    return true;
}
