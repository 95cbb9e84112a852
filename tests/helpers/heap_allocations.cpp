/*
 * Replaces the C allocation functions with versions that add one to a per-thread counter and
 * forward to glibc, unless a sanitizer is in use.
 */
#include "heap_allocations.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ACRE_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define ACRE_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef ACRE_COUNT_ALLOCATIONS
#define ACRE_COUNT_ALLOCATIONS 1
#endif

namespace {
// Per thread, so it needs no lock. It never goes down, so tests compare two readings.
thread_local long tAllocations = 0;
}

#if ACRE_COUNT_ALLOCATIONS
extern "C" {
// glibc's own entry points; forwarding to malloc by name would call the replacement again without
// end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) {
    ++tAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    ++tAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) {
    ++tAllocations;
    return __libc_realloc(p, size);
}
}
#endif

namespace acre_test {

long heapAllocations() { return tAllocations; }

bool heapAllocationsCounted() { return ACRE_COUNT_ALLOCATIONS != 0; }

}  // namespace acre_test
