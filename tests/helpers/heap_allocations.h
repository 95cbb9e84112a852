#pragma once
// Counts every heap allocation of the program this is linked into, by the thread that makes it:
// malloc, calloc and realloc are replaced by counting forwarders, and operator new reaches them
// through malloc.

namespace acre_test {

// The calling thread's allocations since it started (a worker's, such as the store's log
// checkpoints, are its own); stays 0 where counting is off.
long heapAllocations();

// Off under sanitizers, which bring their own allocator.
bool heapAllocationsCounted();

}  // namespace acre_test
