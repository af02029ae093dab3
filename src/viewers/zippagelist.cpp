/*
 * Lists the entries of an open archive that count as pages and sorts their names. Each page keeps
 * its entry index, so it is later read by index, not by name.
 */
#include "viewers/zippagelist.h"

#include "platform/fields.h"
#include "platform/fsitem.h"
#include "viewers/zipreader.h"

#include <algorithm>

namespace ZipPageList {

namespace {

bool isPictureEntry(const QString &name, const CiMap<QString> &pictureExtensions)
{
    // A name ending in "/" is a folder. A name beginning with "." is left out whatever its
    // extension.
    if (name.endsWith(u'/') || name.startsWith(u'.'))
        return false;
    const QString last = lastPathPart(name);
    return FsItem::isSinglePathComponent(last) &&
           pictureExtensions.hasKey(FsItem::extensionOfName(last));
}

} // namespace

QString lastPathPart(const QString &name)
{
    return Fields::nth(name, u"/", Fields::count(name, u"/"));
}

QList<Page> pictureEntries(const ZipReader &reader, const CiMap<QString> &pictureExtensions)
{
    QList<Page> pages;
    const qint64 count = reader.entryCount();
    for (qint64 index = 0; index < count; ++index) {
        const QString name = reader.entryName(index);
        if (isPictureEntry(name, pictureExtensions))
            pages.append({name, index});
    }
    // Stable, so entries whose names the listing order holds equal keep their order in the
    // archive.
    std::stable_sort(pages.begin(), pages.end(), [](const Page &a, const Page &b) {
        return FsItem::listingOrderLess(a.name, b.name);
    });
    return pages;
}

} // namespace ZipPageList
