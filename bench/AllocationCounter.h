#pragma once

// Counts the heap allocations of the whole process while it is switched on, so a benchmark can
// show that a steady frame or a vision-cone pass allocates nothing. A benchmark that links
// AllocationCounter.cpp has the C library's malloc family replaced by counting versions, so
// every allocation counts: operator new's, and those of the C++ library, SDL and the drivers.
namespace lantern {

void CountAllocations(bool on);
void ResetAllocationCount();
// Every allocation counted, and those of them made inside the GL driver and inside the physics
// library; the rest are the game's own.
long AllocationsCounted();
long DriverAllocationsCounted();
long PhysicsAllocationsCounted();

} // namespace lantern
