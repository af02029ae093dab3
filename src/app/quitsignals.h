#pragma once

#include <functional>
#include <QObject>

class QSocketNotifier;

// Ctrl+C in the terminal (SIGINT) and a request to end (SIGTERM) close the program as its
// Quit command does, so that every window saves its place. The signal handler only writes
// to a pipe; the closing runs in the event loop. A second signal ends the program at once,
// as it would without this. One instance at a time.
class QuitSignals : public QObject
{
    Q_OBJECT

public:
    explicit QuitSignals(std::function<void()> quit, QObject *parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

private:
    void takeSignals();

    std::function<void()> m_quit;
    QSocketNotifier *m_notifier = nullptr;
};
