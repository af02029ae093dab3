#include "platform/processmemory.h"

#include <QFile>
#include <unistd.h>

namespace ProcessMemory {

qint64 residentKB(qint64 pid)
{
    QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
    if (pid <= 0 || !statm.open(QIODevice::ReadOnly))
        return -1;
    // "size resident shared ...", in pages.
    const QList<QByteArray> fields = statm.readLine(256).split(' ');
    bool ok = false;
    const qint64 pages = fields.value(1).toLongLong(&ok);
    return ok ? pages * (::sysconf(_SC_PAGESIZE) / 1024) : -1;
}

qint64 pssKB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (pid <= 0 || !rollup.open(QIODevice::ReadOnly))
        return -1;
    // A few hundred bytes: the lines after Pss are not needed.
    for (int line = 0; line < 8; ++line) {
        const QByteArray text = rollup.readLine(256);
        if (text.startsWith("Pss:"))
            return text.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace ProcessMemory
