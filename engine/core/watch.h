#pragma once

#include <memory>

namespace engine {

// A pointer to a scene object or component that reads null once its target is destroyed, for a
// holder that may outlive it: what a process service keeps of a scene, a handler kept on another
// component's event. Pointers between the objects of one scene need none (see Scene).
template <class T>
class Watch {
public:
    Watch() = default;
    explicit Watch(T* target) : target_(target) {
        if (target) life_ = target->lifetime().token();
    }

    T* get() const { return life_.expired() ? nullptr : target_; }
    explicit operator bool() const { return get() != nullptr; }
    // Whether this watches `target`, there or not; compares only, never reads it.
    bool watches(const void* target) const { return target_ == target; }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace engine
