#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs a program as a whole process, standard output discarded, and tells what it cost: the
// processor time it used (user and system, as the system accounts that one child, so that a
// machine busy with other work changes it little) and what it wrote on its error output.
struct ProcessProbe
{
    bool ok = false; // started and exited with status 0
    double cpuSeconds = 0;
    QByteArray errorOutput;

    static ProcessProbe run(const QString &program, const QStringList &arguments);
};
