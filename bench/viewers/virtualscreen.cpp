#include "virtualscreen.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

constexpr int firstDisplay = 90;
constexpr int lastDisplay = 99;
constexpr int startTimeoutMs = 10'000;

QString socketOf(int display)
{
    return QStringLiteral("/tmp/.X11-unix/X%1").arg(display);
}

bool displayTaken(int display)
{
    return QFileInfo::exists(socketOf(display)) ||
           QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display));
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
    if (!m_server.waitForStarted())
        return;
    QElapsedTimer clock;
    clock.start();
    while (!QFileInfo::exists(socketOf(display)) && clock.elapsed() < startTimeoutMs &&
           m_server.state() == QProcess::Running)
        QThread::msleep(20);
    if (QFileInfo::exists(socketOf(display)))
        m_display = name;
}

VirtualScreen::~VirtualScreen()
{
    if (m_server.state() == QProcess::NotRunning)
        return;
    m_server.terminate();
    if (!m_server.waitForFinished(5000))
        m_server.kill();
    m_server.waitForFinished();
}
