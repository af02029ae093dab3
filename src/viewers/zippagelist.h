#pragma once

#include "platform/cimap.h"

#include <QList>
#include <QString>

class ZipReader;

// The pages of a zip archive of pictures: its entries that are no folder, whose name does
// not begin with "." and whose last part has a picture extension, in the folder listing
// order of their names.
namespace ZipPageList {

struct Page
{
    QString name; // the full name, folder part included
    qint64 index = -1;
};

QList<Page> pictureEntries(const ZipReader &reader, const CiMap<QString> &pictureExtensions);
// The part of an entry name after its last "/".
QString lastPathPart(const QString &name);

} // namespace ZipPageList
