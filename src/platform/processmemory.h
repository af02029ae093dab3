#pragma once

#include <QtGlobal>

// What a process of this program's own costs in memory, as /proc tells it.
namespace ProcessMemory {

// Its proportional set size (shared pages split among their users), in KB; -1 when unknown.
qint64 pssKB(qint64 pid);

} // namespace ProcessMemory
