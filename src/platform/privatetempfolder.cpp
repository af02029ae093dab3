#include "platform/privatetempfolder.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <QDir>
#include <QTemporaryDir>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

constexpr int folderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// A run's folder is shallow; the bound keeps descriptors for the rest of the program.
constexpr int depthLimit = 32;

PrivateTempFolder::CheckedHook checkedHook;

int openFolder(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), folderFlags);
}

bool isOwnFolder(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode) && isOwn(status);
}

// Read through a descriptor of its own, so that the listing never moves the folder's.
std::optional<std::vector<QByteArray>> entryNames(int folder)
{
    const int listing = ::openat(folder, ".", folderFlags);
    if (listing < 0)
        return std::nullopt;
    DIR *const entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return std::nullopt;
    }
    std::vector<QByteArray> names;
    while (const dirent *entry = ::readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(entries);
    return names;
}

// Only while the name still stands for the folder emptied: one put in its place stays.
bool removeEmptiedFolder(int parent, const char *name, int folder)
{
    struct stat emptied = {};
    struct stat named = {};
    return ::fstat(folder, &emptied) == 0 &&
           ::fstatat(parent, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           emptied.st_dev == named.st_dev && emptied.st_ino == named.st_ino &&
           ::unlinkat(parent, name, AT_REMOVEDIR) == 0;
}

bool removeEntries(int folder, int depth, const QByteArray &kept);

// Through the folder's descriptor, never a path: a link is removed, never followed, and a
// folder renamed meanwhile takes nothing of what stands at its old name.
bool removeEntry(int folder, const char *name, int depth)
{
    const int subfolder = ::openat(folder, name, folderFlags);
    if (subfolder < 0)
        return (errno == ENOTDIR || errno == ELOOP) && ::unlinkat(folder, name, 0) == 0;
    const bool removed = depth < depthLimit && removeEntries(subfolder, depth + 1, {}) &&
                         removeEmptiedFolder(folder, name, subfolder);
    ::close(subfolder);
    return removed;
}

bool removeEntries(int folder, int depth, const QByteArray &kept)
{
    const auto names = entryNames(folder);
    if (!names)
        return false;
    bool removedAll = true;
    for (const QByteArray &name : *names) {
        if (name != kept)
            removedAll = removeEntry(folder, name.constData(), depth) && removedAll;
    }
    return removedAll;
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

// A run marks its folder only once it holds the lock: a marked folder that the sweep can lock
// is one whose run has ended. The mark goes last, so that a folder a sweep leaves half removed
// is still known to the next.
void removeIfLeftBehind(int temporaryFolder, const QByteArray &name, const QString &path)
{
    const int folder = ::openat(temporaryFolder, name.constData(), folderFlags);
    if (folder < 0)
        return;
    if (isOwnFolder(folder) && ::flock(folder, LOCK_EX | LOCK_NB) == 0 && hasMark(folder)) {
        if (checkedHook)
            checkedHook(path);
        if (removeEntries(folder, 0, markName) && ::unlinkat(folder, markName, 0) == 0)
            removeEmptiedFolder(temporaryFolder, name.constData(), folder);
    }
    ::close(folder);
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
    // The temporary folder itself may be a link, as TMPDIR names it.
    const int folder =
        ::open(QFile::encodeName(temporaryFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    for (const QByteArray &name : entryNames(folder).value_or(std::vector<QByteArray>())) {
        const QString decoded = QFile::decodeName(name);
        if (hasNameForm(decoded))
            removeIfLeftBehind(folder, name, temporaryFolder + u'/' + decoded);
    }
    ::close(folder);
}

CheckedHook setCheckedHook(CheckedHook hook)
{
    std::swap(checkedHook, hook);
    return hook;
}

} // namespace PrivateTempFolder
