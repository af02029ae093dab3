/*
 * Test helpers: a page counter that answers from a table keyed by file name, a DicItem opened on a
 * folder with that counter, readers for file lines and folder entry names, and a guard that keeps
 * a folder unwritable while it lives. ReadOnlyFolder sets the immutable flag only if a write probe
 * still succeeds, and the destructor clears it only then.
 */
#include "dictionarytesting.h"

#include "common/testfiles.h"
#include "platform/fsitem.h"
#include "platform/textlines.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <QFile>
#include <QFileInfo>
#include <sys/ioctl.h>
#include <unistd.h>

int FakePageCounter::pageCount(const QString &path) const
{
    // Only the file name is looked up, so the folder part of path is ignored; a name missing from
    // the table counts 0 pages.
    return m_pages.value(QFileInfo(path).fileName(), 0);
}

namespace DictionaryTesting {

std::unique_ptr<DicItem> open(const QString &folder, QHash<QString, int> pages)
{
    auto dic = std::make_unique<DicItem>(std::make_shared<FakePageCounter>(std::move(pages)));
    dic->Make(FsItem(folder));
    return dic;
}

QStringList lines(const QString &path)
{
    // A read failure becomes the single line "<unreadable>", so it cannot pass as an expected
    // empty list.
    return TextLines::read(path).value_or(QStringList{QStringLiteral("<unreadable>")});
}

QStringList names(const QString &folder)
{
    return TestFiles::itemNames(FsItem(folder).trueItems());
}

} // namespace DictionaryTesting

ReadOnlyFolder::ReadOnlyFolder(const QString &path) : m_path(path)
{
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::ExeOwner);
    if (!isReadOnly())
        m_immutable = setImmutable(true);
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_immutable)
        setImmutable(false);
    QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

bool ReadOnlyFolder::isReadOnly() const
{
    QFile probe(m_path + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly))
        return true;
    probe.remove();
    return false;
}

bool ReadOnlyFolder::setImmutable(bool immutable) const
{
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        // Only the immutable bit changes; every other flag read back is written unchanged.
        flags = immutable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
