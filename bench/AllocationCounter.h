#pragma once

// Counts the heap allocations of the whole process while it is switched on, so a benchmark can
// show that a steady frame or a vision-cone pass allocates nothing. A benchmark that links
// AllocationCounter.cpp has the process's operator new and delete replaced by counting ones.
namespace lantern {

void CountAllocations(bool on);
void ResetAllocationCount();
long AllocationsCounted();

} // namespace lantern
