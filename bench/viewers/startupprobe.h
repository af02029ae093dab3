#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// One start of a program under an X server, watched from outside as a user would see it: the
// time until its first window is on the screen; then what a user does in it, given as xdotool
// commands on that window; then, once it has settled, the processor time it has used, the
// memory of all its processes and whether any of them maps the web engine.
struct StartupProbe
{
    bool ok = false; // a window came and the program was still running when measured
    double windowMs = 0;
    double cpuMs = 0;
    qint64 pssKB = 0;
    // The program's own process alone.
    qint64 residentKB = 0;
    int processes = 0;
    bool engineMapped = false;

    // The program runs with the environment given, its DISPLAY among it, for settleMs after
    // the user's actions, one xdotool command line each, where "%1" stands for the window;
    // then it is asked to close.
    static StartupProbe run(const QString &program, const QProcessEnvironment &environment,
                            const QList<QStringList> &userActions, int settleMs);
};
