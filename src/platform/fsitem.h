#pragma once

#include <QList>
#include <QString>

// A file or folder by path, existing or not. A default-made item is the null item:
// it does not exist and every operation on it does nothing and fails.
class FsItem
{
public:
    FsItem() = default;
    explicit FsItem(const QString &path);

    bool isNull() const { return m_path.isEmpty(); }
    QString path() const { return m_path; }
    QString name() const;
    FsItem parent() const;

    // Follows symbolic links: a dangling link does not exist.
    bool exists() const;
    bool isDirectory() const;
    bool isFile() const;
    bool isSymLink() const;
    // Visible means the name does not start with ".".
    bool isVisible() const;
    qint64 size() const;

    // The entry of that name: the exact name first; when it does not exist, the one entry
    // whose case-folded NFC name equals the name's; otherwise the missing exact path.
    // A name that is not a single path component gives the null item.
    FsItem child(const QString &name) const;

    // Entries in the folder's listing order: by case-folded name in code-point order, the
    // exact name breaking ties. items() resolves symbolic links and skips dangling ones;
    // trueItems() keeps links as they are.
    QList<FsItem> items() const;
    QList<FsItem> trueItems() const;
    // The number of trueItems(); items() holds fewer when dangling links were skipped.
    qsizetype count() const;
    // The visible folders here whose names are not UTF-8, in listing order, with U+FFFD for
    // each byte that does not decode: no item can name them, so every other listing misses
    // them.
    QStringList undecodableFolderNames() const;

    // The item a symbolic link points at; any other item itself.
    FsItem resolved() const;

    bool createAsFolder() const;
    bool copyFileTo(const FsItem &folder) const;
    bool remove() const;
    // Makes way for a file that the program writes into a folder that came from outside: a
    // symbolic link (dangling or not), a pipe, a device or a socket in the item's place is
    // removed, so that the write lands here and never where a link points. A link's target is
    // never touched. False when such an item could not be removed.
    bool makeWayForFile() const;
    bool rename(const QString &newName);

    bool operator==(const FsItem &other) const = default;

    static bool isSinglePathComponent(const QString &name);
    // The text after the name's last ".", case kept; "" when the name holds no ".".
    static QString extensionOfName(const QString &name);
    // The form in which child() compares names when the exact name is not there.
    static QString comparableName(const QString &name);
    static bool listingOrderLess(const QString &a, const QString &b);

private:
    QStringList entryNames() const;

    QString m_path;
};
