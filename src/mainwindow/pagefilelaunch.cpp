/*
 * A page file passes only when it is a regular file with a page-kind suffix lying directly in the
 * page folder, both paths first resolved through links.
 */
#include "mainwindow/pagefilelaunch.h"

#include "platform/pictureextensions.h"

#include <QFileInfo>

namespace PageFileLaunch {

namespace {

bool isPageKind(const QFileInfo &file)
{
    // This set is built once, on first call: the picture extensions plus zip, html and htm.
    static const CiMap<QString> extensions = [] {
        CiMap<QString> kinds = PictureFiles::extensions();
        for (const char *extension : {"zip", "html", "htm"})
            kinds.insert(QString::fromLatin1(extension), QString());
        return kinds;
    }();
    return extensions.hasKey(file.suffix());
}

} // namespace

QUrl address(const FsItem &file, const FsItem &pageFolder)
{
    if (file.isNull() || pageFolder.isNull())
        return {};
    // Resolving links makes a link inside the folder that points elsewhere fail the folder check.
    // A missing file resolves to an empty path and fails isFile.
    const QFileInfo target(QFileInfo(file.path()).canonicalFilePath());
    const QString folder = QFileInfo(pageFolder.path()).canonicalFilePath();
    if (folder.isEmpty() || !target.isFile() || !isPageKind(target) ||
        target.absolutePath() != folder)
        return {};
    return QUrl::fromLocalFile(target.filePath());
}

} // namespace PageFileLaunch
