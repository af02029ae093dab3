/*
 * Starts a program with posix_spawnp, its input and output on /dev/null and its error output in a
 * temporary file. It waits for the program, then reads back its processor time, exit status and
 * error text. Each of the three failures before the timing is read returns the probe with ok
 * false.
 */
#include "processprobe.h"

#include <fcntl.h>
#include <QTemporaryFile>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

double seconds(const timeval &time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

} // namespace

ProcessProbe ProcessProbe::run(const QString &program, const QStringList &arguments)
{
    // The program goes first, as argv[0]. encoded owns the bytes argv points into, so it must
    // outlive the spawn.
    std::vector<QByteArray> encoded{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        encoded.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &argument : encoded)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    ProcessProbe probe;
    QTemporaryFile errors;
    if (!errors.open())
        return probe;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, errors.handle(), STDERR_FILENO);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return probe;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child)
        return probe;
    probe.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // The child wrote through the same open file: its offset is now at the end.
    errors.seek(0);
    probe.errorOutput = errors.readAll();
    // A child ended by a signal or exiting non-zero leaves ok false, yet its time and error text
    // are still filled.
    probe.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return probe;
}
