#include "platform/privatetempfolder.h"

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString namePrefix = QStringLiteral("Lexvane2-");
// The temporary-folder template fills its X's with as many letters or digits.
constexpr qsizetype randomPartLength = 6;
// Hidden, so that no name the program gives its temporary files can meet it.
constexpr char markName[] = ".Lexvane2-folder";
const QByteArray markWord = QByteArrayLiteral("Lexvane2 ");
constexpr qsizetype markLimit = 64;

bool isLetterOrDigit(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

bool hasNameForm(const QString &name)
{
    if (name.size() != namePrefix.size() + randomPartLength || !name.startsWith(namePrefix))
        return false;
    const QStringView randomPart = QStringView(name).mid(namePrefix.size());
    return std::all_of(randomPart.begin(), randomPart.end(), isLetterOrDigit);
}

// The program's name and the process that made the folder.
QByteArray markText()
{
    return markWord + QByteArray::number(::getpid()) + '\n';
}

bool isMarkText(const QByteArray &text)
{
    if (!text.startsWith(markWord) || !text.endsWith('\n'))
        return false;
    const QByteArray number = text.mid(markWord.size(), text.size() - markWord.size() - 1);
    return !number.isEmpty() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isOwn(const struct stat &status)
{
    return status.st_uid == ::geteuid();
}

int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

bool isOwnFolder(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && isOwn(status);
}

// The folder that the descriptor holds is still the one at that path.
bool isAt(int descriptor, const QString &path)
{
    struct stat opened = {};
    struct stat current = {};
    return ::fstat(descriptor, &opened) == 0 &&
           ::lstat(QFile::encodeName(path).constData(), &current) == 0 &&
           opened.st_dev == current.st_dev && opened.st_ino == current.st_ino;
}

bool writeMark(int folder)
{
    const int file =
        ::openat(folder, markName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return false;
    const QByteArray text = markText();
    const bool written = ::write(file, text.constData(), size_t(text.size())) == text.size();
    return ::close(file) == 0 && written;
}

bool hasMark(int folder)
{
    const int file = ::openat(folder, markName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file < 0)
        return false;
    struct stat status = {};
    QByteArray text(markLimit, '\0');
    ssize_t size = -1;
    if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && isOwn(status))
        size = ::read(file, text.data(), size_t(text.size()));
    ::close(file);
    return size > 0 && isMarkText(text.left(size));
}

// Held until the process ends, when the kernel lets it go however the process ends. The mark
// goes in only once the lock is held, so that a sweep never takes a folder being made for a
// run of the program that has not locked it yet. A folder that a sweep of an older version
// removed meanwhile is not taken.
bool holdLockAndMark(const QString &folder)
{
    const int descriptor = openFolder(folder);
    struct stat status = {};
    if (descriptor < 0)
        return false;
    if (::flock(descriptor, LOCK_EX) != 0 || ::fstat(descriptor, &status) != 0 ||
        status.st_nlink == 0 || !writeMark(descriptor)) {
        ::close(descriptor);
        return false;
    }
    return true;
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
        if (holdLockAndMark(folder->path()))
            return folder;
    }
    return nullptr;
}

// The mark goes last, so that a folder a sweep leaves half removed is still known to the next.
// Links inside are removed, never followed.
void removeMarkedFolder(const QString &path, int descriptor)
{
    QDir folder(path);
    QDirIterator entries(path,
                         QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QFileInfo entry = entries.nextFileInfo();
        if (entry.fileName() == QLatin1String(markName))
            continue;
        if (entry.isDir() && !entry.isSymLink())
            QDir(entry.filePath()).removeRecursively();
        else
            folder.remove(entry.fileName());
    }
    ::unlinkat(descriptor, markName, 0);
    QDir().rmdir(path);
}

// A run marks its folder only once it holds the lock: a marked folder that the sweep can lock
// is one whose run has ended.
void removeIfLeftBehind(const QString &path)
{
    const int descriptor = openFolder(path);
    if (descriptor < 0)
        return;
    if (isOwnFolder(descriptor) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
        hasMark(descriptor) && isAt(descriptor, path))
        removeMarkedFolder(path, descriptor);
    ::close(descriptor);
}

} // namespace

namespace PrivateTempFolder {

void setUp()
{
    path();
}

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
        if (hasNameForm(name))
            removeIfLeftBehind(folder.filePath(name));
    }
}

} // namespace PrivateTempFolder
