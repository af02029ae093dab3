#pragma once

#include <memory>
#include <QByteArray>
#include <QString>
#include <QStringList>

// What outside input puts where a reader expects a small text file.
namespace HostileInputs {

// huge: a file far past any bound; one-line: a long text with no line end; binary: bytes of
// every value; fifo: a named pipe nobody writes to; device link: a link to /dev/zero;
// dangling link: a link to nothing; outside link: a link to a regular file elsewhere.
QStringList kinds();

// The test table of a window's preference file: a row per kind, with how many one-line
// messages the window gives when it opens ("toldAtOpen": the file cannot be taken) and when
// it closes ("toldAtClose": the file cannot be written).
void addPreferenceFileRows();

// Puts the kind of input at the path. oneLineBytes sizes the one-line text; an outside link
// points at a file in outsideFolder holding outsideContent.
void make(const QString &kind, const QString &path, qint64 oneLineBytes,
          const QString &outsideFolder, const QByteArray &outsideContent);

// After a write to the path: a link is still the link it was, a pipe is still a pipe, and
// nothing was created beside the outside target.
void verifyKindKept(const QString &kind, const QString &path, const QString &outsideFolder);

} // namespace HostileInputs

// Turns a hang into a failed test: unless it is gone within the limit, the test program stops
// with a message naming what hung.
class HangWatchdog
{
public:
    explicit HangWatchdog(const char *what, int limitSeconds = 120);
    ~HangWatchdog();
    HangWatchdog(const HangWatchdog &) = delete;
    HangWatchdog &operator=(const HangWatchdog &) = delete;

private:
    struct State;
    std::unique_ptr<State> m_state;
};
