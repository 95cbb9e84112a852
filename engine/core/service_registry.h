#pragma once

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

// Something that lives beside a scene or beside the process and takes part in the frame.
// The hooks are called in the order the services were added.
class Service {
public:
    virtual ~Service() = default;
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

    void clear() {
        while (!entries_.empty()) entries_.pop_back();  // newest first, as it may use older ones
    }

private:
    struct Entry {
        std::type_index type;
        std::unique_ptr<Service> service;
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
