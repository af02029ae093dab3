#pragma once

// The allocator keeps what large lists free in the heaps of the threads that made them, so
// that each search of a million rows would leave the process larger: once such a list is let
// go, the free pages go back to the system.
namespace FreedMemory {

void giveBack();

} // namespace FreedMemory
