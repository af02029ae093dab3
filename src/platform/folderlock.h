#pragma once

#include "platform/fsitem.h"

#include <QByteArray>
#include <QString>

// An exclusive lock on a hidden file in a folder, held while the object lives, so that
// processes that would write the same files into the folder take turns. The kernel drops
// the lock of a process that dies, so a killed holder never blocks the next one. A foreign
// item of any kind where the lock file belongs is removed, never written through.
// Two locks on one file in the same process wait for each other.
class FolderLock
{
public:
    // Waits while another process holds the lock. Throws IoError when the lock file cannot be
    // made (a read-only folder).
    FolderLock(const FsItem &folder, const QString &name);
    // Removes the lock file, then lets the next one in.
    ~FolderLock();
    FolderLock(const FolderLock &) = delete;
    FolderLock &operator=(const FolderLock &) = delete;

private:
    int m_descriptor = -1;
    QByteArray m_nativePath;
};
