#include "app/quitsignals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <optional>
#include <QSocketNotifier>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::array quitSignals{SIGINT, SIGTERM};

// Read end, write end; -1 while no instance lives.
std::array<int, 2> pipeEnds{-1, -1};

extern "C" void noteSignal(int /*signal*/)
{
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a quit.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

// The actions in place before, for the signals taken over; the others stay as they were.
std::array<std::optional<struct sigaction>, quitSignals.size()> previousActions;

} // namespace

QuitSignals::QuitSignals(std::function<void()> quit, QObject *parent)
    : QObject(parent), m_quit(std::move(quit))
{
    if (::pipe2(pipeEnds.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        pipeEnds = {-1, -1};
        return;
    }
    m_notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::takeSignals);
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    // SA_RESTART spares the toolkit's system calls; SA_RESETHAND lets a second signal end a
    // closing that does not end.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (size_t i = 0; i < quitSignals.size(); ++i) {
        struct sigaction previous = {};
        // A signal ignored from the start (a program started in the background by a script
        // ignores Ctrl+C) stays ignored.
        if (::sigaction(quitSignals[i], nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
            continue;
        if (::sigaction(quitSignals[i], &action, nullptr) == 0)
            previousActions[i] = previous;
    }
}

QuitSignals::~QuitSignals()
{
    if (pipeEnds[0] < 0)
        return;
    // The handler must not write to a descriptor that may name another file by then.
    for (size_t i = 0; i < quitSignals.size(); ++i) {
        if (previousActions[i])
            ::sigaction(quitSignals[i], &*previousActions[i], nullptr);
        previousActions[i].reset();
    }
    delete m_notifier;
    for (int &end : pipeEnds)
        ::close(std::exchange(end, -1));
}

void QuitSignals::takeSignals()
{
    char bytes[16];
    while (::read(pipeEnds[0], bytes, sizeof bytes) > 0) {
    }
    m_quit();
}
