#pragma once

#include <QtGlobal>

// What a process of this program's own costs in memory, as /proc tells it.
namespace ProcessMemory {

// Its resident size, in KB; -1 when unknown. A few numbers the kernel keeps: read at the same
// small cost whatever the size of the process.
qint64 residentKB(qint64 pid);
// Its proportional set size (shared pages split among their users), in KB; -1 when unknown.
// The kernel walks the whole process to tell it: tens of milliseconds for a large one.
qint64 pssKB(qint64 pid);

} // namespace ProcessMemory
