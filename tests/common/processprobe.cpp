/*
 * Reads /proc to describe processes: their state, group and parent, taken from the stat text;
 * memory figures, taken from status and smaps_rollup; mapped files; and processor time.
 * processTree and grandchildren build on one parent-to-children map made by scanning every numeric
 * /proc entry. treeMemoryKB adds this process's resident size to its descendants' proportional set
 * sizes. An unreadable process gives empty, zero or -1 results rather than an error.
 */
#include "common/processprobe.h"

#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMultiHash>
#include <utility>

namespace ProcessProbe {

namespace {

// The fields of a process's stat text after its command name, from its state letter on.
QList<QByteArray> statFields(const QString &pid)
{
    QFile stat("/proc/" + pid + "/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray text = stat.readAll();
    // The command name before the fields may itself hold spaces and parentheses.
    QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 3 || fields.at(0).isEmpty())
        return {};
    return fields;
}

// The state letter and the process group in a process's stat text.
std::pair<char, qint64> stateAndGroup(const QString &pid)
{
    const QList<QByteArray> fields = statFields(pid);
    if (fields.isEmpty())
        return {'?', 0};
    return {fields.at(0).at(0), fields.at(2).toLongLong()};
}

QMultiHash<qint64, qint64> childrenByParent()
{
    QMultiHash<qint64, qint64> children;
    for (const QString &pid : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        const QList<QByteArray> fields = statFields(pid);
        // The map is keyed by parent id: values(p) gives p's children.
        if (!fields.isEmpty())
            children.insert(fields.at(1).toLongLong(), pid.toLongLong());
    }
    return children;
}

QList<qint64> descendants()
{
    // mid(1) drops this process, which processTree puts first.
    return processTree(QCoreApplication::applicationPid()).mid(1);
}

} // namespace

qint64 treeMemoryKB()
{
    // A proportional size of -1 is counted as 0.
    qint64 sum = residentMemoryKB(QCoreApplication::applicationPid());
    for (const qint64 pid : descendants())
        sum += qMax<qint64>(0, pssKB(pid));
    return sum;
}

QList<qint64> grandchildren()
{
    const QMultiHash<qint64, qint64> children = childrenByParent();
    QList<qint64> found;
    // Only two levels down: children of this process's children, not anything further.
    for (const qint64 child : children.values(QCoreApplication::applicationPid()))
        found.append(children.values(child));
    return found;
}

bool processGone(qint64 pid)
{
    const char state = stateAndGroup(QString::number(pid)).first;
    // 'Z' is a zombie: it has ended but has not been waited for.
    return state == '?' || state == 'Z';
}

bool groupGone(qint64 group)
{
    const QStringList pids = QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs);
    return std::none_of(pids.begin(), pids.end(), [group](const QString &pid) {
        const auto [state, processGroup] = stateAndGroup(pid);
        // A process whose stat cannot be read gives group 0, so it never matches a real group.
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
    // Writing "5" to clear_refs resets the process's peak resident size, which VmHWM reports.
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

QList<qint64> processTree(qint64 root)
{
    if (statFields(QString::number(root)).isEmpty())
        return {};
    const QMultiHash<qint64, qint64> children = childrenByParent();
    QList<qint64> tree{root};
    // The list grows while it is walked, breadth-first, so an index is used: appending to a QList
    // can invalidate its iterators.
    for (qsizetype n = 0; n < tree.size(); ++n)
        tree.append(children.values(tree.at(n)));
    return tree;
}

qint64 pssKB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    // A pid of 0 or below gives -1 without reading.
    if (pid <= 0 || !rollup.open(QIODevice::ReadOnly))
        return -1;
    // A few hundred bytes: the lines after Pss are not needed.
    for (int line = 0; line < 8; ++line) {
        const QByteArray text = rollup.readLine(256);
        // Pss is read in KB from the first eight lines; -1 when it is not among them.
        if (text.startsWith("Pss:"))
            return text.mid(4).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

qint64 treePssKB(qint64 root)
{
    qint64 sum = 0;
    for (const qint64 pid : processTree(root))
        sum += qMax<qint64>(0, pssKB(pid));
    return sum;
}

bool mapsFile(qint64 pid, const QByteArray &name)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

double cpuSeconds(qint64 pid)
{
    // utime and stime, the 14th and 15th fields, counted from the state letter as the 3rd.
    const QList<QByteArray> fields = statFields(QString::number(pid));
    if (fields.size() < 13)
        return 0;
    // Clock ticks divided by ticks per second: 250 ticks at 100 per second give 2.5 s.
    return double(fields.at(11).toLongLong() + fields.at(12).toLongLong()) /
           double(::sysconf(_SC_CLK_TCK));
}

} // namespace ProcessProbe
