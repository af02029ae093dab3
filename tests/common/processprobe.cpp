#include "common/processprobe.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <utility>

namespace ProcessProbe {

namespace {

// The state letter and the process group in a process's stat text.
std::pair<char, qint64> stateAndGroup(const QString &pid)
{
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return {'?', 0};
    const QByteArray text = stat.readAll();
    // The command name before the fields may itself hold spaces and parentheses.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3 || fields.at(0).isEmpty())
        return {'?', 0};
    return {fields.at(0).at(0), fields.at(2).toLongLong()};
}

} // namespace

bool processGone(qint64 pid)
{
    const char state = stateAndGroup(QString::number(pid)).first;
    return state == '?' || state == 'Z';
}

bool groupGone(qint64 group)
{
    const QStringList pids = QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs);
    return std::none_of(pids.begin(), pids.end(), [group](const QString &pid) {
        const auto [state, processGroup] = stateAndGroup(pid);
        return processGroup == group && state != 'Z' && state != '?';
    });
}

namespace {

// A figure in KB of /proc/<process>/status, such as "VmHWM".
qint64 statusKB(const QString &process, const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/") + process + QStringLiteral("/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray key = field + ':';
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace

qint64 residentMemoryKB(qint64 pid)
{
    return statusKB(QString::number(pid), "VmRSS");
}

qint64 peakMemoryKB()
{
    return statusKB(QStringLiteral("self"), "VmHWM");
}

bool resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

} // namespace ProcessProbe
