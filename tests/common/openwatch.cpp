/*
 * Uses one non-blocking inotify instance to report which watched paths were opened or read. Each
 * watch descriptor is mapped to its path. opened first drains the queued events into path names,
 * then adds any watched pipe that a reader holds, which no event would report.
 */
#include "common/openwatch.h"

#include <fcntl.h>
#include <QFile>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

// If initialisation fails, m_fd stays negative and every later watch returns false.
OpenWatch::OpenWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

OpenWatch::~OpenWatch()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool OpenWatch::watch(const QString &path)
{
    // IN_DONT_FOLLOW watches a link itself rather than its target.
    const int watch = m_fd < 0 ? -1
                               : ::inotify_add_watch(m_fd, QFile::encodeName(path).constData(),
                                                     IN_OPEN | IN_ACCESS | IN_DONT_FOLLOW);
    if (watch < 0)
        return false;
    m_paths.insert(watch, path);
    return true;
}

namespace {

// Opening a pipe for writing without waiting fails while no reader holds it or waits for it.
bool pipeHasReader(const QString &path)
{
    // A non-blocking open for writing fails with ENXIO while the pipe has no reader, so success
    // proves a reader is there. The descriptor is closed at once.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool isPipe(const QString &path)
{
    struct stat status
    {
    };
    // lstat is used so that a link pointing at a pipe does not count as a pipe.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISFIFO(status.st_mode);
}

} // namespace

QStringList OpenWatch::opened()
{
    // Reading drains the queue, so a second call sees only events that came after the first.
    QStringList names = eventNames();
    for (const QString &path : std::as_const(m_paths)) {
        if (!names.contains(path) && isPipe(path) && pipeHasReader(path))
            names.append(path);
    }
    return names;
}

QStringList OpenWatch::eventNames() const
{
    QStringList names;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // Because the descriptor is non-blocking, read returns -1 once the queue is empty, and
        // that ends the loop.
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            return names;
        for (ssize_t at = 0; at < length;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            const QString name = m_paths.value(event->wd);
            if (!name.isEmpty() && !names.contains(name))
                names.append(name);
            // Each event is followed by its name, which is len bytes long, so the next event
            // starts past both.
            at += ssize_t(sizeof(inotify_event) + event->len);
        }
    }
}
