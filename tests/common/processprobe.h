#pragma once

#include <QtGlobal>

// What /proc tells of the processes a test started.
namespace ProcessProbe {

// True when the process is gone, or has ended and nobody has waited for it yet.
bool processGone(qint64 pid);
// True once no process of the group is alive, in the same sense.
bool groupGone(qint64 group);

// The most memory this process has held since the last reset, in KB.
qint64 peakMemoryKB();
// False when the system does not let the peak be reset.
bool resetPeakMemory();

// What this process and all its descendants hold now, in KB: its resident size, an upper bound
// of its proportional set size that is read without walking its page tables (which would hold
// up its own threads while they map memory), and its descendants' proportional set sizes.
qint64 treeMemoryKB();

} // namespace ProcessProbe
