/*
 * Reads a process's status file under /proc and adds up its RssAnon and RssShmem fields.
 */
#include "platform/processmemory.h"

#include <QFile>

namespace ProcessMemory {

qint64 ownResidentKB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (pid <= 0 || !status.open(QIODevice::ReadOnly))
        return -1;
    qint64 sum = 0;
    int found = 0;
    // "RssAnon:     1234 kB"; a few dozen short lines.
    for (QByteArray line = status.readLine(256); !line.isEmpty(); line = status.readLine(256)) {
        if (line.startsWith("RssAnon:") || line.startsWith("RssShmem:")) {
            // Takes the first word after the colon; a word that is no number adds 0.
            sum += line.mid(line.indexOf(':') + 1).trimmed().split(' ').value(0).toLongLong();
            ++found;
        }
    }
    // Both fields must be present, or the sum is not given.
    return found == 2 ? sum : -1;
}

} // namespace ProcessMemory
