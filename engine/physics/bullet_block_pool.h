#pragma once

#include <cstddef>

namespace engine::physics {

// Bullet takes a heap block for every body, broadphase proxy and broadphase tree node it makes,
// and makes them whenever something enters the world, leaves it or comes to rest. All of
// Bullet's memory goes through here instead: freed blocks are kept by size and handed out again,
// so play that repeats what it has done before takes nothing new from the heap. Kept blocks
// live until the program ends. Installed before main, when Bullet has allocated nothing yet (a
// block from the plain heap must never come back here); left out under address sanitizers,
// which then see Bullet's blocks as they are.
class BulletBlockPool {
public:
    // Zeroed, as Bullet's own allocator gives them; null when the heap has no more.
    static void* allocate(std::size_t size);
    static void release(void* block);
};

}  // namespace engine::physics
