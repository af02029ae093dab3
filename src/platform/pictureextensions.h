#pragma once

#include "platform/cimap.h"

#include <QString>

namespace PictureFiles {

// The extensions of the files a page can be shown from, matching without regard to case;
// the values are not used.
inline CiMap<QString> extensions()
{
    CiMap<QString> extensions;
    for (const char *extension : {"tif", "tiff", "jpg", "jpeg", "pict", "pct", "bmp", "png", "pdf"})
        extensions.insert(QString::fromLatin1(extension), QString());
    return extensions;
}

} // namespace PictureFiles
