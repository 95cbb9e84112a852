#include "engine/core/routine_frame_pool.h"

#include <new>

namespace engine {

namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled; larger ones are rare

struct FreeFrame {
    FreeFrame* next;
};

// Plain pointers, so the lists need no destructor at thread exit.
thread_local FreeFrame* tFree[kClasses] = {};

std::size_t sizeClass(std::size_t bytes) { return (bytes + kStep - 1) / kStep - 1; }

}  // namespace

void* RoutineFramePool::allocate(std::size_t bytes) {
    const std::size_t c = sizeClass(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    if (FreeFrame* f = tFree[c]) {
        tFree[c] = f->next;
        return f;
    }
    return ::operator new((c + 1) * kStep);
}

void RoutineFramePool::release(void* frame, std::size_t bytes) noexcept {
    if (!frame) return;
    const std::size_t c = sizeClass(bytes);
    if (c >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = tFree[c];
    tFree[c] = f;
}

}  // namespace engine
