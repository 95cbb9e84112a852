#pragma once
// Counts every heap allocation of the program this is linked into: malloc, calloc and realloc
// are replaced by counting forwarders, and operator new reaches them through malloc.

namespace acre_test {

// Allocations since the program started; stays 0 where counting is off.
long heapAllocations();

// Off under sanitizers, which bring their own allocator.
bool heapAllocationsCounted();

}  // namespace acre_test
