#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Scene;
class SceneObject;

// Where a service's frame hooks run among the other services', in the order of the frame
// (Runtime::frame); services of one phase run in the order they were added.
enum class FramePhase {
    Platform,     // reads the platform's events: the window
    MakeInput,    // makes or reads the frame's input: setting keys, input scripts, the built-in player
    RecordInput,  // sees the frame's input complete
    Physics,      // moves the bodies and delivers the trigger notifications of each physics step
    Animation,    // advances the animators, which call their clip events
    Tweens,       // advances the tweens
    Late,         // anything else, after them
};

// Something that lives beside a scene or beside the process and takes part in the frame.
// The frame hooks are called in the order of the services' phases; the other hooks in the
// order the services were added.
class Service {
public:
    virtual ~Service() = default;
    virtual FramePhase framePhase() const { return FramePhase::Late; }
    virtual void beginFrame() {}                  // frame step 1: read input
    virtual void physicsStep(double /*dt*/) {}   // frame step 3, after the physics-step hooks
    virtual void advance(double /*dt*/) {}       // frame step 6: tweens and the like
    virtual void draw() {}                        // frame step 8
    virtual void sceneUnloading(Scene&) {}        // before a scene's components are disabled
    virtual void sceneLoaded(Scene&) {}           // after a scene's components are created and enabled
    virtual void objectDestroyed(SceneObject&) {}  // each object of a destroyed subtree, before it is freed
    virtual void appPaused(bool /*paused*/) {}    // after the scene's components heard of it
    virtual void lowMemory() {}                   // the platform may end the app soon
};

// Services by type; each type at most once.
class ServiceRegistry {
public:
    template <class T, class... A>
    T& emplace(A&&... args) {
        if (find<T>()) throw std::logic_error(std::string("service added twice: ") + typeid(T).name());
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        entries_.push_back({std::type_index(typeid(T)), std::move(owned)});
        inFrameOrder(ref);
        return ref;
    }

    // The service of type T, made from `args` when there is none yet.
    template <class T, class... A>
    T& findOrEmplace(A&&... args) {
        if (T* s = find<T>()) return *s;
        return emplace<T>(std::forward<A>(args)...);
    }

    template <class T>
    T* find() const {
        for (const auto& e : entries_)
            if (e.type == std::type_index(typeid(T))) return static_cast<T*>(e.service.get());
        return nullptr;
    }

    template <class T>
    T& get() const {
        if (T* s = find<T>()) return *s;
        throw std::logic_error(std::string("missing service: ") + typeid(T).name());
    }

    template <class F>
    void forEach(F&& f) const {
        for (std::size_t i = 0; i < entries_.size(); ++i) f(*entries_[i].service);
    }

    // In the order of their phases. A service added during the walk is visited in it when its
    // phase comes later than the one being visited, else from the next walk on.
    template <class F>
    void forEachInFrameOrder(F&& f) {
        std::size_t i = 0;
        cursor_ = &i;
        for (; i < frameOrder_.size(); ++i) f(*frameOrder_[i]);
        cursor_ = nullptr;
    }

    void clear() {
        frameOrder_.clear();
        while (!entries_.empty()) entries_.pop_back();  // newest first, as it may use older ones
    }

private:
    void inFrameOrder(Service& s) {
        const FramePhase phase = s.framePhase();
        std::size_t at = frameOrder_.size();
        while (at > 0 && frameOrder_[at - 1]->framePhase() > phase) --at;
        frameOrder_.insert(frameOrder_.begin() + static_cast<std::ptrdiff_t>(at), &s);
        if (cursor_ && at <= *cursor_) ++*cursor_;  // the walk stays on the service it is visiting
    }

    struct Entry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };
    std::vector<Entry> entries_;
    std::vector<Service*> frameOrder_;
    std::size_t* cursor_ = nullptr;  // the index of a walk in frame order under way
};

}  // namespace engine
