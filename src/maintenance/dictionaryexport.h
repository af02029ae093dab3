#pragma once

#include "platform/fsitem.h"

#include <QList>
#include <QString>
#include <QStringList>

// The file work of exporting dictionaries, without a window: which dictionaries there are,
// which destinations and replacements are safe, and the copy of one dictionary.
class DictionaryExport
{
public:
    // Why a dictionary did not arrive; Arrived when it did.
    enum class Outcome { Arrived, CopyFailed, NotReplaceable, NotDeleted };

    // The dictionary folders of every visible group of the folder, links resolved, one per
    // name (the first met, names compared without regard to case), sorted by name.
    static QList<FsItem> listDictionaries(const FsItem &groupFolder);

    // sources: every dictionary that may be exported; groupFolder: the folder of the groups.
    DictionaryExport(const FsItem &groupFolder, const QList<FsItem> &sources);

    // The chosen dictionary that the destination folder is, or lies inside; the null item when
    // there is none. A copy into it would copy itself.
    static FsItem sourceHolding(const FsItem &destination, const QList<FsItem> &chosen);

    // Whether the destination folder is the group folder or lies inside it: copies there would
    // join the groups as dictionaries or groups of their own.
    static bool liesInGroupFolder(const FsItem &destination, const FsItem &groupFolder);

    // The item that an export of the source into the destination would replace, existing or not.
    static FsItem replacedItem(const FsItem &source, const FsItem &destination);
    static bool isPresent(const FsItem &item);
    // False when the item is, holds or lies inside a dictionary or the group folder, also
    // through a symbolic link: such an item is never deleted.
    bool mayReplace(const FsItem &item) const;

    // Copies the source into a new folder of its name in the destination, links at its top
    // level replaced by copies of their targets, with the source's permissions. The copy is
    // made aside and takes its name only when complete; with replaceExisting the item of that name
    // is deleted just before. Nothing of a failed copy stays behind. Safe to run on a worker
    // thread.
    static Outcome exportOne(const FsItem &source, const FsItem &destination, bool replaceExisting);

private:
    QStringList m_protectedPaths;
};
