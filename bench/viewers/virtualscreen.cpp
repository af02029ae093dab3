/*
 * Picks the first display from :90 to :99 with neither a socket nor a lock file. It starts Xvfb on
 * that display and polls until the server's socket appears. Only then does it set m_display and
 * start openbox, which it polls with xprop until the window-manager property is set. The
 * destructor stops the window manager first, then the server.
 */
#include "virtualscreen.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

namespace {

// Ten displays are tried; when all are taken, no server is started and display() stays empty.
constexpr int firstDisplay = 90;
constexpr int lastDisplay = 99;
constexpr int startTimeoutMs = 10'000;

QString socketOf(int display)
{
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
}

// A leftover socket or lock file marks a display as taken, even if no server still runs on it.
bool displayTaken(int display)
{
    return QFileInfo::exists(socketOf(display)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display));
}

// Asks the process to end, allows five seconds, then kills it and waits again so that it is
// reaped.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished();
}

// The window manager has said that it runs: it set the root window's property.
bool windowManagerRuns(const QProcessEnvironment &environment)
{
    // The check passes only if xprop finishes within five seconds, exits with 0 and prints a
    // window id.
    QProcess query;
    query.setProcessEnvironment(environment);
    query.start(QStringLiteral("xprop"),
                {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
    return query.waitForFinished(5000) && query.exitCode() == 0 &&
           query.readAllStandardOutput().contains("window id");
}

} // namespace

VirtualScreen::VirtualScreen()
{
    int display = firstDisplay;
    while (display <= lastDisplay && displayTaken(display))
        ++display;
    if (display > lastDisplay)
        return;
    const QString name = QStringLiteral(":%1").arg(display);
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start(QStringLiteral("Xvfb"), {name, QStringLiteral("-screen"), QStringLiteral("0"),
                                            QStringLiteral("1280x800x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // If Xvfb cannot be started, m_display stays empty.
    if (!m_server.waitForStarted())
        return;
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms for at most ten seconds, and stops early if Xvfb has exited.
    while (!QFileInfo::exists(socketOf(display)) && clock.elapsed() < startTimeoutMs &&
           m_server.state() == QProcess::Running)
        QThread::msleep(20);
    // The socket alone decides success, so a timeout leaves the display empty and no window
    // manager is started.
    if (QFileInfo::exists(socketOf(display))) {
        m_display = name;
        startWindowManager();
    }
}

VirtualScreen::~VirtualScreen()
{
    // The window manager is a client of the server, so it is stopped first.
    stop(m_windowManager);
    stop(m_server);
}

void VirtualScreen::startWindowManager()
{
    // Without openbox the screen simply runs without a window manager.
    if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty())
        return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The system environment plus this server's display, so openbox connects here and not to the
    // user's screen.
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_windowManager.setProcessEnvironment(environment);
    m_windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_windowManager.start(QStringLiteral("openbox"), {});
    if (!m_windowManager.waitForStarted())
        return;
    QElapsedTimer clock;
    clock.start();
    // Waits until the property is set, ten seconds have passed, or openbox has exited; the outcome
    // is not reported.
    while (!windowManagerRuns(environment) && clock.elapsed() < startTimeoutMs &&
           m_windowManager.state() == QProcess::Running)
        QThread::msleep(20);
}
