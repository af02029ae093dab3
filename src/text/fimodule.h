#pragma once

#include "platform/cimap.h"
#include "platform/fsitem.h"

#include <QList>
#include <QString>
#include <QStringList>

// Helpers on file names and on files and folders.
namespace Fi_Module {

// The text after the last ".", case kept; "" when the name has no ".".
QString mFiMod_GetExtensionFromFileName(const QString &name);
// Everything before the last "."; the name itself when it has no ".".
QString mFiMod_RemoveExtesionFromFileName(const QString &name);

// Copies a file, or a folder with everything inside it, into the destination folder and
// returns the copy's item there. Links are copied as their targets, under the targets'
// names; an existing folder of the same name receives the copies, an existing file is not
// replaced. The copy is best effort: an entry that cannot be copied is skipped and its
// path added to failures. A folder met again through a link to itself or to an ancestor
// is skipped, and a folder is never copied into itself or into a folder inside it.
// A folder whose entries cannot be read is skipped like a failed entry. The null item
// comes back when the source itself could not be copied: a null or missing source, a
// destination that is not a folder, or any of the cases above.
FsItem mFiMod_CopyFileOrFolderTo_Complete(const FsItem &source, const FsItem &destination,
                                          QStringList *failures = nullptr);

// The number of visible entries of the folder (a link judged by its target); -1 when the
// item is not a folder.
qint64 mFiMod_VisibleCount(const FsItem &folder);

// Empties the list, then fills it with the folder's visible sub-folders in the order of
// mFiMod_SortFiArray. With useTrueItems a link to a folder is not a folder and is left out;
// without it links are followed and the targets listed.
void mFiMod_MakeDirFiArray_Directory(const FsItem &folder, QList<FsItem> &items, bool useTrueItems);

// Sorts by the number the name begins with (names without one after every number below
// 1000000), then by name ignoring case.
void mFiMod_SortFiArray(QList<FsItem> &items);
// The key mFiMod_SortFiArray sorts by: the name's leading number truncated toward zero, or
// 1000000 when the name reads as 0 and does not begin with "0".
qint64 leadingNumberSortKey(const QString &name);

// Module set-up, run once at start: makes the folder "Orvelle_SoftWare" in the
// preferences folder when it is missing.
void mFiMod_OpenThisModule();
// The folder "Orvelle_SoftWare"; the null item before the set-up.
const FsItem &pFiMod_UserPrefContainer();
// Picture extensions, keys matching without regard to case; empty before the set-up.
const CiMap<QString> &pPictureExtensions();

} // namespace Fi_Module
