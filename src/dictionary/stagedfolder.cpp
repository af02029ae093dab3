#include "dictionary/stagedfolder.h"

#include "platform/ioerror.h"
#include "platform/textlines.h"

#include <fcntl.h>
#include <filesystem>
#include <QDir>
#include <QFile>
#include <unistd.h>

namespace {

std::filesystem::path nativePath(const FsItem &item)
{
    return std::filesystem::path(QFile::encodeName(item.path()).toStdString());
}

// Replaces an existing file of the new name in one step, unlike QFile::rename.
bool renameReplacing(const FsItem &from, const FsItem &to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    return !error;
}

// Only a real folder is emptied: a link goes as a link (removing it recursively would empty
// the folder it points at, wherever that is), and a file, pipe or socket as itself.
bool removeLeftover(const FsItem &item)
{
    if (item.isSymLink() || !item.isDirectory())
        return QFile::remove(item.path());
    return QDir(item.path()).removeRecursively();
}

// One flush for all the files written: once the folder is in place, a power cut must not
// leave it holding empty files.
bool syncToDisk(const FsItem &folder)
{
    const int descriptor =
        ::open(QFile::encodeName(folder.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::syncfs(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

[[noreturn]] void fail(const QString &what, const FsItem &item)
{
    throw IoError((what + u' ' + item.path()).toStdString());
}

} // namespace

StagedFolder::StagedFolder(const FsItem &target)
    : m_target(target), m_staging(target.parent().child(stagingName(target.name())))
{
    if (m_staging.isNull())
        fail(QStringLiteral("cannot stage"), target);
    if ((m_staging.exists() || m_staging.isSymLink()) && !removeLeftover(m_staging))
        fail(QStringLiteral("cannot remove the leftover"), m_staging);
    if (!m_staging.createAsFolder())
        fail(QStringLiteral("cannot create"), m_staging);
}

StagedFolder::~StagedFolder()
{
    if (!m_committed)
        removeLeftover(m_staging);
}

QString StagedFolder::stagingName(const QString &targetName)
{
    return u'.' + targetName + QStringLiteral(".building");
}

// The staging folder is new and holds only what was written into it, so a name is its path:
// looking it up among the names already written would make a build of many files quadratic.
void StagedFolder::writeFile(const QString &name, QByteArrayView utf8Text)
{
    if (!FsItem::isSinglePathComponent(name))
        fail(QStringLiteral("cannot write a file named %1 in").arg(name), m_staging);
    const QString path = m_staging.path() + u'/' + name;
    if (!TextLines::writeNewUtf8(path, utf8Text))
        fail(QStringLiteral("cannot write"), FsItem(path));
}

// A link in the target's place goes: the folder is never built through it.
void StagedFolder::commit()
{
    if (!syncToDisk(m_staging))
        fail(QStringLiteral("cannot sync"), m_staging);
    if (m_target.isSymLink() && !QFile::remove(m_target.path()))
        fail(QStringLiteral("cannot remove the link"), m_target);
    if (m_target.exists())
        mergeIntoTarget();
    else if (!renameReplacing(m_staging, m_target))
        fail(QStringLiteral("cannot move into place"), m_target);
    m_committed = true;
}

void StagedFolder::mergeIntoTarget()
{
    for (const FsItem &file : m_staging.trueItems()) {
        if (!renameReplacing(file, FsItem(m_target.path() + u'/' + file.name())))
            fail(QStringLiteral("cannot move into place"), file);
    }
    if (!m_staging.remove())
        fail(QStringLiteral("cannot remove"), m_staging);
}
