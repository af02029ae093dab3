#include "platform/folderlock.h"

#include "platform/ioerror.h"

#include <cerrno>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each pass either removes a foreign item or finds the file replaced by a holder that has
// finished; more than this many in a row means the folder is being changed under us.
constexpr int maxAttempts = 100;

[[noreturn]] void fail(const QString &what, const QByteArray &nativePath)
{
    throw IoError((what + u' ' + QFile::decodeName(nativePath)).toStdString());
}

void removeForeignItem(const QByteArray &nativePath)
{
    struct stat status = {};
    if (::lstat(nativePath.constData(), &status) != 0)
        return;
    if (S_ISDIR(status.st_mode))
        QDir(QFile::decodeName(nativePath)).removeRecursively();
    else
        ::unlink(nativePath.constData());
}

bool sameFile(const struct stat &a, const struct stat &b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int lockWaitingOnSignals(int descriptor)
{
    int result = 0;
    do
        result = ::flock(descriptor, LOCK_EX);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

FolderLock::FolderLock(const FsItem &folder, const QString &name)
{
    if (folder.isNull() || !FsItem::isSinglePathComponent(name))
        throw IoError("cannot lock a folder without a path");
    m_nativePath = QFile::encodeName(folder.path() + u'/' + name);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        // Not following links, and not waiting on a pipe found at that name.
        const int descriptor = ::open(m_nativePath.constData(),
                                      O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno != ELOOP && errno != EISDIR && errno != ENXIO)
                fail(QStringLiteral("cannot create the lock"), m_nativePath);
            removeForeignItem(m_nativePath);
            continue;
        }
        struct stat opened = {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            removeForeignItem(m_nativePath);
            continue;
        }
        if (lockWaitingOnSignals(descriptor) != 0) {
            ::close(descriptor);
            fail(QStringLiteral("cannot lock"), m_nativePath);
        }
        // The holder before us removes the file as it leaves: the lock counts only on the
        // file that is still there.
        struct stat current = {};
        if (::lstat(m_nativePath.constData(), &current) == 0 && sameFile(current, opened)) {
            m_descriptor = descriptor;
            return;
        }
        ::close(descriptor);
    }
    fail(QStringLiteral("cannot lock"), m_nativePath);
}

FolderLock::~FolderLock()
{
    ::unlink(m_nativePath.constData());
    ::close(m_descriptor);
}
