/*
 * Runs timed value changes on scene objects. The public starters wrap a getter and a setter as
 * vec4 functions and pass them to add(), which queues a tween in tweens_. On each frame advance()
 * counts down delays, has begin() sample the start value, and has apply() write interpolated
 * values until finish() sets the end value and calls back. Ending or killing a tween only marks it
 * dead; the sweep at the end of advance() moves it to spare_ for add() to reuse. Callbacks may
 * therefore start or kill tweens while the lists are being walked.
 */
#include "engine/tween/tween_service.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Sums of frame times drift, and durations are floats: a hair of slack keeps ends on their frame.
constexpr double kTimeSlack = 1e-6;

// Stored as x, y, z, w, whereas the glm::quat constructor takes w first.
glm::vec4 fromQuat(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toQuat(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }

// q raised to a whole power, by its angle.
glm::quat power(const glm::quat& q, long n) {
    // A turn this small has no dependable axis, so it counts as no turn. Otherwise 90 degrees with
    // n = 2 becomes 180 degrees about the same axis.
    const float angle = glm::angle(q);
    if (angle < 1e-6f || n == 0) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return glm::angleAxis(angle * static_cast<float>(n), glm::axis(q));
}

}  // namespace

TweenService& TweenService::of(Scene& scene) {
    return scene.services().findOrEmplace<TweenService>();
}

// The lambdas hold a reference to the object, so they must not run after it is gone;
// objectDestroyed() sees to that by marking its tweens dead.
TweenId TweenService::position(SceneObject& o, glm::vec3 to, TweenSpec spec) {
    return add(o, Shape::Linear, [&o] { return glm::vec4(o.position(), 0.0f); },
               [&o](const glm::vec4& v) { o.setPosition(glm::vec3(v)); }, glm::vec4(to, 0.0f), std::move(spec));
}

TweenId TweenService::localPosition(SceneObject& o, glm::vec3 to, TweenSpec spec) {
    return add(o, Shape::Linear, [&o] { return glm::vec4(o.localPosition, 0.0f); },
               [&o](const glm::vec4& v) { o.localPosition = glm::vec3(v); }, glm::vec4(to, 0.0f), std::move(spec));
}

// Normalised before writing, since interpolation and multiplied loop steps can leave the length
// slightly off one.
TweenId TweenService::rotation(SceneObject& o, glm::quat to, TweenSpec spec) {
    return add(o, Shape::Rotation, [&o] { return fromQuat(o.rotation()); },
               [&o](const glm::vec4& v) { o.setRotation(glm::normalize(toQuat(v))); }, fromQuat(to), std::move(spec));
}

TweenId TweenService::localRotation(SceneObject& o, glm::quat to, TweenSpec spec) {
    return add(o, Shape::Rotation, [&o] { return fromQuat(o.localRotation); },
               [&o](const glm::vec4& v) { o.localRotation = glm::normalize(toQuat(v)); }, fromQuat(to),
               std::move(spec));
}

TweenId TweenService::scale(SceneObject& o, glm::vec3 to, TweenSpec spec) {
    return add(o, Shape::Linear, [&o] { return glm::vec4(o.localScale, 0.0f); },
               [&o](const glm::vec4& v) { o.localScale = glm::vec3(v); }, glm::vec4(to, 0.0f), std::move(spec));
}

TweenId TweenService::vec2(SceneObject& owner, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set,
                           glm::vec2 to, TweenSpec spec) {
    // Unused components are 0 at both ends, so they stay 0 through the interpolation.
    return add(
        owner, Shape::Linear, [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f); },
        [set = std::move(set)](const glm::vec4& v) { set(glm::vec2(v)); }, glm::vec4(to, 0.0f, 0.0f), std::move(spec));
}

TweenId TweenService::value(SceneObject& owner, std::function<float()> get, std::function<void(float)> set, float to,
                            TweenSpec spec) {
    return add(
        owner, Shape::Linear, [get = std::move(get)] { return glm::vec4(get(), 0.0f, 0.0f, 0.0f); },
        [set = std::move(set)](const glm::vec4& v) { set(v.x); }, glm::vec4(to, 0.0f, 0.0f, 0.0f), std::move(spec));
}

TweenId TweenService::add(SceneObject& owner, Shape shape, std::function<glm::vec4()> get,
                          std::function<void(const glm::vec4&)> set, glm::vec4 to, TweenSpec spec) {
    std::unique_ptr<Tween> t;
    if (spare_.empty()) {
        t = std::make_unique<Tween>();
        // Every tween made is running or spare, and none is spare now: room in both lists for all
        // of them keeps a frame in which many start or end at once from growing a list.
        const std::size_t made = tweens_.size() + 1;
        for (auto* list : {&tweens_, &spare_})
            if (list->capacity() < made) list->reserve(2 * made);
    } else {
        t = std::move(spare_.back());
        spare_.pop_back();
    }
    t->id = nextId_++;
    t->owner = &owner;
    t->shape = shape;
    t->get = std::move(get);
    t->set = std::move(set);
    t->to = to;
    t->spec = std::move(spec);
    // Written as a negated test so that NaN becomes 0 too, along with negative values.
    if (!(t->spec.duration > 0.0f)) t->spec.duration = 0.0f;
    if (!(t->spec.delay > 0.0f)) t->spec.delay = 0.0f;
    // The reference survives the move below and any growth of the list, because the Tween itself
    // lives on the heap.
    Tween& ref = *t;
    tweens_.push_back(std::move(t));
    // Without a delay the tween starts now, so a duration of 0 takes effect before the caller goes on.
    if (ref.spec.delay == 0.0f) {
        begin(ref);
        if (ref.spec.duration == 0.0f) finish(ref);
    }
    return ref.id;
}

// The start value is read here and not in add(), so a delayed tween leaves from wherever the value
// stands when its delay ends.
void TweenService::begin(Tween& t) {
    t.started = true;
    t.from = t.get();
    // The shortest way: both ends in the same hemisphere.
    if (t.shape == Shape::Rotation && glm::dot(t.from, t.to) < 0.0f) t.to = -t.to;
}

glm::vec4 TweenService::valueAt(const Tween& t, long cycle, float fraction) const {
    const auto kind = t.spec.loopKind;
    float k = fraction;
    // Odd yoyo cycles run backwards: fraction 0.25 of cycle 1 is eased at 0.75.
    if (kind == LoopKind::Yoyo && (cycle % 2) == 1) k = 1.0f - fraction;
    const float e = ease(t.spec.ease, k);
    if (t.shape == Shape::Rotation) {
        glm::quat a = toQuat(t.from), b = toQuat(t.to);
        if (kind == LoopKind::Incremental && cycle > 0) {
            // Each cycle goes on from where the last one ended, so both ends are turned by the
            // whole from-to rotation, once per finished cycle.
            const glm::quat step = power(b * glm::inverse(a), cycle);
            a = step * a;
            b = step * b;
        }
        return fromQuat(glm::slerp(a, b, e));
    }
    glm::vec4 a = t.from, b = t.to;
    if (kind == LoopKind::Incremental) {
        // From 0 to 10, cycle 2 shifts both ends by 20 and runs from 20 to 30.
        const glm::vec4 d = (b - a) * static_cast<float>(cycle);
        a += d;
        b += d;
    }
    return a + (b - a) * e;
}

bool TweenService::apply(Tween& t) {
    const double d = t.spec.duration;
    const int loops = t.spec.loops;
    const long cycles = loops < 0 ? -1 : std::max(1, loops);
    // Returns without writing, because finish() sets the end value itself. A negative loop count
    // never gets past the second test, but a duration of 0 ends even an endless tween.
    if (d <= 0.0 || (cycles > 0 && t.elapsed + kTimeSlack >= d * static_cast<double>(cycles))) return true;
    // With a duration of 0.5 and 3 loops, elapsed 1.2 is cycle 2 at fraction 0.4, and the tween
    // ends at 1.5.
    const long cycle = static_cast<long>(std::floor(t.elapsed / d));
    const float fraction = static_cast<float>((t.elapsed - static_cast<double>(cycle) * d) / d);
    t.set(valueAt(t, cycle, fraction));
    return false;
}

void TweenService::finish(Tween& t) {
    if (t.dead) return;
    if (!t.started) begin(t);
    // An endless tween has no last cycle, so completing it early jumps to the end of its first.
    const long cycles = t.spec.loops < 0 ? 1 : std::max(1, t.spec.loops);
    // The end of the last cycle need not be `to`: a yoyo of 2 loops is eased at 0 here, the start
    // side.
    t.set(valueAt(t, cycles - 1, 1.0f));
    t.dead = true;
    if (t.spec.onComplete) {
        // Marked dead and moved out before the call, so a callback that kills this tween with
        // `complete` does not finish it a second time.
        auto done = std::move(t.spec.onComplete);
        done();
    }
}

void TweenService::advance(double dt) {
    // Tweens started by a completion callback join in at the next frame.
    const std::size_t n = tweens_.size();
    // By index, since setters and callbacks may add tweens and reallocate the list.
    for (std::size_t i = 0; i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.dead || t.paused) continue;
        double step = dt;
        if (!t.started) {
            t.waited += step;
            if (t.waited + kTimeSlack < t.spec.delay) continue;
            // Time beyond the delay counts towards the tween: with a delay of 0.5 and frames of
            // 0.3, the second frame starts it 0.1 in.
            step = std::max(0.0, t.waited - t.spec.delay);
            begin(t);
        }
        t.elapsed += step;
        if (apply(t)) finish(t);
    }
    std::size_t kept = 0;
    for (auto& t : tweens_) {
        // Resetting the tween releases whatever its functions captured before it waits in spare_.
        // Live tweens close the gaps in their old order, and the address test avoids moving one
        // onto itself.
        if (t->dead) {
            *t = Tween{};
            spare_.push_back(std::move(t));
        } else if (&tweens_[kept++] != &t) {
            tweens_[kept - 1] = std::move(t);
        }
    }
    tweens_.resize(kept);
}

// The flag sits on each tween, so one started on the object afterwards still runs. A paused tween
// does not use up its delay either.
void TweenService::pause(const SceneObject& object) {
    for (auto& t : tweens_)
        if (t->owner == &object) t->paused = true;
}

void TweenService::play(const SceneObject& object) {
    for (auto& t : tweens_)
        if (t->owner == &object) t->paused = false;
}

void TweenService::kill(const SceneObject& object, bool complete) {
    // By index, because completing a tween may call code that adds others to this list.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = *tweens_[i];
        if (t.owner == &object && !t.dead) remove(t, complete);
    }
}

void TweenService::kill(TweenId id, bool complete) {
    if (Tween* t = findTween(id)) remove(*t, complete);
}

void TweenService::remove(Tween& t, bool complete) {
    if (complete) finish(t);
    t.dead = true;
}

// Dead tweens stay listed until the next sweep, so lookups and counts have to skip them.
TweenService::Tween* TweenService::findTween(TweenId id) const {
    for (const auto& t : tweens_)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

bool TweenService::running(TweenId id) const { return findTween(id) != nullptr; }

std::size_t TweenService::count() const {
    return static_cast<std::size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead; }));
}

std::size_t TweenService::count(const SceneObject& object) const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead && t->owner == &object; }));
}

// No completion callback runs for these. One already running is unaffected by the clearing, as
// finish() calls it from a local variable.
void TweenService::objectDestroyed(SceneObject& object) {
    for (auto& t : tweens_)
        if (t->owner == &object) {
            t->dead = true;
            t->spec.onComplete = nullptr;
        }
}

}  // namespace engine
