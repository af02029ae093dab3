/*
 * Reads a file into memory only if it is a regular file no larger than the caller's bound. read
 * checks the path with stat, opens it without blocking, checks the descriptor again with fstat,
 * and then reads from that descriptor. readUpTo still stops once more than the bound arrives.
 * Descriptor closes the file on every return path. refusal and sizeText turn a failed status into
 * a line for the user.
 */
#include "platform/boundedfile.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <QFile>
#include <sys/stat.h>
#include <unistd.h>

namespace BoundedFile {

namespace {

// The same two checks serve both the path and the opened descriptor; nullopt means the file may be
// read.
std::optional<Status> refusedKind(const struct stat &status, qint64 bound)
{
    if (!S_ISREG(status.st_mode))
        return Status::NotRegularFile;
    if (status.st_size > bound)
        return Status::TooLarge;
    return std::nullopt;
}

// Owns one descriptor and closes it on leaving scope. A negative value, from a failed open, is
// never closed.
class Descriptor
{
public:
    explicit Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// Up to one byte past the bound, so that a file that grew since its size was taken shows.
Content readUpTo(int descriptor, qint64 expected, qint64 bound)
{
    // The buffer starts at the stat size plus one byte, so a file of the expected size ends with a
    // read that returns 0 and never triggers a resize. For example, an expected 100 with a bound
    // of 1000 gives 101 bytes.
    QByteArray bytes(std::min(expected, bound) + 1, Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size())
            bytes.resize(std::min(2 * filled, bound + 1));
        const ssize_t got =
            ::read(descriptor, bytes.data() + filled, size_t(bytes.size() - filled));
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Status::Unreadable, {}};
        if (got == 0)
            break;
        filled += got;
        // More than the bound has arrived, so the file grew after fstat, and none of it is
        // returned.
        if (filled > bound)
            return {Status::TooLarge, {}};
    }
    bytes.truncate(filled);
    return {Status::Read, bytes};
}

} // namespace

Content read(const QString &path, qint64 bound)
{
    const QByteArray nativePath = QFile::encodeName(path);
    struct stat status = {};
    // An empty path returns the default Content, whose status is Missing.
    if (path.isEmpty())
        return {};
    if (::stat(nativePath.constData(), &status) != 0)
        return {errno == ENOENT || errno == ENOTDIR ? Status::Missing : Status::Unreadable, {}};
    if (const std::optional<Status> refused = refusedKind(status, bound))
        return {*refused, {}};
    // Not waiting even when a pipe has taken the file's place since the look above.
    const Descriptor file(
        ::open(nativePath.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return {Status::Unreadable, {}};
    // The opened descriptor is checked again because the path may have been replaced between stat
    // and open.
    if (::fstat(file.get(), &status) != 0)
        return {Status::Unreadable, {}};
    if (const std::optional<Status> refused = refusedKind(status, bound))
        return {*refused, {}};
    return readUpTo(file.get(), status.st_size, bound);
}

QString sizeText(qint64 bytes)
{
    // Sizes are shown in whole units, rounded down: 8 << 20 gives "8 MB", 256 << 10 gives "256
    // KB", and 1500000 gives "1 MB".
    return bytes >= (qint64(1) << 20) ? QStringLiteral("%1 MB").arg(bytes >> 20)
                                      : QStringLiteral("%1 KB").arg(bytes >> 10);
}

QString refusal(const QString &path, Status status, qint64 bound)
{
    switch (status) {
    case Status::NotRegularFile:
        return QStringLiteral("The file \"%1\" is not a regular file and was not read.").arg(path);
    case Status::TooLarge:
        return QStringLiteral("The file \"%1\" is larger than %2 and was not read.")
            .arg(path, sizeText(bound));
    case Status::Unreadable:
        return QStringLiteral("The file \"%1\" cannot be read.").arg(path);
    // Read and Missing have no refusal text, so they give an empty string.
    default:
        return {};
    }
}

} // namespace BoundedFile
