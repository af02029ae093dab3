#pragma once

#include <QProcess>
#include <QString>

// An X server of its own (Xvfb) for programs watched from outside, on the first free display
// from :90, with a window manager (openbox) where one is installed, which places the windows and
// gives them the focus as on a desktop; both end with the object.
class VirtualScreen
{
public:
    VirtualScreen();
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    // ":N", or "" when no server could be started.
    QString display() const { return m_display; }

private:
    void startWindowManager();

    QProcess m_server;
    QProcess m_windowManager;
    QString m_display;
};
