#pragma once

#include <cstddef>

namespace engine {

// Coroutine frames of routines, recycled by size: a routine started in steady play takes the
// frame an ended one gave back, so starting it allocates nothing. Frames are kept for reuse
// by the thread that made them, never handed back to the heap.
class RoutineFramePool {
public:
    static void* allocate(std::size_t bytes);
    static void release(void* frame, std::size_t bytes) noexcept;
};

}  // namespace engine
