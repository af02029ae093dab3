#pragma once

#include <QtGlobal>

// What a process of this program's own costs in memory, as /proc tells it.
namespace ProcessMemory {

// The memory it holds resident of its own, in KB: its anonymous and shared memory, not the
// files it maps, whose pages every process of the same program shares. -1 when unknown. A few
// numbers the kernel keeps: read at the same small cost whatever the size of the process.
qint64 ownResidentKB(qint64 pid);

} // namespace ProcessMemory
