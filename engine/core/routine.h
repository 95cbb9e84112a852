#pragma once

#include "engine/core/coroutine.h"
#include "engine/core/routine_frame_pool.h"

#include <cstdint>
#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

// A timed routine: a coroutine that runs in steps separated by `co_await waitSeconds(s)`
// or `co_await nextFrame()`. Created suspended; a component starts it (see Component::startRoutine).
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double wakeTime = 0.0;       // scaled time at which a wait of seconds is over
        std::uint64_t wakeFrame = 0; // never resume before this frame
        bool done = false;

        static void* operator new(std::size_t bytes) { return RoutineFramePool::allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { RoutineFramePool::release(frame, bytes); }

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { done = true; return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() { if (handle_) { handle_.destroy(); handle_ = {}; } }
    Handle handle_{};
};

// Identifies one started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Awaited inside a routine.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds waitSeconds(double seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }

// The routines of one scene. Resumes due routines once per frame (frame step 5).
class RoutineScheduler {
public:
    RoutineScheduler(const double* time, const std::uint64_t* frame) : time_(time), frame_(frame) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineHandle start(Component* owner, std::string_view name, Routine routine);
    void stop(RoutineHandle handle);
    void stop(const Component* owner, std::string_view name);
    void stopAll(const Component* owner);
    bool running(RoutineHandle handle) const;
    bool running(const Component* owner, std::string_view name) const;
    std::size_t count(const Component* owner) const;
    std::size_t size() const { return entries_.size(); }

    void resumeDue();

    double now() const { return *time_; }
    std::uint64_t frame() const { return *frame_; }

private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        const std::string* name;  // interned in names_
        Routine::Handle handle;
        bool stopped;
    };
    template <class Match>
    void stopWhere(Match&& match);
    void compact();
    const std::string* intern(std::string_view name);

    const double* time_;
    const std::uint64_t* frame_;
    std::vector<Entry> entries_;
    // The few names routines are started under, kept once so starting one copies no string.
    std::deque<std::string> names_;
    std::uint64_t nextId_ = 1;
    int resuming_ = 0;
};

}  // namespace engine
