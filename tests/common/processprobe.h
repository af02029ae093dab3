#pragma once

#include <QList>

// What /proc tells of the processes a test started.
namespace ProcessProbe {

// True when the process is gone, or has ended and nobody has waited for it yet.
bool processGone(qint64 pid);
// True once no process of the group is alive, in the same sense.
bool groupGone(qint64 group);

// The memory the process holds now, in KB; 0 when it is gone.
qint64 residentMemoryKB(qint64 pid);
// The most memory this process has held since the last reset, in KB.
qint64 peakMemoryKB();
// False when the system does not let the peak be reset.
bool resetPeakMemory();

// What this process and all its descendants hold now, in KB: its resident size, an upper bound
// of its proportional set size that is read without walking its page tables (which would hold
// up its own threads while they map memory), and its descendants' proportional set sizes.
qint64 treeMemoryKB();
// The descendants of this process that its children started: a web engine's renderers, which
// its zygote process forks.
QList<qint64> grandchildren();

// The process and all its descendants, the process first; empty when it is gone.
QList<qint64> processTree(qint64 root);
// Its proportional set size (shared pages split among their users), in KB; -1 when unknown.
// The kernel walks the whole process to tell it: tens of milliseconds for a large one.
qint64 pssKB(qint64 pid);
// Their proportional set sizes summed, in KB.
qint64 treePssKB(qint64 root);
// Whether the process maps a file whose name holds the text, such as a library's name.
bool mapsFile(qint64 pid, const QByteArray &name);
// The processor time the process has used, in user and system mode, in seconds.
double cpuSeconds(qint64 pid);

} // namespace ProcessProbe
