#pragma once

#include <QProcess>
#include <QString>

// An X server of its own (Xvfb) for programs watched from outside, on the first free display
// from :90; it ends with the object.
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
    QProcess m_server;
    QString m_display;
};
