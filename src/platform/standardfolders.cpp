/*
 * Maps the system's standard folders to FsItem values, the writable ones through QStandardPaths
 * and the application's from the running executable's folder.
 */
#include "platform/standardfolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace StandardFolders {

namespace {

FsItem writable(QStandardPaths::StandardLocation location)
{
    const QString path = QStandardPaths::writableLocation(location);
    // An unknown location gives an empty FsItem rather than one built from an empty path.
    return path.isEmpty() ? FsItem() : FsItem(path);
}

} // namespace

FsItem preferences()
{
    return writable(QStandardPaths::GenericConfigLocation);
}

FsItem desktop()
{
    return writable(QStandardPaths::DesktopLocation);
}

FsItem application()
{
    return FsItem(QCoreApplication::applicationDirPath());
}

FsItem applicationData()
{
    return writable(QStandardPaths::AppLocalDataLocation);
}

} // namespace StandardFolders
