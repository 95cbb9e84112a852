/*
 * Runs coroutines in steps against a clock and frame counter that it reads through pointers. An
 * awaited wait writes its earliest time and frame into the coroutine's promise, and the
 * once-a-frame pass resumes those for which both have come. Stopping only marks an entry. Marked
 * entries are destroyed and erased by compact(), which start() and the stop calls put off while
 * resuming_ shows a routine on the stack.
 */
#include "engine/core/routine.h"

#include <algorithm>

namespace engine {

namespace {
// Floating sums of frame times land a hair short of a deadline (30 × 1/60 < 0.5).
constexpr double kTimeEpsilon = 1e-9;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeTime = p.scheduler->now() + seconds;
    p.wakeFrame = p.scheduler->frame() + 1;
}

// The time bound is already met, so the frame number alone decides, and the routine goes on even
// while scaled time stands still.
void WaitNextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wakeTime = p.scheduler->now();
    p.wakeFrame = p.scheduler->frame() + 1;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_)
        if (e.handle) e.handle.destroy();
}

RoutineHandle RoutineScheduler::start(Component* owner, std::string_view name, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // Must be set before the first resume, because the first wait reads it.
    h.promise().scheduler = this;
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, owner, intern(name), h, false});
    // Resume by id: running it may start further routines and move the vector.
    ++resuming_;
    h.resume();
    --resuming_;
    // final_suspend() sets done and keeps the coroutine suspended, so its promise can still be
    // read here.
    if (h.promise().done) {
        for (auto& e : entries_)
            if (e.id == id) e.stopped = true;
    }
    if (resuming_ == 0) compact();
    return RoutineHandle{id};
}

template <class Match>
void RoutineScheduler::stopWhere(Match&& match) {
    for (auto& e : entries_)
        if (match(e)) e.stopped = true;
    // While a routine runs, its entry must stay where it is.
    if (resuming_ == 0) compact();
}

// Ids start at 1, so an empty handle matches no entry.
void RoutineScheduler::stop(RoutineHandle handle) {
    stopWhere([&](const Entry& e) { return e.id == handle.id; });
}

void RoutineScheduler::stop(const Component* owner, std::string_view name) {
    stopWhere([&](const Entry& e) { return e.owner == owner && *e.name == name; });
}

void RoutineScheduler::stopAll(const Component* owner) {
    stopWhere([&](const Entry& e) { return e.owner == owner; });
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

bool RoutineScheduler::running(const Component* owner, std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.owner == owner && *e.name == name && !e.stopped; });
}

std::size_t RoutineScheduler::count(const Component* owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [&](const Entry& e) { return e.owner == owner && !e.stopped; }));
}

void RoutineScheduler::resumeDue() {
    const double t = now();
    const std::uint64_t f = frame();
    ++resuming_;
    // Routines started while resuming are appended and are not due this frame.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (entries_[i].stopped) continue;
        auto& p = entries_[i].handle.promise();
        if (f < p.wakeFrame || t + kTimeEpsilon < p.wakeTime) continue;
        // Copied out because the resumed routine may start another and move the vector.
        Routine::Handle h = entries_[i].handle;
        h.resume();
        if (h.promise().done) entries_[i].stopped = true;
    }
    --resuming_;
    compact();
}

// Growing a deque at its end leaves its elements in place, so the pointers held by entries stay
// valid.
const std::string* RoutineScheduler::intern(std::string_view name) {
    for (const auto& n : names_)
        if (n == name) return &n;
    return &names_.emplace_back(name);
}

void RoutineScheduler::compact() {
    auto dead = std::remove_if(entries_.begin(), entries_.end(), [](Entry& e) {
        if (!e.stopped) return false;
        if (e.handle) e.handle.destroy();
        e.handle = {};
        return true;
    });
    entries_.erase(dead, entries_.end());
}

}  // namespace engine
