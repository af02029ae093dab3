/*
 * Starts an outside program with posix_spawn and reports its end through finished without blocking
 * the event loop. start spawns with SpawnSettings and opens a pidfd for the child; the constructor
 * then watches that descriptor (takeEnd) or, lacking one, polls waitpid on a timer (lookForEnd).
 * Each path turns its watcher off before reaping and ends in tellEnd.
 */
#include "platform/spawnedprogram.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int endCheckMs = 100;

// Closed standard input, a group of its own, no signal blocked or ignored.
class SpawnSettings
{
public:
    SpawnSettings()
    {
        ::posix_spawn_file_actions_init(&m_actions);
        ::posix_spawn_file_actions_addopen(&m_actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        ::posix_spawnattr_init(&m_attributes);
        ::posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK |
                                                      POSIX_SPAWN_SETSIGDEF);
        ::posix_spawnattr_setpgroup(&m_attributes, 0);
        // An empty mask unblocks every signal in the child, and every signal is then reset to its
        // default action.
        sigset_t signalSet;
        sigemptyset(&signalSet);
        ::posix_spawnattr_setsigmask(&m_attributes, &signalSet);
        sigfillset(&signalSet);
        ::posix_spawnattr_setsigdefault(&m_attributes, &signalSet);
    }
    ~SpawnSettings()
    {
        ::posix_spawnattr_destroy(&m_attributes);
        ::posix_spawn_file_actions_destroy(&m_actions);
    }
    SpawnSettings(const SpawnSettings &) = delete;
    SpawnSettings &operator=(const SpawnSettings &) = delete;

    const posix_spawn_file_actions_t *actions() const { return &m_actions; }
    const posix_spawnattr_t *attributes() const { return &m_attributes; }

private:
    posix_spawn_file_actions_t m_actions{};
    posix_spawnattr_t m_attributes{};
};

} // namespace

SpawnedProgram *SpawnedProgram::start(const QString &program, const QStringList &arguments,
                                      QObject *parent)
{
    if (program.isEmpty())
        return nullptr;
    // The program's encoded path is also argv[0]; the arguments follow in the local 8-bit
    // encoding.
    QList<QByteArray> encoded{QFile::encodeName(program)};
    for (const QString &argument : arguments)
        encoded.append(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &each : encoded)
        argv.push_back(each.data());
    argv.push_back(nullptr);

    const SpawnSettings settings;
    pid_t pid = 0;
    // posix_spawn does not search PATH, so program must already be a path.
    if (::posix_spawn(&pid, argv.front(), settings.actions(), settings.attributes(), argv.data(),
                      environ) != 0)
        return nullptr;
    // A failed pidfd_open gives -1, which selects polling in the constructor.
    return new SpawnedProgram(pid, int(::syscall(SYS_pidfd_open, pid, 0)), parent);
}

// Without a descriptor to watch (a kernel older than 5.3, or none left to open), the end is
// looked for a few times a second.
SpawnedProgram::SpawnedProgram(qint64 pid, int pidFd, QObject *parent)
    : QObject(parent), m_pid(pid), m_pidFd(pidFd)
{
    if (m_pidFd >= 0) {
        m_notifier = new QSocketNotifier(m_pidFd, QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &SpawnedProgram::takeEnd);
        return;
    }
    m_endCheck = new QTimer(this);
    connect(m_endCheck, &QTimer::timeout, this, &SpawnedProgram::lookForEnd);
    m_endCheck->start(endCheckMs);
}

SpawnedProgram::~SpawnedProgram()
{
    // The notifier goes before the descriptor it watches is closed.
    delete m_notifier;
    if (m_pidFd >= 0)
        ::close(m_pidFd);
}

// The descriptor is readable once the program has ended, so the wait does not block.
void SpawnedProgram::takeEnd()
{
    m_notifier->setEnabled(false);
    int status = 0;
    const bool waited = ::waitpid(pid_t(m_pid), &status, 0) == pid_t(m_pid);
    tellEnd(waited, status);
}

void SpawnedProgram::lookForEnd()
{
    int status = 0;
    const pid_t waited = ::waitpid(pid_t(m_pid), &status, WNOHANG);
    // Not ended yet, or interrupted by a signal: try again on the next tick; any other failure
    // ends the polling as a failure.
    if (waited == 0 || (waited < 0 && errno == EINTR))
        return;
    m_endCheck->stop();
    tellEnd(waited == pid_t(m_pid), status);
}

void SpawnedProgram::tellEnd(bool waited, int status)
{
    // A kill by a signal or a failed wait counts as failure, like a nonzero status.
    emit finished(waited && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
