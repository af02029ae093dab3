#pragma once

#include <QMap>
#include <QStringList>

// Tells which of the watched files any process opened or read while the watch lived, whichever
// process it was. A pipe is also told while a reader holds it or still waits to open it, which
// the kernel tells no watch of.
class OpenWatch
{
public:
    OpenWatch();
    ~OpenWatch();
    OpenWatch(const OpenWatch &) = delete;
    OpenWatch &operator=(const OpenWatch &) = delete;

    // False when the file cannot be watched.
    bool watch(const QString &path);
    // The watched files opened or read since the watch began; asked once, at the end.
    QStringList opened();

private:
    QStringList eventNames() const;

    int m_fd = -1;
    QMap<int, QString> m_paths;
};
