/*
 * Recycles small memory blocks for Bullet through one free list per size class, all behind one
 * mutex. allocate rounds a request up to its class and takes a kept block before asking the heap;
 * release reads the class from the block's header and pushes the block back on that list.
 */
#include "engine/physics/bullet_block_pool.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#if defined(__SANITIZE_ADDRESS__)
#define ACRE_POOL_BULLET 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define ACRE_POOL_BULLET 0
#endif
#endif
#ifndef ACRE_POOL_BULLET
#define ACRE_POOL_BULLET 1
#endif

namespace engine::physics {

namespace {

// The header in front of each block names its size class; 16 bytes keep malloc's alignment.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kSmallest = 32;
constexpr int kClasses = 8;  // 32 bytes to 4 KiB; larger blocks go straight to the heap
constexpr std::size_t kLargest = kSmallest << (kClasses - 1);
constexpr unsigned char kUnpooled = 0xff;

struct FreeBlock {
    FreeBlock* next;
};

std::mutex gMutex;
FreeBlock* gFree[kClasses] = {};

int classOf(std::size_t size) {
    int c = 0;
    // Doubles until the size fits: 100 passes 32 and 64 and stops at 128, class 2.
    for (std::size_t room = kSmallest; room < size; room <<= 1) ++c;
    return c;
}

#if ACRE_POOL_BULLET
[[maybe_unused]] const bool gInstalled = [] {
    btAlignedAllocSetCustom(&BulletBlockPool::allocate, &BulletBlockPool::release);
    return true;
}();
#endif

}  // namespace

void* BulletBlockPool::allocate(std::size_t size) {
    unsigned char* raw = nullptr;
    unsigned char kind = kUnpooled;
    if (size <= kLargest) {
        const int c = classOf(size);
        kind = static_cast<unsigned char>(c);
        std::lock_guard lock(gMutex);
        if (FreeBlock* b = gFree[c]) {
            gFree[c] = b->next;
            raw = reinterpret_cast<unsigned char*>(b);
        }
    }
    // The whole class size is taken, so the block fits any later request of its class.
    if (!raw) raw = static_cast<unsigned char*>(std::malloc(kHeader + (kind == kUnpooled ? size : kSmallest << kind)));
    if (!raw) return nullptr;
    // Written on reuse too, because the free-list link overlaid the header.
    raw[0] = kind;
    std::memset(raw + kHeader, 0, size);
    return raw + kHeader;
}

void BulletBlockPool::release(void* block) {
    if (!block) return;
    unsigned char* raw = static_cast<unsigned char*>(block) - kHeader;
    // Must be read before the link below overwrites it.
    const unsigned char kind = raw[0];
    if (kind == kUnpooled) {
        std::free(raw);
        return;
    }
    auto* b = reinterpret_cast<FreeBlock*>(raw);
    std::lock_guard lock(gMutex);
    b->next = gFree[kind];
    gFree[kind] = b;
}

}  // namespace engine::physics
