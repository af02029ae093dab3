#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs an outside program directly with an argument list (never through a shell),
// with standard input closed and a time limit.
class ToolRunner
{
public:
    struct Result
    {
        bool ok = false; // started, finished in time and exited with status 0
        int exitCode = -1;
        QByteArray output;
        QByteArray errorOutput;
    };

    static constexpr int defaultTimeoutMs = 60000;

    static Result run(const QString &program, const QStringList &arguments,
                      int timeoutMs = defaultTimeoutMs);
    // The program's full path on the PATH, or "" when it is not there.
    static QString find(const QString &name);
};
