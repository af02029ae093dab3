#include "platform/privatetempfolder.h"

#include <fcntl.h>
#include <memory>
#include <QDir>
#include <QTemporaryDir>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString namePrefix = QStringLiteral("Lexvane2-");

int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Held until the process ends, when the kernel lets it go however the process ends. A run
// that was clearing the folder away meanwhile has removed it: it is not taken then.
bool holdLock(const QString &folder)
{
    const int descriptor = openFolder(folder);
    struct stat status
    {
    };
    if (descriptor < 0)
        return false;
    if (::flock(descriptor, LOCK_EX) != 0 || ::fstat(descriptor, &status) != 0 ||
        status.st_nlink == 0) {
        ::close(descriptor);
        return false;
    }
    return true;
}

// Only a folder of the user's own, never what a link leads to.
bool isOwnFolder(const QString &path)
{
    struct stat status
    {
    };
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid();
}

std::unique_ptr<QTemporaryDir> makeLockedFolder()
{
    const QString temporaryFolder = QDir::tempPath();
    PrivateTempFolder::removeLeftBehind(temporaryFolder);
    for (int attempt = 0; attempt < 3; ++attempt) {
        auto folder =
            std::make_unique<QTemporaryDir>(temporaryFolder + u'/' + namePrefix + "XXXXXX");
        if (!folder->isValid())
            return nullptr;
        if (holdLock(folder->path()))
            return folder;
    }
    return nullptr;
}

} // namespace

namespace PrivateTempFolder {

QString path()
{
    static const std::unique_ptr<QTemporaryDir> folder = makeLockedFolder();
    return folder ? folder->path() : QString();
}

QString filePath(const QString &name)
{
    const QString folder = path();
    return folder.isEmpty() ? QString() : folder + u'/' + name;
}

void removeLeftBehind(const QString &temporaryFolder)
{
    const QDir folder(temporaryFolder);
    const QStringList names =
        folder.entryList({namePrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString &name : names) {
        const QString path = folder.filePath(name);
        if (!isOwnFolder(path))
            continue;
        const int descriptor = openFolder(path);
        if (descriptor < 0)
            continue;
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(descriptor);
    }
}

} // namespace PrivateTempFolder
